// The motorbike on flat ground, ridden through its touch controls and its keys: it stands,
// rides, turns leaning into the turn while its body stays upright, stops without swinging
// round, backs off at a walk, and its camera keeps behind it. Bad control numbers are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/bike/motorbike_model.h"
#include "content/bike/motorbike_rig.h"
#include "content/car/car_bodies.h"
#include "engine/physics/colliders.h"
#include "engine/render/mesh_renderer.h"
#include "game/bike/motorbike_controller.h"
#include "game/settings/bindings.h"
#include "tests/game/game_world.h"

namespace {

using engine::Vec3;
using game::BikeControl;

// A rideable bike in a world of its own, driven either through hold() and let_go() or by injected
// input, then read back through the controller's numbers and the pose helpers. The ground box is 1
// high and centred at -0.5, so its surface lies at y = 0, just under the bike's starting height of
// 0.05. Construction runs one second, so tests begin with the bike settled.
struct Bike : test::GameWorld {
    content::MotorbikeRig rig;
    game::MotorbikeController* c = nullptr;
    std::vector<std::string> log;
    Bike() {
        // Attached before anything is built, so `log` also holds messages from construction. Tests
        // that count lines clear it first.
        w.log().add_sink([this](const engine::LogEvent& e) { log.push_back(e.text); });
        engine::Object* ground = w.create("Ground");
        ground->set_position({0, -0.5f, 0});
        ground->add<engine::BoxCollider>()->size = {600, 1, 600};
        rig = content::build_motorbike_rig(w, {0, 0.05f, 0}, 0, "FreeJuhang");
        c = rig.controller;
        seconds(1);  // settles on its wheels
    }
    // The controller takes a plain int, so the enum is cast here. The test of unknown controls
    // calls the controller directly to pass numbers the enum lacks.
    void hold(BikeControl k) { c->hold(int(k)); }
    void let_go(BikeControl k) { c->let_go(int(k)); }
    Vec3 at() const { return rig.bike->position(); }
    /// Degrees from +Z towards +X, seen from above.
    float heading() const {
        // With x as the first argument, a forward of (0, 0, 1) gives 0 and (1, 0, 0) gives 90. The
        // result jumps from 180 to -180, so a turn beyond half a circle would change sign.
        const Vec3 f = rig.bike->forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    /// Degrees the body is rolled off upright.
    float roll() const { return glm::degrees(std::asin(rig.bike->right().y)); }
};

TEST(Motorbike, StandsStillUprightWithNothingHeld) {
    Bike b;
    const Vec3 start = b.at();
    b.seconds(3);
    EXPECT_LT(glm::length(b.at() - start), 0.05f);
    EXPECT_NEAR(b.roll(), 0, 1);
    EXPECT_EQ(b.c->currentSpeed, 0);
}

TEST(Motorbike, RidesStraightOnTheThrottleAndStaysUpright) {
    Bike b;
    b.hold(BikeControl::Throttle);
    b.seconds(3);
    EXPECT_GT(b.c->speed, 8);
    EXPECT_GT(b.at().z, 10);
    EXPECT_NEAR(b.at().x, 0, 0.2f);
    EXPECT_NEAR(b.heading(), 0, 1);
    EXPECT_NEAR(b.roll(), 0, 1);
    EXPECT_GT(b.c->currentSpeed, 24);
    // It keeps to its top speed.
    b.seconds(10);
    EXPECT_LT(b.c->speed, b.c->top_speed + 0.5f);
}

TEST(Motorbike, TurnsEachWayLeaningIntoTheTurnWithItsBodyUpright) {
    struct Case {
        BikeControl key;
        float sign;  // heading and lean: right positive
    };
    // Multiplying by `sign` lets one set of checks serve both directions: a left turn to -30
    // degrees becomes +30.
    for (const Case& k : {Case{BikeControl::Right, 1}, Case{BikeControl::Left, -1}}) {
        Bike b;
        b.hold(BikeControl::Throttle);
        b.seconds(2);
        b.hold(k.key);
        float worst_roll = 0;
        // The roll is sampled on each frame and the largest kept, so a short wobble in mid-turn is
        // caught even if the body is upright again at the end.
        for (int i = 0; i < 90; ++i) {
            b.frames(1);
            worst_roll = std::max(worst_roll, std::fabs(b.roll()));
        }
        EXPECT_GT(k.sign * b.heading(), 20) << k.sign;
        // `lean` is the controller's own value, separate from the body's roll: it has to pass 10
        // degrees while the measured roll stays below 2.
        EXPECT_GT(k.sign * b.c->lean, 10) << k.sign;
        EXPECT_LE(std::fabs(b.c->lean), b.c->max_lean);
        EXPECT_LT(worst_roll, 2) << k.sign;
        // Let go, it rides straight on and stands up again.
        b.let_go(k.key);
        b.seconds(1.5);
        EXPECT_NEAR(b.c->lean, 0, 3) << k.sign;
    }
}

TEST(Motorbike, BrakesToAStandWithoutSwingingRound) {
    Bike b;
    b.hold(BikeControl::Throttle);
    b.hold(BikeControl::Right);
    b.seconds(3);
    b.let_go(BikeControl::Right);
    b.let_go(BikeControl::Throttle);
    b.hold(BikeControl::Brake);
    // Taken after the turn, as the brake goes on, so the 15 degree allowance covers only what the
    // bike turns while stopping.
    const float heading = b.heading();
    ASSERT_GT(b.c->speed, 8);
    EXPECT_TRUE(b.until([&] { return std::fabs(b.c->speed) < 0.05f; }, 4));
    EXPECT_NEAR(b.heading(), heading, 15);
    EXPECT_TRUE(b.rig.controller->brake_lamp->active_self());
    // Held on at a stand it stays there: backing off needs a fresh press.
    const Vec3 stood = b.at();
    // The brake is still held from when the bike was moving. A held brake that turned into reverse
    // would carry it away from `stood` within this second.
    b.seconds(1);
    EXPECT_LT(glm::length(b.at() - stood), 0.05f);
    b.let_go(BikeControl::Brake);
    b.frames(2);
    EXPECT_FALSE(b.rig.controller->brake_lamp->active_self());
}

TEST(Motorbike, BacksOffAtAWalkWhenTheBrakeIsPressedAtRest) {
    Bike b;
    // Pressed with the bike already at rest, unlike the braking test, where the press came at
    // speed. This is the press that starts reversing.
    b.hold(BikeControl::Brake);
    b.seconds(3);
    EXPECT_EQ(b.c->reversing, 1);
    EXPECT_LT(b.c->speed, -1);
    // `reverse_speed` is a positive size while `speed` goes negative in reverse, so the limit is
    // its negation, with 0.3 allowed for overshoot.
    EXPECT_GT(b.c->speed, -b.c->reverse_speed - 0.3f);
    // The bike starts out facing +Z, so moving backwards lowers z.
    EXPECT_LT(b.at().z, -2);
    b.let_go(BikeControl::Brake);
    b.frames(2);  // a physics step
    EXPECT_EQ(b.c->reversing, 0);
}

TEST(Motorbike, TheKeysRideItLikeTheButtons) {
    Bike b;
    // Goes through the world's input rather than hold(), so the bindings and the controller's
    // reading of them are exercised as well.
    b.w.input().press_key("W");
    b.w.input().press_key("D");
    b.seconds(3);
    EXPECT_GT(b.c->speed, 6);
    EXPECT_GT(b.heading(), 20);
    b.w.input().release_key("W");
    b.w.input().release_key("D");
    b.w.input().press_key("Down");
    EXPECT_TRUE(b.until([&] { return std::fabs(b.c->speed) < 0.05f; }, 4));
}

TEST(Motorbike, RidesOnThePlayersBindingsNotFixedKeys) {
    namespace gs = game::settings;
    Bike b;
    ASSERT_EQ(gs::rebind(b.w, gs::Action::Accelerate, gs::Slot::Key, "U"), std::nullopt);
    // An empty result means the key was taken over. Otherwise rebind() returns the action that
    // already owns the key and leaves the old binding in force, which is why D still steers
    // further down.
    ASSERT_EQ(gs::rebind(b.w, gs::Action::SteerRight, gs::Slot::Key, "L"),
              gs::Action::LowBeam);  // taken: D stays
    // The old accelerator key no longer drives it.
    b.w.input().press_key("W");
    b.seconds(1);
    EXPECT_EQ(b.c->throttle, 0);
    EXPECT_LT(std::fabs(b.c->speed), 0.1f);
    b.w.input().release_key("W");
    // The new one does, and the bound trigger by how far it is pulled.
    b.w.input().press_key("U");
    b.w.input().press_key("D");
    b.seconds(2);
    EXPECT_GT(b.c->speed, 4);
    EXPECT_GT(b.heading(), 10);
    // Both keys are released before the trigger is pulled, so the throttle of 0.5 read below can
    // come only from the axis.
    b.w.input().release_key("U");
    b.w.input().release_key("D");
    b.w.input().set_controller_axis("RightTrigger", 0.5f);
    b.frames(2);
    EXPECT_NEAR(b.c->throttle, 0.5f, 0.01f);
}

TEST(Motorbike, TheCameraKeepsBehindAndAbove) {
    Bike b;
    b.hold(BikeControl::Throttle);
    // Steering all the while makes the camera follow a changing heading; on a straight ride a
    // camera that never turned could pass too.
    b.hold(BikeControl::Left);
    b.seconds(4);
    const Vec3 cam = b.rig.camera->position();
    const Vec3 to_bike = b.at() - cam;
    EXPECT_GT(cam.y, b.at().y + 1);
    EXPECT_LT(glm::length(to_bike), 8);
    // A dot product of 0.6 between unit vectors allows about 53 degrees off the bike's tail,
    // leaving room for lag in the turn.
    EXPECT_GT(glm::dot(glm::normalize(to_bike), b.rig.bike->forward()), 0.6f);
    // It looks at the rider.
    EXPECT_GT(glm::dot(glm::normalize(to_bike), b.rig.camera->forward()), 0.95f);
}

TEST(Motorbike, RefusesAControlItDoesNotHaveWithALogLine) {
    // One below the first control, one past the last, and one far outside, so both ends of the
    // range are tested.
    for (int bad : {-1, game::kBikeControls, 99}) {
        Bike b;
        b.log.clear();
        b.c->hold(bad);
        b.c->let_go(bad);
        b.seconds(1);
        EXPECT_EQ(b.c->throttle, 0) << bad;
        EXPECT_EQ(b.c->brake, 0) << bad;
        EXPECT_EQ(b.c->steer, 0) << bad;
        int refused = 0;
        // Each line that has both the word and the rejected number adds one, since the bool result
        // converts to 0 or 1.
        for (const std::string& line : b.log)
            refused += line.find("refused") != std::string::npos &&
                       line.find(std::to_string(bad)) != std::string::npos;
        // One refusal for hold() and one for let_go().
        EXPECT_EQ(refused, 2) << bad;
    }
}

TEST(Motorbike, PutsBackATuningValueOutOfRangeWithALogLine) {
    struct Case {
        // A pointer to member, so the same loop body can read, spoil and check whichever tuning
        // field a case names.
        float game::MotorbikeController::*field;
        float bad;
    };
    using M = game::MotorbikeController;
    // Covers zero, a negative, a value too large, NaN and infinity. NaN compares false with
    // everything, so a plain low-or-high test would let it through.
    for (const Case& k :
         {Case{&M::top_speed, 0}, Case{&M::top_speed, NAN}, Case{&M::upright_rate, 80},
          Case{&M::full_lock, -5}, Case{&M::idle_pitch, INFINITY}}) {
        Bike b;
        // Read from the freshly built rig instead of written as a number, so retuning the bike
        // doesn't break this test.
        const float good = b.c->*k.field;
        b.log.clear();
        b.c->*k.field = k.bad;
        b.frames(2);  // a physics step
        EXPECT_EQ(b.c->*k.field, good);
        // Two frames must yield a single line: the value is restored when it is refused, so the
        // next check finds nothing to report.
        EXPECT_EQ(b.log.size(), 1u);
        if (!b.log.empty()) {
            EXPECT_NE(b.log[0].find("refused"), std::string::npos) << b.log[0];
        }
        // It still rides.
        b.hold(BikeControl::Throttle);
        b.seconds(1);
        EXPECT_GT(b.c->speed, 2);
    }
}

TEST(Motorbike, TheGarageBuildsItAsVehicle12AndItsMeshesAreMadeOnce) {
    test::GameWorld gw;
    engine::Object* turntable = gw.w.create("Turntable");
    engine::Object* shown = content::build_vehicle_model(gw.w, 12, turntable);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), "Motorbike");
    const content::MotorbikeModel again = content::build_motorbike(gw.w, turntable);
    for (const char* part :
         {"Fork/FrontWheel", "RearWheel", "Rider", "Fork/HeadLamp", "BrakeLamp"}) {
        EXPECT_NE(shown->find_child(part), nullptr) << part;
    }
    // Gives null if the part or its renderer is missing, so a wrong name shows up as a failed
    // check and not as a crash.
    auto mesh_of = [](engine::Object* root, const char* part) {
        engine::Object* o = root->find_child(part);
        auto* r = o ? o->get<engine::render::MeshRenderer>() : nullptr;
        return r ? r->mesh.get() : nullptr;
    };
    // Needed before the comparison below, because two missing meshes would both be null and count
    // as equal.
    ASSERT_NE(mesh_of(shown, "tank"), nullptr);
    // Compares addresses, not contents: both bikes must point to the same mesh object.
    EXPECT_EQ(mesh_of(shown, "tank"), mesh_of(again.root, "tank"));
}

}  // namespace
