// Start box, finish, kerbs, wheel lines and the emergency zones, and volumes left unwired.
#include "engine/store/world_prefs.h"
#include "tests/course/course_fixture.h"

namespace course_test {
namespace {

using namespace content::kit;

TEST(StartBox, LeftSignalOnLeavingThenOffWhenAsked) {
    // The left switch is a toggle: signal_out presses it before the car moves off, and switch_off
    // presses it again at z 2. No signal costs 39; one still on when z reaches 3 costs 40.
    struct Case {
        const char* name;
        bool signal_out, switch_off;
        std::vector<int> penalties;
    };
    for (const Case& c :
         {Case{"signalled, then off", true, true, {}}, Case{"never signalled", false, false, {39}},
          Case{"signal left on", true, false, {40}}}) {
        SCOPED_TRACE(c.name);
        Yard y;
        start_station(y.w, nullptr, y.links(), {});
        y.place({0, 0, 0}, heading(0));
        if (c.signal_out) y.g->allowlightSW();
        y.drive({0, 0, 8}, 0, 4);
        y.wait(0.2);
        EXPECT_EQ(y.g->z, 1);
        y.drive({0, 0, 15}, 0, 4);
        y.wait(0.2);
        EXPECT_EQ(y.g->z, 2);
        // The pointer goes with the request to cancel the signal, so at z 2 it is up just when
        // there is a signal to cancel.
        EXPECT_EQ(y.g->pointer11->active_self(), c.signal_out);
        if (c.switch_off) {
            y.g->allowlightSW();
            y.frames(1);
            EXPECT_FALSE(y.g->pointer11->active_self());
            EXPECT_EQ(y.g->helptext->text, "");
        }
        y.drive({0, 0, 35}, 0, 4);
        y.wait(0.2);
        EXPECT_EQ(y.g->z, 3);
        EXPECT_EQ(y.penalties(), c.penalties);
    }
}

TEST(Finish, SignalRightAtTheLineThenTheVerdict) {
    // A missing right signal adds 41 ahead of the verdict, so the order in the list matters: {41,
    // 45}, not {45, 41}.
    for (auto [right_signal, penalties] :
         {std::pair{true, std::vector<int>{45}}, std::pair{false, std::vector<int>{41, 45}}}) {
        SCOPED_TRACE(right_signal);
        Yard y;
        y.g->checkScene = 1;  // the verdict is the skills test's
        y.g->SpeedVar2 = 1;
        finish_station(y.w, nullptr, y.links(), {});
        y.place({0, 0, -5}, heading(0));
        if (right_signal) y.g->allowlightSW2();
        y.drive({0, 0, 12.5f}, 0, 4);
        EXPECT_EQ(y.g->endboxc, 1);
        y.wait(2.5);
        EXPECT_EQ(y.penalties(), penalties);  // one car, one fine, however many wheels
        auto& prefs = engine::store::prefs(y.w);
        EXPECT_EQ(prefs.get_int("FreeJuhang1"), 1);
        EXPECT_EQ(prefs.get_int("btnnum"), 101);
    }
}

TEST(Finish, EndLinePassesFromEighty) {
    // The pass mark is inclusive: 80 still gives verdict 45, and 79 is the highest score that
    // gives 46.
    for (auto [score, verdict] : {std::pair{80, 45}, std::pair{79, 46}}) {
        Yard y;
        finish_station(y.w, nullptr, y.links(), {});
        y.g->score = score;
        y.g->allowlightSW2();
        y.place({0, 0, -5}, heading(0));
        y.drive({0, 0, 25}, 0, 4);
        EXPECT_EQ(y.penalties(), std::vector<int>{verdict}) << score;
    }
}

TEST(KerbStones, EveryWheelThatTouchesDisqualifies) {
    Yard y;
    kerb_stones(y.w, nullptr, y.links(), {-3, 0, 5}, {3, 0, 5});
    Object* crate = y.w.create("Crate");  // a body without wheels does not count
    // The crate runs beside the car at x 2, still within the kerb's -3 to 3. Half its height above
    // the ground and without gravity, it keeps its 4 m/s.
    crate->set_position({2, 0.5f, -2});
    crate->add<engine::BoxCollider>()->size = Vec3(1);
    auto* crate_body = crate->add<engine::RigidBody>();
    crate_body->use_gravity = false;
    crate_body->set_velocity({0, 0, 4});
    y.place({0, 0, 0}, heading(0));
    y.drive({0, 0, 12}, 0, 4);
    y.wait(0.2);
    EXPECT_EQ(y.penalties(), (std::vector<int>{21, 21, 21, 21}));
    // The kerb lies at z 5, so a crate beyond 6 has really crossed it; otherwise the four 21s
    // would prove nothing about bodies without wheels.
    EXPECT_GT(crate->position().z, 6);
}

TEST(YellowLine, OnePenaltyPerTenSeconds) {
    Yard y;
    yellow_line(y.w, nullptr, y.links(), {-3, 0, 5}, {3, 0, 5});
    y.place({0, 0, 0}, heading(0));
    y.drive({0, 0, 10}, 0, 4);
    y.drive({0, 0, 0}, 0, 4);  // back over it at once
    EXPECT_EQ(y.penalties(), std::vector<int>{14});
    // Two crossings have been made by now; 85 shows that the second took no points either.
    EXPECT_EQ(y.g->score, 85);
    y.wait(10);
    y.drive({0, 0, 10}, 0, 4);
    EXPECT_EQ(y.penalties(), (std::vector<int>{14, 14}));
}

TEST(EmergencyZones, OnlyTheDrawnZoneStartsTheDrill) {
    Yard y;
    emergency_zones(y.w, nullptr, y.links(), {});
    y.g->randomvar = 1;
    y.place({0, 0, -5}, heading(0));
    // The first drive passes a zone that was not drawn, so DolBalVar must stay 0; the drawn one
    // lies further along, before z 40.
    y.drive({0, 0, 10}, 0, 5);
    EXPECT_EQ(y.g->DolBalVar, 0);
    y.drive({0, 0, 40}, 0, 5);
    EXPECT_EQ(y.g->DolBalVar, 1);
}

TEST(StationVolume, UnwiredVolumeReportsOnceAndJudgesNothing) {
    Yard y;
    // The empty links leave the volume without examiner or cockpit. Three crossings follow, so an
    // error reported per touch would show up as more than one.
    station_volume(y.w, nullptr, {}, "Loose", {0, 0, 5}, {3.5f, 2.5f, 0.3f},
                   game::EntryCode::StopSouth, game::LineCode::EndLine);
    y.place({0, 0, 0}, heading(0));
    y.drive({0, 0, 10}, 0, 4);
    y.drive({0, 0, 0}, 0, 4);
    y.drive({0, 0, 10}, 0, 4);
    EXPECT_TRUE(y.penalties().empty());
    EXPECT_EQ(y.errors().size(), 1u);
}

}  // namespace
}  // namespace course_test
