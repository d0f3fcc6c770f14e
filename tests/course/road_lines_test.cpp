// The road course's line, lane and zone volumes, judged through the road-test examiner.
#include <cmath>
#include <functional>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/ui/slider.h"
#include "game/course/road_end.h"
#include "game/course/road_lane_change.h"
#include "game/course/road_lines.h"
#include "game/course/road_navigation.h"
#include "game/course/road_zones.h"
#include "tests/course/course_fixture.h"

namespace course_test {
namespace {

using game::RoadLine;
namespace ui = engine::ui;

constexpr float kLane = 3.5f;  // m, lane width; lane n's centre lies at x = (n - 1) * kLane

/// The yard's car and cockpit with the road-test examiner and a lever, on a road along +Z.
struct Road : Yard {
    // Volumes report to this examiner, and the watcher notes each code with its scene time, so
    // tests can check when a penalty fell as well as which one it was. The cockpit is linked to
    // the same examiner.
    game::SceneJuhang* s = nullptr;
    ui::Slider* lever = nullptr;

    Road() {
        s = w.find("Cockpit")->add<game::SceneJuhang>();
        s->MainCar = body;
        g->imt4 = s;
        g->checkScene = 2;  // no cockpit instructions: the volumes alone are judged
        lever = engine::ui::add_element(*w.find("CanvasUP"), "slider").add<ui::Slider>();
        lever->max_value = 3;
        lever->whole_numbers = true;
        lever->value = game::kLeverD;
        g->slider = lever;
        // The lambda captures this. The destructor therefore clears the watcher, and copying is
        // deleted because a copy would have no watcher of its own while its destructor would still
        // clear this one.
        game::course::watch_road_penalties(
            [this](const game::SceneJuhang&, int code) { raised_.emplace_back(code, now()); });
        frames(1);
    }
    ~Road() { game::course::watch_road_penalties({}); }
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    /// A volume `size` big standing on `at`, wired to the examiner, the cockpit and the car.
    template <class Volume>
    Volume* volume(const char* name, Vec3 at, Vec3 size) {
        Object* o = w.create(name);
        // `at` is the point on the ground and the box is centred on its object, hence the lift by
        // half the height.
        o->set_position({at.x, at.y + size.y / 2, at.z});
        auto* box = o->add<engine::BoxCollider>();
        box->size = size;
        box->is_trigger = true;
        auto* v = o->add<Volume>();
        if constexpr (requires { v->imt4 = s; }) v->imt4 = s;
        // The cockpit link is called imt3 in some volumes and imt5 in others; a type takes the
        // links it declares and skips the rest.
        if constexpr (requires { v->imt3 = g; }) v->imt3 = g;
        if constexpr (requires { v->imt5 = g; }) v->imt5 = g;
        if constexpr (requires { v->imt = car; }) v->imt = car;
        return v;
    }
    /// A line volume of `line` across the road, from z - 1.5 to z + 1.5.
    template <class Volume = game::GamjumLinecollider>
    Volume* line(RoadLine code, float z) {
        // Centred on lane 2 and four lanes wide, the line spans x -3.5 to 10.5 and so covers all
        // three lanes, whose outer edges are at -1.75 and 8.75.
        auto* v = volume<Volume>("Line", {kLane, 0, z}, {4 * kLane, 2.5f, 3});
        v->CollName = game::code(code);
        return v;
    }
    /// The strip of lane `n` from `z0` to `z1`.
    game::CharoChange* lane(int n, float z0, float z1) {
        // Neighbouring strips share an edge without a gap: lane 1 ends and lane 2 begins at x
        // 1.75. A car crossing it is in both strips for a while, entering the new one before it
        // leaves the old.
        auto* v = volume<game::CharoChange>("Lane", {(n - 1) * kLane, 0, (z0 + z1) / 2},
                                            {kLane, 2.5f, z1 - z0});
        v->CharoColl = n;
        return v;
    }
    /// Three lanes from z 0 to 300, and a stretch of lane 1 before them (z -30 to -10).
    void three_lanes() {
        // The 10 m gap up to z 0 is longer than the car, so it has left this stretch before it
        // enters the long strip. That is what records lane 1 as the last lane left.
        lane(1, -30, -10);
        for (int n : {1, 2, 3}) lane(n, 0, 300);
    }
    /// Drives in lane 1 from the stretch before into the three lanes and settles there: the
    /// examiner knows lane 1 as the last one left and counts no strip since.
    void settle_in_lane_1() {
        place({0, 0, -20}, heading(0));
        drive({0, 0, 10}, 0, 5);
        wait(4.5);
        // A failed ASSERT returns from this helper but not from the test that called it; the test
        // then runs on from an unsettled state.
        ASSERT_EQ(s->CRvarOut, 1);
        ASSERT_EQ(s->i, 0);
    }
    /// Moves sideways into lane `n` at `speed`.
    void to_lane(int n, float speed) { drive({(n - 1) * kLane, 0, body->position().z}, 0, speed); }

    double now() const { return w.clock().scene_time(); }
    // Checks are tied to a moment in the scene, so the time a drive takes in between does not
    // shift them; t should still lie ahead.
    void wait_until(double t) { wait(t - now()); }

    /// The road penalties raised since `since`: code and seconds after `since`.
    std::vector<std::pair<int, double>> raised(double since = 0) {
        // Drops what was raised before `since` and rebases the rest: a code at 12.5 s read with
        // since 10 is returned at 2.5.
        std::vector<std::pair<int, double>> out;
        for (auto [c, t] : raised_)
            if (t >= since) out.emplace_back(c, t - since);
        return out;
    }
    std::vector<int> codes() {
        std::vector<int> out;
        for (auto [c, t] : raised()) out.push_back(c);
        return out;
    }
    std::string help() const { return g->helptext->text; }

  private:
    std::vector<std::pair<int, double>> raised_;  ///< code, scene time
};

/// `got` holds the codes of `want` in order, each within `slack` seconds of its time.
void expect_raised(const std::vector<std::pair<int, double>>& got,
                   const std::vector<std::pair<int, double>>& want, double slack) {
    // Must be fatal, since the loop indexes `want` by the length of `got`.
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].first, want[k].first) << k;
        EXPECT_NEAR(got[k].second, want[k].second, slack) << k;
    }
}

// The car moves sideways at 5 m/s: it enters the next lane's strip 0.18 s after it starts.
TEST(LaneChange, TheSignalOnFirstNotJustBeforeAndOffAfterwards) {
    // Times run from the start of the change. In the last case lane 2's strip is entered at 0.2
    // and its 10 s check costs 34 at 10.2; its 17 s check is dropped because the car leaves at
    // about 12. Lane 3's strip, entered at 12.2, then brings 34 at 22.2 and 29.2.
    struct Case {
        const char* name;
        double signal_before;  ///< s the right signal is on before the change; < 0: never
        bool on_to_lane_3;     ///< on into lane 3 12 s after the first change
        std::vector<std::pair<int, double>> want;  ///< code, s after the first change starts
    };
    for (const Case& c : {
             Case{"no signal", -1, false, {{32, 0.2}}},
             Case{"on 2 s before: late, and off in time for the check 7 s later",
                  2,
                  false,
                  {{33, 0.2}}},
             Case{"on 5 s before: each check 10 s and 17 s later finds it still on",
                  5,
                  false,
                  {{34, 10.2}, {34, 17.2}}},
             Case{"leaving the strip drops its pending check",
                  5,
                  true,
                  {{34, 10.2}, {34, 22.2}, {34, 29.2}}},
         }) {
        SCOPED_TRACE(c.name);
        Road r;
        r.three_lanes();
        r.settle_in_lane_1();
        if (c.signal_before >= 0) {
            r.g->allowlightSW2();
            r.wait(c.signal_before);
        }
        // Taken after the time with the signal on, so that both the move and the expected times
        // count from here.
        const double t0 = r.now();
        r.to_lane(2, 5);
        if (c.on_to_lane_3) {
            r.wait_until(t0 + 12);
            r.to_lane(3, 5);
        }
        // Long enough for the last check expected in the table, at 29.2 s, and for a surplus one
        // shortly after it to be noticed.
        r.wait_until(t0 + 30);
        expect_raised(r.raised(t0), c.want, 0.15);
    }
}

// At 2 m/s the car enters lane 2's strip at 0.45 s, leaves lane 1's at 1.3 s, enters lane 3's
// at 2.2 s and leaves lane 2's at 3.05 s.
TEST(LaneChange, TwoLanesWithoutSettlingCost35TwoSecondsAfterTheSecond) {
    // Without settling, lane 3's strip is entered at 2.2 s and 35 follows 2 s later, at 4.2. With
    // 4.5 s spent in lane 2 the first change no longer counts, and the second is a single one.
    for (auto [settle, want] : {std::pair{0.0, std::vector<std::pair<int, double>>{{35, 4.2}}},
                                std::pair{4.5, std::vector<std::pair<int, double>>{}}}) {
        SCOPED_TRACE(settle);
        Road r;
        r.three_lanes();
        r.settle_in_lane_1();
        r.g->arrowRChk = 1;  // the signal has just cancelled itself: no signal rule applies
        const double t0 = r.now();
        if (settle > 0) {
            r.to_lane(2, 2);
            r.wait(settle);
        }
        r.to_lane(3, 2);
        r.wait(5);
        expect_raised(r.raised(t0), want, 0.1);
        if (!want.empty()) {
            EXPECT_EQ(r.s->i, 0);  // the count starts again
        }
    }
}

TEST(LaneChange, AfterTheUturnLineNoLaneRuleUntilFiveSecondsIntoTheNextStrip) {
    Road r;
    r.three_lanes();
    // The line reaches to z 21.5. The car's back is a little over 2 m behind its centre, so at
    // 23.7 it has just cleared the line, which leaves 701 in GvarOut.
    r.line(RoadLine::UturnLine, 20);
    r.settle_in_lane_1();
    r.g->allowlightSW();           // left, for the U-turn
    r.drive({0, 0, 23.7f}, 0, 5);  // the car's back just past the line
    const double left_line = r.now();
    EXPECT_EQ(r.s->GvarOut, 701);
    // Two lanes right in one go, with the left signal on: judged, that would cost 32 and 35.
    const double t0 = r.now();
    r.to_lane(3, 2);
    // The mark is cleared 5 s after lane 2's strip is entered, at about 5.45 s; the checks at 5.2
    // and 5.7 lie on either side of it.
    r.wait_until(t0 + 5.2);  // lane 2's strip entered at 0.45 s
    EXPECT_EQ(r.s->GvarOut, 701);
    r.wait_until(t0 + 5.7);
    EXPECT_EQ(r.s->GvarOut, 0);
    r.wait_until(left_line + 6.8);
    EXPECT_EQ(r.g->arrowlight1, 1);
    r.wait_until(left_line + 7.2);  // the U-turn line cancels the signal 7 s after it was left
    EXPECT_EQ(r.g->arrowlight1, 0);
    EXPECT_TRUE(r.raised().empty());
}

TEST(LaneChange, TheTrafficLeavesTheLaneHistoryAlone) {
    Road r;
    r.three_lanes();
    // Tagged before the first strip is touched, because this route would record lane 1 for the
    // test car, as settle_in_lane_1 shows.
    r.body->set_tag("AI");
    r.place({0, 0, -20}, heading(0));
    r.drive({0, 0, 10}, 0, 5);
    r.to_lane(3, 5);
    r.wait(3);
    EXPECT_EQ(r.s->CRvarIn, 0);
    EXPECT_EQ(r.s->CRvarOut, 0);
    EXPECT_EQ(r.s->i, 0);
    EXPECT_EQ(r.s->doubleCRck1, 0);
}

// The exit arm each instruction asks for, by the arm the car came in on.
TEST(CourseOut, ExitArmAgainstTheInstruction) {
    using game::Arm;
    using game::NaviTurn;
    // Rows are the arm the car came in on, columns the turns 1 to 3: left, right, straight. Coming
    // in on arm 1, the right exits are 2, 4 and 3. Exit 5 appears nowhere in the table, so it is
    // wrong for each of these turns.
    const int want[4][3] = {{2, 4, 3}, {3, 1, 4}, {4, 2, 1}, {1, 3, 2}};
    for (int in = 1; in <= 4; ++in)
        for (int out = 1; out <= 5; ++out) {
            for (int turn = 1; turn <= 3; ++turn)
                EXPECT_EQ(game::CourseOutCk::wrong_way(Arm(in), Arm(out), NaviTurn(turn)),
                          out != want[in - 1][turn - 1])
                    << in << " " << out << " " << turn;
            // From arms 1 to 4 an instructed U-turn makes each of these exits wrong. Without an
            // instruction, or with no exit recorded yet, there is nothing to judge.
            EXPECT_TRUE(game::CourseOutCk::wrong_way(Arm(in), Arm(out), NaviTurn::Uturn));
            EXPECT_FALSE(game::CourseOutCk::wrong_way(Arm(in), Arm(out), NaviTurn::None));
            EXPECT_FALSE(game::CourseOutCk::wrong_way(Arm(in), Arm::None, NaviTurn::Left));
        }
    // A car that came in on the U-turn arm is right to leave by it when told to make a U-turn and
    // wrong when told to go straight; after that arm, leaving by A2 under "straight" is accepted.
    EXPECT_FALSE(game::CourseOutCk::wrong_way(Arm::Uturn, Arm::Uturn, NaviTurn::Uturn));
    EXPECT_TRUE(game::CourseOutCk::wrong_way(Arm::Uturn, Arm::Uturn, NaviTurn::Straight));
    EXPECT_FALSE(game::CourseOutCk::wrong_way(Arm::Uturn, Arm::A2, NaviTurn::Straight));
}

TEST(CourseOut, ApproachingArmOneToTurnLeftAndLeavingByFour) {
    for (auto [exit, want] :
         {std::pair{4, std::vector<int>{36}}, std::pair{2, std::vector<int>{}}}) {
        SCOPED_TRACE(exit);
        Road r;
        // 1 is a left turn, which from arm 1 means exit 2 in the table above; exit 4 is therefore
        // the wrong way and costs 36.
        r.s->NaviVar = 1;
        r.volume<game::CourseOutCk>("Arm1", {0, 0, 10}, {8, 2.5f, 2})->CollInN = 1;
        r.volume<game::CourseOutCk>("ArmOut", {0, 0, 20}, {8, 2.5f, 2})->CollOutN = exit;
        r.place({0, 0, 0}, heading(0));
        // Stops between the two volumes, clear of both, to see that the arm is remembered after
        // its volume has been left.
        r.drive({0, 0, 15}, 0, 5);
        EXPECT_EQ(r.s->CourseIn, 1);
        r.drive({0, 0, 30}, 0, 5);
        EXPECT_EQ(r.codes(), want);
        EXPECT_EQ(r.s->CourseIn, 0);  // the junction is behind
        EXPECT_EQ(r.s->CourseOut, 0);
    }
}

TEST(Uturn, OnGreenWithoutTheArrowCosts47ASecondLater) {
    // The fault needs both conditions, green lit and arrow dark. With the arrow lit, or with
    // neither lamp lit, turning costs nothing.
    for (auto [arrow, green, want] :
         {std::tuple{false, true, std::vector<int>{47}}, std::tuple{true, true, std::vector<int>{}},
          std::tuple{false, false, std::vector<int>{}}}) {
        SCOPED_TRACE(testing::Message() << arrow << green);
        Road r;
        auto* u = r.volume<game::UturnLinecolliderIlban_1>("Uturn", {0, 0, 10}, {8, 2.5f, 1});
        Object* left = r.w.create("C_Left");
        Object* green_lamp = r.w.create("H_Green");
        left->set_active(arrow);
        green_lamp->set_active(green);
        u->C_Left = left;
        u->H_Green = green_lamp;
        r.place({0, 0, 0}, heading(0));
        r.drive({0, 0, 7.4f}, 0, 5);  // the car's front just in
        const double t0 = r.now();
        // Stays inside the volume, so the 47 at about 1 s after t0 is owed to the entry and not to
        // leaving.
        r.drive({0, 0, 9}, 0, 5);
        r.wait_until(t0 + 0.9);
        EXPECT_TRUE(r.raised().empty());
        r.wait_until(t0 + 1.1);
        EXPECT_EQ(r.codes(), want);
    }
}

// The car drives at 4 m/s onto the middle of a 3 m volume at z 10, stands `stand` seconds and
// drives on: it is inside from 0.9 s before it stops until 0.9 s after it moves on.
TEST(LineCodes, WhatEachCodeCosts) {
    // The time inside is `stand` plus about 1.8 s for rolling in and out. A forbidden lane counts
    // it all: 2 s standing makes 3.8, under the 5 s limit, while 9.5 makes 11.3 and costs 17
    // twice. The waiting place counts the standstill alone, hence 4.8 against 5.2.
    struct Case {
        const char* name;
        RoadLine line;
        bool near_end;
        double stand;
        std::function<void(Road&)> before;
        std::vector<int> want;
    };
    const auto none = [](Road&) {};
    const auto left_signal = [](Road& r) { r.g->allowlightSW(); };
    const auto neutral_on_brake = [](Road& r) {
        r.lever->value = game::kLeverN;
        r.car->breakon = 1;
    };
    const auto untagged = [](Road& r) { r.body->set_tag("FreeJuhang"); };
    const auto traffic = [](Road& r) { r.body->set_tag("AI"); };
    for (const Case& c : {
             Case{"road edge", RoadLine::RoadEdge, false, 0, none, {14}},
             Case{"footpath", RoadLine::FootPath, false, 0, none, {15}},
             Case{"centre line", RoadLine::CentreLine, false, 0, none, {16}},
             Case{"no lane change", RoadLine::NoLaneChange, false, 0, none, {20}},
             Case{"forbidden way", RoadLine::ForbiddenWay, false, 0, none, {36}},
             Case{"no forbidden way near the end", RoadLine::ForbiddenWay, true, 0, none, {}},
             Case{"forbidden lane, under 5 s", RoadLine::ForbiddenLane, false, 2, none, {}},
             Case{"forbidden lane, 5 s", RoadLine::ForbiddenLane, false, 4.5, none, {17}},
             Case{"forbidden lane, every 5 s", RoadLine::ForbiddenLane, false, 9.5, none, {17, 17}},
             Case{"U-turn line unsignalled", RoadLine::UturnLine, false, 0, none, {31}},
             Case{"U-turn line signalled", RoadLine::UturnLine, false, 0, left_signal, {}},
             Case{"waiting place, 5 s in D", RoadLine::WaitingPlace, false, 5.2, none, {22}},
             Case{"waiting place, under 5 s", RoadLine::WaitingPlace, false, 4.8, none, {}},
             Case{"waiting place, N on the brake",
                  RoadLine::WaitingPlace,
                  false,
                  5.2,
                  neutral_on_brake,
                  {}},
             Case{"any body sets off the plain volume",
                  RoadLine::RoadEdge,
                  false,
                  0,
                  untagged,
                  {14}},
             Case{"but not the AI traffic", RoadLine::RoadEdge, false, 0, traffic, {}},
             Case{"only the test car the one near the end",
                  RoadLine::RoadEdge,
                  true,
                  0,
                  untagged,
                  {}},
             Case{"the one near the end", RoadLine::CentreLine, true, 0, none, {16}},
         }) {
        SCOPED_TRACE(c.name);
        Road r;
        if (c.near_end)
            r.line<game::GamjumLinecolliderEnd>(c.line, 10);
        else
            r.line(c.line, 10);
        r.place({0, 0, 0}, heading(0));
        // Runs after the car is placed and before it moves, so signal, lever or tag is in force at
        // the first touch.
        c.before(r);
        r.drive({0, 0, 10}, 0, 4);
        r.wait(c.stand);
        r.drive({0, 0, 25}, 0, 4);
        r.wait(0.2);
        EXPECT_EQ(r.codes(), c.want);
    }
}

TEST(LineCodes, StandstillInAWaitingPlaceAddsUp) {
    Road r;
    // The volume spans z 5 to 25, so the car stands twice without leaving it. 3 s and 1.9 s make
    // 4.9, still free; another 0.3 s passes 5 and costs 22. The drive in between neither counts
    // nor clears the sum.
    auto* v = r.volume<game::GamjumLinecollider>("Wait", {0, 0, 15}, {8, 2.5f, 20});
    v->CollName = game::code(RoadLine::WaitingPlace);
    r.place({0, 0, 10}, heading(0));
    r.wait(3);
    r.drive({0, 0, 15}, 0, 2);
    r.wait(1.9);
    EXPECT_TRUE(r.raised().empty());
    r.wait(0.3);
    EXPECT_EQ(r.codes(), std::vector<int>{22});
}

TEST(LineCodes, RoadEdgeMarksTheCarOnIt) {
    Road r;
    r.line(RoadLine::RoadEdge, 10);
    r.place({0, 0, 0}, heading(0));
    r.drive({0, 0, 10}, 0, 4);
    // The mark holds while the car is on the edge and goes when the volume is left; it does not
    // last like a penalty.
    EXPECT_EQ(r.s->NoSkidding, 1);
    r.drive({0, 0, 25}, 0, 4);
    EXPECT_EQ(r.s->NoSkidding, 0);
}

TEST(LineCodes, CockpitLines) {
    {
        SCOPED_TRACE("school sign, both ways");
        Road r;
        r.line(RoadLine::SchoolSign, 10);
        r.place({0, 0, 0}, heading(0));
        r.drive({0, 0, 10}, 0, 4);
        EXPECT_EQ(r.help(), "将学校门前的速度降低到30公斤以下");
        // Emptied so that the same text below can only have come from leaving the sign's volume.
        r.g->helptext->text = "";
        r.drive({0, 0, 25}, 0, 4);
        EXPECT_EQ(r.help(), "将学校门前的速度降低到30公斤以下");
    }
    {
        SCOPED_TRACE("crossroads hint, for 10 s");
        Road r;
        r.line(RoadLine::CrossHint, 10);
        r.place({0, 0, 0}, heading(0));
        r.drive({0, 0, 6.6f}, 0, 5);  // the car's front just in
        const double t0 = r.now();
        EXPECT_EQ(r.help(), "如果没有人，您甚至可以在红灯处右转。");
        // The car is out of the volume long before the 10 s are over, so the hint runs on its own
        // time and leaving does not remove it.
        r.drive({0, 0, 25}, 0, 5);
        r.wait_until(t0 + 9.8);
        EXPECT_EQ(r.help(), "如果没有人，您甚至可以在红灯处右转。");
        r.wait_until(t0 + 10.2);
        EXPECT_EQ(r.help(), "");
    }
}

TEST(LineCodes, EndOfTheCourse) {
    for (bool near_end : {false, true}) {
        SCOPED_TRACE(near_end);
        Road r;
        Object* truck = r.w.create("EndJucha");
        // Starts hidden, so its being shown is the volume's work; that happens in the variant near
        // the end, the one that has an EndJucha link.
        truck->set_active(false);
        auto* tone = r.w.create("endmentJu")->add<engine::AudioSource>();
        tone->clip = engine::silent_clip("endmentJu", 3);
        r.g->endmentJu = tone;
        if (near_end)
            r.line<game::GamjumLinecolliderEnd>(RoadLine::CourseEnd, 10)->EndJucha = truck;
        else
            r.line(RoadLine::CourseEnd, 10);
        r.place({0, 0, 0}, heading(0));
        r.drive({0, 0, 10}, 0, 4);
        EXPECT_EQ(r.help(), "停在最右边的车道。");
        EXPECT_TRUE(tone->is_playing());
        EXPECT_EQ(truck->active_self(), near_end);
        // Entering the line brings the text, the tone and the truck, but the course is not over
        // yet: endboxc turns 1 when the car leaves the volume.
        EXPECT_EQ(r.g->endboxc, 0);
        r.drive({0, 0, 25}, 0, 4);
        EXPECT_EQ(r.g->audiovar, 28);
        EXPECT_EQ(r.g->endboxc, 1);
        EXPECT_TRUE(r.raised().empty());
    }
}

TEST(SafeZone, InsideMarkedAndLeavingSaysSo) {
    Road r;
    r.volume<game::SafeZoneEnt>("School", {0, 0, 20}, {8, 2.5f, 20});
    r.place({0, 0, 0}, heading(0));
    r.drive({0, 0, 20}, 0, 5);
    EXPECT_EQ(r.s->SafeZoneChk, 1);
    // The zone ends at z 30 and the car's back is a little over 2 m behind its centre. Stopping
    // just outside makes t0 the moment of leaving, from which the text stays for 5 s.
    r.drive({0, 0, 32.2f}, 0, 5);  // the car's back just out
    const double t0 = r.now();
    EXPECT_EQ(r.s->SafeZoneChk, 0);
    EXPECT_EQ(r.help(), "儿童保护关闭。");
    r.wait_until(t0 + 4.8);
    EXPECT_EQ(r.help(), "儿童保护关闭。");
    r.wait_until(t0 + 5.2);
    EXPECT_EQ(r.help(), "");
}

TEST(Navigation, PromptPointsAnnounceDistanceAndInstruction) {
    // A prompt code is not always the distance shown: 150 announces 100. Code 20 announces none
    // but still passes on its instruction, and instruction 7, outside 1 to 4, leaves NaviVar at 0
    // and the picture empty.
    struct Case {
        int code;
        const char* text;  ///< nullptr: no distance announced
        int distance;
        int instruction;
    };
    for (const Case& c : {Case{150, "100", 100, 2}, Case{300, "300", 300, 1}, Case{10, "10", 10, 4},
                          Case{20, nullptr, 0, 3}, Case{150, "100", 100, 7}}) {
        SCOPED_TRACE(c.code);
        Road r;
        auto* n = r.volume<game::NaviColl>("Navi", {0, 0, 10}, {8, 2.5f, 2});
        n->CollN = c.code;
        n->NaviNum = c.instruction;
        n->Navi2 = 5;
        Object& canvas = *r.w.find("CanvasUP");
        Object& panel = engine::ui::add_element(canvas, "NaviPanel");
        panel.set_active(false);
        n->NaviObject2 = &panel;
        n->Mtext = engine::ui::add_element(panel, "Mtext").add<ui::Text>();
        n->NaviObject = engine::ui::add_element(panel, "Arrow").add<ui::Image>();
        n->NaviAnim = panel.add<engine::Animator>();
        n->NaviSprite1 = engine::ui::make_sprite(nullptr, "left");
        n->NaviSprite2 = engine::ui::make_sprite(nullptr, "right");
        n->NaviSprite3 = engine::ui::make_sprite(nullptr, "straight");
        n->NaviSprite4 = engine::ui::make_sprite(nullptr, "uturn");
        const ui::SpriteRef sprites[] = {n->NaviSprite1, n->NaviSprite2, n->NaviSprite3,
                                         n->NaviSprite4};
        r.place({0, 0, 0}, heading(0));
        r.drive({0, 0, 7.1f}, 0, 5);  // the car's front just in
        const double t0 = r.now();
        // Navi2 is handed to the examiner whether or not a distance is announced.
        EXPECT_EQ(r.s->Navi2Var, 5);
        EXPECT_EQ(r.s->NaviDistance, c.distance);
        const bool announced = c.text != nullptr;
        EXPECT_EQ(panel.active_self(), announced);
        EXPECT_EQ(n->Mtext->text, announced ? c.text : "");
        EXPECT_EQ(n->NaviAnim->get_bool("Open"), announced);
        const bool known = c.instruction >= 1 && c.instruction <= 4;
        EXPECT_EQ(r.s->NaviVar, known ? c.instruction : 0);
        EXPECT_EQ(n->NaviObject->sprite, known ? sprites[c.instruction - 1] : nullptr);
        // Without an announcement the panel was not opened, so there is no closing to time.
        if (!announced) continue;
        r.wait_until(t0 + 3.8);
        EXPECT_TRUE(n->NaviAnim->get_bool("Open"));
        r.wait_until(t0 + 4.2);  // "Open" false 4 s after the entry, the panel hidden 1 s later
        EXPECT_FALSE(n->NaviAnim->get_bool("Open"));
        EXPECT_TRUE(panel.active_self());
        r.wait_until(t0 + 5.2);
        EXPECT_FALSE(panel.active_self());
    }
}

TEST(Navigation, LeavingTheEndOfAPromptClosesIt) {
    Road r;
    r.volume<game::Navi2onoff>("NaviEnd", {0, 0, 10}, {8, 2.5f, 2});
    r.s->Navi2Var = 3;
    r.place({0, 0, 0}, heading(0));
    r.drive({0, 0, 10}, 0, 5);
    // Still 3 with the car inside: the change to 11 comes on leaving, not on entering.
    EXPECT_EQ(r.s->Navi2Var, 3);
    r.drive({0, 0, 20}, 0, 5);
    EXPECT_EQ(r.s->Navi2Var, 11);
}

TEST(Zones, ParkingAreaCostsEveryEntry) {
    Road r;
    r.volume<game::ParkingCol>("Parking", {0, 0, 10}, {8, 2.5f, 2});
    r.place({0, 0, 0}, heading(0));
    r.drive({0, 0, 20}, 0, 5);
    // The way back is a second entry and costs again, with no grace period between the two.
    r.drive({0, 0, 0}, 0, 5);
    EXPECT_EQ(r.codes(), (std::vector<int>{41, 41}));  // once per drive, whatever the wheels do
}

TEST(Zones, SceneryHiddenWhileTheCarIsInside) {
    Road r;
    auto* e = r.volume<game::endcitycollider>("EndCity", {0, 0, 20}, {8, 2.5f, 20});
    auto* roof = r.w.create("Roof")->add<engine::render::MeshRenderer>();
    e->UpC = roof;
    r.place({0, 0, 0}, heading(0));
    r.drive({0, 0, 20}, 0, 5);
    // Hiding works on the renderer's enabled flag; leaving at z 30 must set it again, or the
    // scenery would stay invisible.
    EXPECT_FALSE(roof->enabled());
    r.drive({0, 0, 40}, 0, 5);
    EXPECT_TRUE(roof->enabled());
}

TEST(End, ReachingTheEndGivesTheVerdict) {
    // The road test passes from 70 inclusive, and the score is read from the examiner, not from
    // the cockpit.
    for (auto [score, verdict] : {std::pair{70, 45}, std::pair{69, 46}}) {
        SCOPED_TRACE(score);
        Road r;
        // Undoes the 2 set by the fixture, because the verdict is read from the cockpit's
        // penalties() and not from the road watcher.
        r.g->checkScene = 0;
        r.s->score = score;
        r.volume<game::End_Charo>("End", {0, 0, 10}, {8, 2.5f, 2});
        r.place({0, 0, 0}, heading(0));
        r.drive({0, 0, 20}, 0, 5);
        EXPECT_EQ(r.g->endvar, 1);
        EXPECT_EQ(r.penalties(), std::vector<int>{verdict});
    }
}

TEST(End, TheSignScrolls) {
    Road r;
    Object* o = r.w.create("EndSign");
    auto* mesh = o->add<engine::render::MeshRenderer>();
    auto* sign = o->add<game::EndJuhangSign>();
    // The test sets no link: the sign has taken the mesh on its own object by itself.
    EXPECT_EQ(sign->WalkR.get(), mesh);
    r.frames(100);
    // The timer doubles as the vertical texture offset: 100 frames bring both to 0.4, that is
    // 0.004 a frame, while the horizontal offset stays 0.
    EXPECT_NEAR(sign->mytimerSign, 0.4f, 0.01f);
    EXPECT_NEAR(mesh->material()->texture_offset().y, 0.4f, 0.01f);
    EXPECT_EQ(mesh->material()->texture_offset().x, 0);
}

TEST(RoadVolumes, UnwiredReportsOnceAndJudgesNothing) {
    Road r;
    auto* v = r.line(RoadLine::RoadEdge, 10);
    // Clears the link that volume() has just set; the cockpit and car links a volume of this type
    // may have are left as they were.
    v->imt4 = nullptr;
    r.place({0, 0, 0}, heading(0));
    r.drive({0, 0, 20}, 0, 5);
    r.drive({0, 0, 0}, 0, 5);
    EXPECT_TRUE(r.raised().empty());
    EXPECT_EQ(r.errors().size(), 1u);
}

}  // namespace
}  // namespace course_test
