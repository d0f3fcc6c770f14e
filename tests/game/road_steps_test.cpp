// The cockpit's road-test instructions: the start sequence and the end check, driven
// through the cockpit's own operations on a car standing on flat ground.
#include <gtest/gtest.h>

#include "game/cockpit/scene_juhang.h"
#include "game/exam/road_step.h"
#include "tests/game/fixture.h"

namespace {

using game::RoadStep;

// Puts a bare road controller beside the cockpit `g` instead of building the road scene.
// `audiovar` holds the current step as a number; the tests work the cockpit's controls and wait
// for that number to change.
struct RoadFixture : test::CarFixture {
    game::SceneJuhang* road = nullptr;

    // Car 0 is the automatic and car 1 the manual in the cases below.
    explicit RoadFixture(int car_number = 0) : CarFixture(car_number) {
        road = w.create("SceneJuhang")->add<game::SceneJuhang>();
        // The cockpit reaches the road controller through this reference; the end check depends on
        // the lane that `at_finish` stores there.
        g->imt4 = road;
        g->checkScene = 0;
        frames(1);
    }
    bool step_reaches(RoadStep s, double seconds) {
        return until([&] { return g->audiovar == static_cast<int>(s); }, seconds);
    }
    // An empty reference counts as not shown.
    bool shown(const game::ObjRef& o) const { return o && o->active_self(); }
    /// Belt and key; the parking brake stays applied, the lever at P.
    void engine_on() {
        g->safebeltswf();
        frames(1);
        g->keysw();
        frames(1);
    }
    /// The finish volume's part: the car reached the finish box in lane `lane`.
    void at_finish(int lane) {
        // Jumps straight to the finish, with no need to drive there. Lane 3 is the one accepted as
        // rightmost; lane 2 is refused.
        road->CRvarIn = lane;
        g->endboxc = 1;
        g->audiovar = static_cast<int>(RoadStep::ToRightmostLane);
    }
    // Matches at the start of the text only. Callers add a space after the number, so "3 " does
    // not count a line that begins with 30.
    int penalties(const char* code) {
        int n = 0;
        for (const auto& e : w.log().recent())
            if (e.kind == "penalty" && e.text.rfind(code, 0) == 0) ++n;
        return n;
    }
    // True for a pass and for a fail alike; a test that cares which one compares the text itself.
    bool verdict_shown() const {
        return g->gamjumtxt2 && (g->gamjumtxt2->text == "合格" || g->gamjumtxt2->text == "不合格");
    }
};

// Each instruction waits for its own action, in a fixed order: belt, key, parking brake, lever to
// D, left signal. The pointer of a finished step has to go out as the next one appears.
TEST(RoadSteps, StartSequenceReachesTheDrive) {
    RoadFixture f;
    ASSERT_TRUE(f.step_reaches(RoadStep::Seated, 1));
    f.g->safebeltswf();
    ASSERT_TRUE(f.step_reaches(RoadStep::StartEngine, 10));  // once the belt's voice is over
    EXPECT_TRUE(f.shown(f.g->pointer2));
    EXPECT_EQ(f.g->helptext->text, "请启动引擎。");
    f.g->keysw();
    ASSERT_TRUE(f.step_reaches(RoadStep::ReleaseParkingBrake, 1));
    EXPECT_FALSE(f.shown(f.g->pointer2));
    EXPECT_TRUE(f.shown(f.g->pointer3));
    f.g->sidegearsw();
    ASSERT_TRUE(f.step_reaches(RoadStep::ShiftToDrive, 1));
    EXPECT_TRUE(f.shown(f.g->pointer7) && f.shown(f.g->pointer9));
    EXPECT_EQ(f.g->helptext->text, "踩下制动器，将档位换至D。");
    f.shift(game::kLeverD);
    ASSERT_TRUE(f.step_reaches(RoadStep::LeftSignal, 1));
    EXPECT_TRUE(f.shown(f.g->pointer11));
    f.g->allowlightSW();
    ASSERT_TRUE(f.step_reaches(RoadStep::Driving, 1));
    EXPECT_FALSE(f.shown(f.g->pointer11));
    EXPECT_EQ(f.g->helptext->text, "");
}

// Parked means the parking brake on and the lever at P, or for a manual the stick in first or
// reverse, which is gear 6 here.
TEST(RoadSteps, ParkedInTheRightmostLaneEndsTheTestWithTheVerdictASecondLater) {
    struct Case {
        const char* what;
        int car;
        int stick_gear;  ///< manual cars
    } cases[] = {
        {"automatic at P", 0, 0},
        {"manual in first gear", 1, 1},
        {"manual in reverse", 1, 6},
    };
    for (const auto& c : cases) {
        RoadFixture f(c.car);
        f.engine_on();
        if (c.stick_gear) f.stick->shift_to(c.stick_gear);
        f.frames(1);
        f.at_finish(3);
        ASSERT_TRUE(f.step_reaches(RoadStep::Over, 1)) << c.what;
        EXPECT_EQ(f.g->helptext->text, "所有考试都已结束。") << c.what;
        // Brackets the delay: nothing yet after 0.9 seconds, the verdict by about 0.9 + 0.3 = 1.2.
        f.seconds(0.9);
        EXPECT_FALSE(f.verdict_shown()) << c.what;
        EXPECT_TRUE(f.until([&] { return f.verdict_shown(); }, 0.3)) << c.what;
        EXPECT_EQ(f.g->gamjumtxt2->text, "合格") << c.what;
        EXPECT_EQ(f.penalties("50 "), 0) << c.what;
    }
}

TEST(RoadSteps, ParkedInAnotherLaneDisqualifiesOnceWithoutAVerdict) {
    RoadFixture f;
    f.engine_on();
    f.at_finish(2);
    ASSERT_TRUE(f.step_reaches(RoadStep::Over, 1));
    EXPECT_EQ(f.penalties("50 "), 1);
    EXPECT_EQ(f.g->helptext->text, "由于您没有在最右边的车道上停车，因此您失去了考试资格。");
    f.g->gamjumokwin();
    // Time runs on well past the one-second delay, so a repeated penalty or a late verdict would
    // show.
    f.seconds(3);
    EXPECT_EQ(f.penalties("50 "), 1);
    EXPECT_FALSE(f.verdict_shown());
}

// The lane is right in both cases, so what keeps the car from counting as parked is the released
// brake or the second gear.
TEST(RoadSteps, NotParkedInTimeRaisesTheTimeOutAndTheVerdictFollows) {
    struct Case {
        const char* what;
        int car;
        bool release_brake;
        int stick_gear;
    } cases[] = {
        {"parking brake released", 0, true, 0},
        {"manual in second gear", 1, false, 2},
    };
    for (const auto& c : cases) {
        RoadFixture f(c.car);
        f.engine_on();
        if (c.release_brake) f.g->sidegearsw();
        if (c.stick_gear) f.stick->shift_to(c.stick_gear);
        f.frames(1);
        f.at_finish(3);
        ASSERT_TRUE(f.step_reaches(RoadStep::Stopping, 1)) << c.what;
        // The countdown starts at 60 and has already lost the frame that entered the step: 60 -
        // 1/60 is about 59.98.
        EXPECT_FLOAT_EQ(f.g->mytimer10, 60 - 1 / 60.0f) << c.what;
        // Spares the test a full minute; the rest runs out within the one second allowed below.
        f.g->mytimer10 = 0.5f;  // the last half second of the minute
        ASSERT_TRUE(f.step_reaches(RoadStep::Over, 1)) << c.what;
        EXPECT_EQ(f.penalties("3 "), 1) << c.what;
        f.g->gamjumokwin();
        EXPECT_TRUE(f.until([&] { return f.verdict_shown(); }, 1.2)) << c.what;
    }
}

}  // namespace
