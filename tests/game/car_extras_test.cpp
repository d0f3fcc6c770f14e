/*
 * Tests the moving extras of a car (doors, nitro, speedometer needle, mirror camera) and two
 * further car controllers. The extras run on a fully dressed CarFixture, apart from the mirror
 * camera, which needs only a bare world. The controllers run in KeyboardCar, a plain box on four
 * wheels built here. Effects that depend on time or on the update loop show only after frames() or
 * seconds() has run, while motor_torque, step and fixed_update are called directly where a test
 * must fix the exact state they see.
 */
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/texture.h"
#include "game/vehicle/car_extras.h"
#include "game/vehicle/other_controllers.h"
#include "tests/game/fixture.h"

namespace {

TEST(DoorToggle, ASecondPressWithinTwoSecondsDoesNothing) {
    test::CarFixture f(10);
    auto* door = f.w.find_component<game::FerrariDoorL>();
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->anim.get(), nullptr);
    door->Door();
    EXPECT_EQ(door->DoorChk, 1);
    EXPECT_EQ(door->anim->current_state(), "FerrariDoorOpen");
    // The presses come at 0, 1.5 and 2.1 seconds. The last one works only because the ignored
    // press doesn't restart the two-second wait: counted from 1.5, just 0.6 seconds would have
    // passed.
    f.seconds(1.5f);
    door->Door();  // too soon
    EXPECT_EQ(door->DoorChk, 1);
    EXPECT_EQ(door->anim->current_state(), "FerrariDoorOpen");
    f.seconds(0.6f);
    door->Door();
    EXPECT_EQ(door->DoorChk, 0);
    EXPECT_EQ(door->anim->current_state(), "FerrariDoorClose");
}

// The opening and closing names must match the animation states letter for letter. Among these
// four parts only FerrariDoorR leaves its picture unchanged.
TEST(DoorToggle, EachPartPlaysItsOwnStates) {
    struct Case {
        game::DoorPart part;
        const char* opening;
        const char* closing;
        bool picture;
    } cases[] = {
        {game::DoorPart::FerrariDoorR, "FerrariDoorOpen2", "FerrariDoorClose2", false},
        {game::DoorPart::LaFerrariDoorL, "LaFerrariDoorOpen", "LaFerrariDoorClose", true},
        {game::DoorPart::BugattiSpoiler, "Bugatti_spoiler_up", "Bugatti_spoiler_down", true},
        {game::DoorPart::LaferrariSpoiler, "Laferrari_SpoilerUp", "Laferrari_SpoilerDown", true},
    };
    for (const Case& c : cases) {
        const game::DoorStates& s = game::door_states(c.part);
        EXPECT_STREQ(s.opening, c.opening);
        EXPECT_STREQ(s.closing, c.closing);
        EXPECT_EQ(s.changes_picture, c.picture);
    }
}

TEST(Nitro, OnMultipliesTheTorqueAndOffPutsBackTwoHundred) {
    struct Case {
        int car;
        // Starting from 600, cars 10 and 3 go up to 800 but car 11 only to 700.
        float on;
    } cases[] = {{10, 800}, {11, 700}, {3, 800}};
    for (const Case& c : cases) {
        test::CarFixture f(c.car);
        auto* n = f.w.find_component<game::NitroChk>();
        ASSERT_NE(n, nullptr) << c.car;
        // Set by hand so that the expected figures don't depend on the torque in each car's row.
        f.car->maxTorque = 600;  // the car's own torque
        n->NitroChkUp();
        EXPECT_EQ(f.car->NitroChk, 1);
        EXPECT_FLOAT_EQ(f.car->maxTorque, c.on) << c.car;
        n->NitroChkDown();
        EXPECT_EQ(f.car->NitroChk, 0);
        // Switching off writes a fixed 200 for each of these cars; the 600 from before is not
        // remembered.
        EXPECT_FLOAT_EQ(f.car->maxTorque, 200) << c.car;
    }
}

TEST(SpeedoMeter, NeedleSweepsFromRestToItsStop) {
    // Angles are in degrees and fall as speed rises. A speed of 50 turns the needle 135.24 from
    // its rest at 44. At 150 the turn is 270.48, twice as much rather than three times, so the
    // needle is held at a stop.
    EXPECT_FLOAT_EQ(game::SpeedoMeter::angle_for(0), 44);
    EXPECT_NEAR(game::SpeedoMeter::angle_for(50), -91.24f, 1e-3);
    EXPECT_FLOAT_EQ(game::SpeedoMeter::angle_for(150), -226.48f);
    // On the car, in the driver's seat: the interior's needle follows the body's speed.
    test::CarFixture f(0);
    for (int i = 0; i < 3; ++i) f.g->SWCamera();
    f.car->rb->set_velocity({0, 0, 50});
    f.frames(1);
    auto* meter = f.w.find_component<game::SpeedoMeter>();  // the one interior shown
    ASSERT_NE(meter, nullptr);
    // The expected angle uses the velocity after the frame, since the physics may have changed the
    // 50 set before it.
    EXPECT_NEAR(meter->needleAngle,
                game::SpeedoMeter::angle_for(glm::length(f.car->rb->velocity())), 1e-3);
    // At rest the check above would pass with both sides at 44, so this one makes sure the car was
    // really moving.
    EXPECT_LT(meter->needleAngle, -80);
}

TEST(MirrorCamera, TakesTheThreeMirrorsInTurnAndLeavesAnyOtherTarget) {
    engine::World w;
    engine::Object* o = w.create("MirrorCamera");
    auto* cam = o->add<engine::render::Camera>();
    auto* m = o->add<game::MirrorCamera>();
    m->Camev = cam;
    m->Texturev1 = engine::render::render_target("t1", 8, 8);
    m->Texturev2 = engine::render::render_target("t2", 8, 8);
    m->Texturev3 = engine::render::render_target("t3", 8, 8);
    engine::Object* places[3] = {w.create("p1"), w.create("p2"), w.create("p3")};
    // The places sit at x = 1, 2 and 3, so the camera's x tells which mirror it was moved to.
    for (int i = 0; i < 3; ++i) places[i]->set_position({float(i + 1), 0, 0});
    m->Position1 = places[0];
    m->Position2 = places[1];
    m->Position3 = places[2];
    // Each step picks the next mirror from the current target, so the round needs a known one to
    // start from: with the first texture set, the first step goes to the second.
    cam->target = m->Texturev1;
    m->step();
    EXPECT_EQ(cam->target, m->Texturev2);
    EXPECT_FLOAT_EQ(o->position().x, 2);
    m->step();
    EXPECT_EQ(cam->target, m->Texturev3);
    m->step();
    EXPECT_EQ(cam->target, m->Texturev1);
    EXPECT_FLOAT_EQ(o->position().x, 1);
    // With a target that is none of the three textures, step must not move the camera. The 9
    // matches no mirror's place, so any move would show.
    cam->target = engine::render::render_target("other", 8, 8);
    o->set_position({9, 0, 0});
    m->step();
    EXPECT_FLOAT_EQ(o->position().x, 9);
}

/// A keyboard car: a body on four wheels under CarControleScript, on flat ground.
struct KeyboardCar : test::GameWorld {
    game::CarControleScript* car = nullptr;
    KeyboardCar() {
        // The body and all four wheel references are set on the controller before the batch ends
        // and the first frame runs.
        w.begin_batch();
        content::kit::ground(w, "Ground", {0, 0, 0}, {400, 400},
                             engine::render::make_material({0.3f, 0.3f, 0.3f, 1}));
        engine::Object* o = w.create("KeyboardCar");
        o->set_position({0, 0.6f, 0});
        auto* body = o->add<engine::RigidBody>();
        body->mass = 1000;
        o->add<engine::BoxCollider>()->size = {1.7f, 0.6f, 4};
        car = o->add<game::CarControleScript>();
        car->rb = body;
        engine::Ref<engine::WheelCollider>* wheels[] = {&car->wheelFL, &car->wheelFR, &car->wheelRL,
                                                        &car->wheelRR};
        const engine::Vec3 at[] = {
            {-0.8f, -0.1f, 1.3f}, {0.8f, -0.1f, 1.3f}, {-0.8f, -0.1f, -1.3f}, {0.8f, -0.1f, -1.3f}};
        // Position i goes with reference i, so both lists must keep the order front left, front
        // right, rear left, rear right. Negative x is left and positive z is the front.
        for (int i = 0; i < 4; ++i) {
            engine::Object* m = w.create("wheel", o);
            m->set_local_position(at[i]);
            auto* wc = m->add<engine::WheelCollider>();
            wc->radius = 0.3f;
            *wheels[i] = wc;
        }
        w.end_batch();
        // The wheel mounts start 0.5 m up with wheels of 0.3 m radius, so the car gets 30 frames
        // to settle before a test touches it.
        frames(30);
    }
};

TEST(CarControleScript, NoMotorAtTopSpeedFullTorqueJustBelow) {
    KeyboardCar f;
    struct Case {
        // The limits themselves already cut the motor: 150 forwards and -50 in reverse give 0,
        // while one unit less gives the full 25 in the direction of the key.
        float figure, vertical, torque;
    } cases[] = {{150, 1, 0}, {149, 1, 25}, {-50, -1, 0}, {-49, -1, -25}};
    for (const Case& c : cases) {
        // No frame may run between this line and the call, because the controller works the figure
        // out anew from the turning wheels.
        f.car->currentSpeed = c.figure;
        EXPECT_FLOAT_EQ(f.car->motor_torque(c.vertical), c.torque) << c.figure;
    }
    f.car->currentSpeed = 0;
    // The handbrake flag cuts the torque even at standstill, so it has to be cleared again before
    // the car is driven below.
    f.car->braked = true;  // held at the last step
    EXPECT_FLOAT_EQ(f.car->motor_torque(1), 0);
    // Driven by the keys: W runs the rear wheels on, and the figure comes from their turn.
    f.car->braked = false;
    f.car->maxTorque = 400;  // enough to get the light test body rolling in a second
    f.w.input().press_key("W");
    f.seconds(1);
    EXPECT_GT(f.car->wheelRL->motor_torque, 0);
    EXPECT_GT(f.car->currentSpeed, 0);
    EXPECT_FLOAT_EQ(f.car->wheelRL->brake_torque, 0);
    f.w.input().release_key("W");
    f.frames(2);
    EXPECT_FLOAT_EQ(f.car->wheelRL->brake_torque, 30);  // engine braking
}

TEST(CarControleScript, HandbrakeHoldsSlowSlidesFastAndGivesTheGripBack) {
    KeyboardCar f;
    // Taken before the handbrake is touched, as the braking steps overwrite the stiffness on the
    // rear wheels.
    const float grip_f = f.car->myForwardFriction, grip_s = f.car->mySidewayFriction;
    struct Case {
        // At 0.5 the rear tyres keep a stiffness of 1 and hold the car; at 2 they drop to 0.04 and
        // 0.08 and let it slide. The switch lies somewhere between, and the test doesn't pin it
        // down.
        float speed;  // metres per second
        float forward, sideways;
    } cases[] = {{0.5f, 1, 1}, {2, 0.04f, 0.08f}};
    for (const Case& c : cases) {
        f.car->rb->set_velocity({0, 0, c.speed});
        f.w.input().press_key("Space");
        // Called directly so that the controller sees exactly the speed just set, with no physics
        // step in between to alter it.
        f.car->fixed_update();
        EXPECT_TRUE(f.car->braked);
        EXPECT_FLOAT_EQ(f.car->wheelRL->forward_friction.stiffness, c.forward) << c.speed;
        EXPECT_FLOAT_EQ(f.car->wheelRR->sideways_friction.stiffness, c.sideways) << c.speed;
        EXPECT_FLOAT_EQ(f.car->wheelFL->brake_torque, 100);
        EXPECT_FLOAT_EQ(f.car->wheelRL->motor_torque, 0);
        f.w.input().release_key("Space");
        // A single step after the release must restore the grip and free the front brake, which
        // also leaves the car ready for the next case.
        f.car->fixed_update();
        EXPECT_FLOAT_EQ(f.car->wheelRL->forward_friction.stiffness, grip_f);
        EXPECT_FLOAT_EQ(f.car->wheelRR->sideways_friction.stiffness, grip_s);
        EXPECT_FLOAT_EQ(f.car->wheelFL->brake_torque, 0);
    }
}

TEST(CarControleScriptAndroid2, ReleasedAcceleratorLeavesACreep) {
    KeyboardCar f;  // the ground; the touch car gets a body of its own
    engine::Object* o = f.w.create("TouchCar");
    auto* car = o->add<game::CarControleScriptAndroid2>();
    engine::Object* rl = f.w.create("rl", o);
    car->wheelRL = rl->add<engine::WheelCollider>();
    o->add<engine::RigidBody>();
    f.frames(1);
    car->accelenter();
    f.frames(1);
    // Pressed, the wheel gets 30 * 0.8 = 24.
    EXPECT_FLOAT_EQ(car->wheelRL->motor_torque, 30 * 0.8f);
    car->accelexit();
    f.frames(1);
    // Released, it keeps 7.2, which is 0.3 of the 24 above, so the car still creeps instead of
    // losing all drive.
    EXPECT_FLOAT_EQ(car->wheelRL->motor_torque, 7.2f);
}

}  // namespace
