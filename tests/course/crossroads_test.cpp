// The crossroads: the signal at the stop lines, which exits each approach may take, the
// turn signal cancelled after a turn, and the standstill allowance inside the box.
#include "tests/course/course_fixture.h"

namespace course_test {
namespace {

using content::kit::crossroads;

struct Leg {
    Vec3 to;
    float yaw;
};

// Lanes keep right: the south approach runs north at x = +1.75, the west one east at z = -1.75.
const Vec3 kFromSouth{1.75f, 0, -20}, kFromWest{-20, 0, -1.75f};

TEST(Crossroads, StopLinesReadTheSignal) {
    struct Case {
        float phase;
        bool wired;
        int red_penalties;
    };
    for (auto c : {Case{0.345f, true, 0}, Case{0.56f, true, 0}, Case{0.78f, true, 1},
                   Case{0.78f, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << (c.wired ? "" : " unwired"));
        Yard y;
        auto links = y.links();
        if (!c.wired) links.signal = nullptr;
        auto x = crossroads(y.w, nullptr, links, {});
        y.set_phase(c.phase);
        y.place(kFromSouth, heading(0));
        y.drive({1.75f, 0, -3}, 0, 5);
        EXPECT_EQ(y.count(5), c.red_penalties);
        EXPECT_EQ(y.marker->GvarIn, 111);  // the box first, then the stop line
        EXPECT_FLOAT_EQ(x.stop111->StopLineY, c.wired ? c.phase : 0.0f);
        EXPECT_TRUE(y.errors().empty());
    }
}

TEST(Crossroads, EachApproachHasItsExits) {
    struct Case {
        const char* name;
        Vec3 from;
        float yaw;
        std::vector<Leg> legs;
        bool left_signal;
        std::vector<int> penalties;
    };
    const Case cases[] = {
        {"south, straight on", kFromSouth, 0, {{{1.75f, 0, 20}, 0}}, false, {6}},
        {"south, right", kFromSouth, 0, {{{1.75f, 0, -3.5f}, 0}, {{20, 0, -1.75f}, 90}}, false, {}},
        {"south, left", kFromSouth, 0, {{{1.75f, 0, 1.5f}, 0}, {{-20, 0, 1.75f}, 270}}, false, {6}},
        {"west, straight on", kFromWest, 90, {{{20, 0, -1.75f}, 90}}, false, {6}},
        {"west, left signalled",
         kFromWest,
         90,
         {{{-3.5f, 0, -1.75f}, 90}, {{1.75f, 0, 1.5f}, 45}, {{1.75f, 0, 20}, 0}},
         true,
         {}},
        {"west, left unsignalled",
         kFromWest,
         90,
         {{{-3.5f, 0, -1.75f}, 90}, {{1.75f, 0, 1.5f}, 45}, {{1.75f, 0, 20}, 0}},
         false,
         {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Yard y;
        crossroads(y.w, nullptr, y.links(), {});
        if (c.from == kFromWest) y.marker->GvarOut = 9;  // the course comes here over line 9
        y.place(c.from, heading(c.yaw));
        if (c.left_signal) y.g->allowlightSW();
        for (const Leg& l : c.legs) y.drive(l.to, l.yaw, 5);
        y.wait(0.5);
        EXPECT_EQ(y.penalties(), c.penalties);
        EXPECT_EQ(y.g->arrowlight1, 0);  // a completed left turn cancels its signal
    }
}

TEST(Crossroads, StandstillInTheBoxAddsUp) {
    Yard y;
    crossroads(y.w, nullptr, y.links(), {});
    y.place(kFromSouth, heading(0));
    y.drive({1.75f, 0, -1}, 0, 5);
    y.wait(19);
    EXPECT_EQ(y.count(18), 0);
    y.drive({1.75f, 0, 0}, 0, 2);
    y.wait(2);
    EXPECT_EQ(y.penalties(), std::vector<int>{18});
    y.wait(25);
    EXPECT_EQ(y.count(18), 1);  // once per test
}

}  // namespace
}  // namespace course_test
