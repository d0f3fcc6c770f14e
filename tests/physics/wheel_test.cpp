// The suspended wheel on a 1,500 kg car with wheels of radius 0.35 m: what a driver would
// notice, within the ranges a real car of that size shows.
#include <cmath>
#include <functional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::angle_axis;
using engine::kForward;
using engine::kRight;
using engine::kUp;
using engine::WheelHit;

using WheelTest = PhysicsTest;

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST_F(WheelTest, BrakesHoldTheCarOnATenPercentSlope) {
    const float pitch = glm::degrees(std::atan(0.1f));
    const Quat slope = angle_axis(-pitch, kRight);  // rises towards +Z
    ground(slope);
    // The car faces up the slope and then down it. The heading also sets the place: 180 * 0.2 = 36
    // m along the slope, away from where the first car stood.
    for (float heading : {0.0f, 180.0f}) {
        SCOPED_TRACE(heading);
        Car c = car(slope * Vec3(0, 0.02f, heading * 0.2f), slope * angle_axis(heading, kUp));
        // The slope pulls with about 1500 * 9.81 * 0.0995 = 1,460 N, while 300 N m on each of four
        // wheels of radius 0.35 m can hold about 3,430 N.
        c.brake(300);
        run(1);
        const Vec3 settled = c.root->position();
        run(10);
        EXPECT_LT(glm::length(c.root->position() - settled), 0.02f);
        EXPECT_LT(c.speed(), 0.01f);
        c.root->destroy();
        run(kStep);
    }
}

TEST_F(WheelTest, FullTorquePullsAwayToCitySpeedInTwoToEightSeconds) {
    ground();
    Car c = car();
    run(0.5f);
    // Four wheels at 150 N m over a 0.35 m radius push with about 1,710 N, or 1.14 m/s² on 1,500
    // kg, which gives 6.7 m/s in roughly 5.9 s before losses.
    c.motor(150);
    float t = 0;
    while (c.forward_speed() < 6.7f && t < 20) {
        run(kStep);
        t += kStep;
    }
    EXPECT_GE(t, 2.0f);
    EXPECT_LE(t, 8.0f);
}

TEST_F(WheelTest, CreepTorqueRollsTheCarSlowly) {
    ground();
    Car c = car();
    run(0.5f);
    // A push of 4 * 16 / 0.35 = 183 N gives about 0.12 m/s², so some 1.2 m/s after ten seconds
    // before losses.
    c.motor(16);
    run(10);
    EXPECT_GT(c.forward_speed(), 0.2f);
    EXPECT_LT(c.forward_speed(), 3.0f);
}

TEST_F(WheelTest, SteeringAtWalkingPaceTurnsOnACityCircle) {
    ground();
    Car c = car();
    // With 2.6 m between the axles, the turning radius is about 2.6 / tan(10.9°) = 13.5 m, near
    // the middle of the accepted range.
    c.steer(10.9f);
    double radius_sum = 0;
    int samples = 0;
    for (int i = 0; i < 1000; ++i) {
        // Feedback holds the speed near 3 m/s: full torque up to 2.625 m/s, where 400 * 0.375 =
        // 150, then less, and negative above 3.
        c.motor(std::clamp(400 * (3 - c.forward_speed()), -150.0f, 150.0f));
        run(kStep);
        // The first ten seconds are left out so that the average covers steady circling. The
        // radius is speed over yaw rate.
        if (i >= 500) {
            radius_sum += c.speed() / std::abs(c.body->angular_velocity().y);
            ++samples;
        }
    }
    const double radius = radius_sum / samples;
    EXPECT_NEAR(c.speed(), 3, 0.3);
    EXPECT_GE(radius, 8);
    EXPECT_LE(radius, 20);
    EXPECT_GT(c.body->angular_velocity().y, 0) << "a positive steer angle turns right";
}

TEST_F(WheelTest, HardBrakingFromFifteenStopsWithinTwelveToThirtyMetresOnLockedWheels) {
    ground();
    Car c = car();
    run(0.5f);
    c.body->set_velocity(c.root->forward() * 15.0f);
    run(0.5f);  // the wheels spin up to the road
    ASSERT_GT(c.forward_speed(), 14);
    const Vec3 start = c.root->position();
    // Each wheel carries about 3,680 N, so even a friction coefficient of 1 could turn it against
    // only about 1,290 N m. This torque is far above that and locks the wheels.
    c.brake(5000);
    float largest_slip = 0;
    for (int i = 0; i < 500 && c.speed() > 0.05f; ++i) {
        run(kStep);
        for (auto* w : c.wheels) {
            WheelHit hit;
            if (w->get_ground_hit(hit))
                largest_slip = std::max(
                    {largest_slip, std::abs(hit.forward_slip), std::abs(hit.sideways_slip)});
        }
    }
    const float distance = glm::length(c.root->position() - start);
    EXPECT_LT(c.speed(), 0.05f);
    // By v² / 2d from 15 m/s, stopping in 12 m means an average braking of 9.4 m/s², and 30 m
    // means 3.75 m/s².
    EXPECT_GE(distance, 12);
    EXPECT_LE(distance, 30);
    EXPECT_GT(largest_slip, 0.2f);
}

TEST_F(WheelTest, RpmIsPositiveRollingForwardAndNegativeBackward) {
    ground();
    for (float torque : {150.0f, -150.0f}) {
        SCOPED_TRACE(torque);
        // The torque doubles as the x position. The first car is not removed, so the two stand 300
        // m apart, both within the ground's 200 m reach.
        Car c = car(Vec3(torque, 0, 0));
        run(0.5f);
        c.motor(torque);
        run(2);
        EXPECT_GT(c.forward_speed() * torque, 0);
        for (auto* w : c.wheels) EXPECT_GT(w->rpm() * torque, 0);
        // Rolling without slip: rim speed and ground speed agree.
        const float rim = c.wheels[2]->rpm() * glm::two_pi<float>() / 60 * 0.35f;
        EXPECT_NEAR(rim, c.forward_speed(), 0.1f * std::abs(c.forward_speed()));
    }
}

TEST_F(WheelTest, ACarLeftAloneSettlesWithoutJitter) {
    ground();
    Car c = car(Vec3(0, 0.1f, 0));
    run(10);
    EXPECT_LT(c.speed(), 0.01f);
    EXPECT_LT(glm::length(c.body->angular_velocity()), 0.01f);
    EXPECT_TRUE(finite(c.root->position()));
    for (auto* w : c.wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->get_ground_hit(hit));
        EXPECT_TRUE(std::isfinite(w->rpm()));
        EXPECT_TRUE(finite(hit.point) && std::isfinite(hit.force));
        // The spring carries the weight at its target point: half way down the travel.
        Vec3 centre;
        Quat turn;
        w->world_pose(centre, turn);
        EXPECT_NEAR(centre.y, 0.35f, 0.02f);
        // The centre of mass, 0.1 m ahead of the middle, puts about 8 % more than a quarter of the
        // weight on each front wheel and as much less on each rear one; the 15 % margin allows for
        // that.
        EXPECT_NEAR(hit.force, 1500 * 9.81f / 4, 1500 * 9.81f / 4 * 0.15f);
        EXPECT_EQ(hit.collider, world.find("Ground"));
    }
}

// A car left standing falls asleep after a few seconds (it then stands exactly still); the
// driver's controls, a push and the ground moving away wake it at once.
TEST_F(WheelTest, ACarAsleepWakesForItsControls) {
    const float pitch = glm::degrees(std::atan(0.1f));
    const Quat slope = angle_axis(-pitch, kRight);  // rises towards +Z
    struct Case {
        const char* name;
        std::function<void(Car&)> act;
    };
    const Case cases[] = {
        {"motor", [](Car& c) { c.motor(1000); }},
        {"brake off", [](Car& c) { c.brake(0); }},
        {"push", [](Car& c) { c.body->set_velocity(c.root->forward() * 2.0f); }},
        {"ground gone", [this](Car&) { world.find("Ground")->set_active(false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Object* g = ground(slope);
        Car c = car(slope * Vec3(0, 0.02f, 0), slope);
        // The brake stays on unless a case releases it, so the motor has to beat it, while letting
        // go leaves the slope to move the car.
        c.brake(300);
        run(5);
        const Vec3 asleep = c.root->position();
        run(1);
        // Exact equality is meant: a body that only creeps would pass a tolerance, but not this.
        EXPECT_EQ(c.root->position(), asleep);
        EXPECT_EQ(c.speed(), 0.0f);
        k.act(c);
        run(1);
        EXPECT_GT(glm::length(c.root->position() - asleep), 0.05f);
        c.root->destroy();
        // Each case builds its own ground and the last one finds it by name, so one left over
        // could be taken for the new one.
        g->destroy();
        run(kStep);
    }
}

TEST_F(WheelTest, SprungMassesFollowTheCentreOfMass) {
    ground();
    Car c = car();
    run(kStep);
    float total = 0;
    for (auto* w : c.wheels) total += w->sprung_mass();
    EXPECT_NEAR(total, 1500, 1);
    // The centre sits 0.1 m ahead of the middle: the front wheels carry more.
    EXPECT_GT(c.wheels[0]->sprung_mass(), c.wheels[2]->sprung_mass());
    // By the lever rule the front pair carries 1.4 / 2.6 of 1,500 kg, about 404 kg a wheel,
    // against 346 kg at the rear. Left and right match because the centre has no sideways offset.
    EXPECT_NEAR(c.wheels[0]->sprung_mass(), c.wheels[1]->sprung_mass(), 1);
}

TEST_F(WheelTest, LoweringStiffnessAloneMakesTheRearSlide) {
    ground();
    Car c = car();
    run(0.5f);
    c.body->set_velocity(c.root->forward() * 10.0f);
    run(0.5f);
    c.steer(20);
    for (int i : {2, 3}) {
        auto& curve = c.wheels[i]->sideways_friction;
        // This is a copy, while `curve` refers to the wheel's live settings, so the checks after
        // the change compare old with new.
        const auto before = curve;
        curve.stiffness = 0.08f;
        EXPECT_EQ(curve.extremum_slip, before.extremum_slip);
        EXPECT_EQ(curve.asymptote_value, before.asymptote_value);
    }
    float rear_slip = 0;
    for (int i = 0; i < 50; ++i) {
        run(kStep);
        WheelHit hit;
        if (c.wheels[2]->get_ground_hit(hit))
            rear_slip = std::max(rear_slip, std::abs(hit.sideways_slip));
    }
    EXPECT_GT(rear_slip, 0.2f);
}

TEST_F(WheelTest, AWheelInTheAirHasNoGroundHit) {
    ground();
    Car c = car(Vec3(0, 5, 0));
    // Without gravity the car stays 5 m up, so the hub height below can be worked out: 5 + 0.5 at
    // the top of the travel, less the full suspension distance because nothing loads the wheel.
    c.body->use_gravity = false;
    c.motor(50);
    run(1);
    WheelHit hit;
    EXPECT_FALSE(c.wheels[0]->get_ground_hit(hit));
    EXPECT_FALSE(c.wheels[0]->is_grounded());
    EXPECT_GT(c.wheels[0]->rpm(), 0) << "the motor spins a free wheel";
    Vec3 centre;
    Quat turn;
    c.wheels[0]->world_pose(centre, turn);
    EXPECT_NEAR(centre.y, 5.5f - c.wheels[0]->suspension_distance, 1e-3f);
}

TEST_F(WheelTest, BadInputIsRefusedAndTheLastSoundValueKept) {
    using engine::WheelCollider;
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case {
        const char* what;
        float WheelCollider::*field;
        float bad;
    };
    const Case cases[] = {
        {"NaN motor torque", &WheelCollider::motor_torque, nan},
        {"infinite motor torque", &WheelCollider::motor_torque, -inf},
        {"infinite brake torque", &WheelCollider::brake_torque, inf},
        {"negative brake torque", &WheelCollider::brake_torque, -5},
        {"NaN steer angle", &WheelCollider::steer_angle, nan},
        {"zero radius", &WheelCollider::radius, 0},
        {"negative mass", &WheelCollider::mass, -1},
        {"infinite spring", &WheelCollider::spring, inf},
        {"target beyond the travel", &WheelCollider::target_position, 2},
    };
    ground();
    Car c = car();
    c.motor(100);
    run(1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The last sound value is read from the wheel, not listed in the table: 100 for the motor
        // torque, the untouched settings for the other fields.
        const float kept = c.wheels[0]->*k.field;
        const size_t complaints = errors().size();
        for (auto* w : c.wheels) w->*k.field = k.bad;
        // A plain assignment cannot refuse anything. The value is checked and put back during a
        // step, so one has to run before the comparison.
        run(kStep);
        EXPECT_EQ(c.wheels[0]->*k.field, kept);
        EXPECT_GT(errors().size(), complaints);
        run(1);  // a field refused again within a second is not logged again
    }
    for (auto* w : c.wheels) w->forward_friction.stiffness = nan;
    // This value is finite, so a check against NaN and infinity alone would let it through.
    for (auto* w : c.wheels) w->sideways_friction.asymptote_slip = 0.01f;
    run(kStep);
    EXPECT_EQ(c.wheels[0]->forward_friction.stiffness, 1);
    EXPECT_EQ(c.wheels[0]->sideways_friction.asymptote_slip, 0.5f);
    run(1);
    EXPECT_GT(c.forward_speed(), 1) << "still driving on the sound values";
    EXPECT_TRUE(finite(c.root->position()) && std::isfinite(c.wheels[0]->rpm()));
}

TEST_F(WheelTest, FieldsAreReachableByTheirNames) {
    ground();
    Car c = car();
    c.motor(100);
    run(1);
    engine::WheelCollider& w = *c.wheels[0];
    const engine::TypeInfo& type = w.type();
    EXPECT_EQ(type.name, "WheelCollider");
    auto* rpm = type.field("rpm");
    ASSERT_NE(rpm, nullptr);
    EXPECT_EQ(std::get<float>(rpm->get(w)), w.rpm());
    auto* grip = type.field("forward_friction");
    ASSERT_NE(grip, nullptr);
    // The curve comes out as a list of five numbers. `list` refers into `v`, so changing one entry
    // and passing `v` back sets the stiffness and keeps the other four.
    engine::Value v = grip->get(w);
    auto& list = std::get<engine::ValueList>(v);
    ASSERT_EQ(list.size(), 5u);
    list[4] = 0.04f;  // stiffness alone
    ASSERT_TRUE(grip->set(w, v));
    EXPECT_EQ(w.forward_friction.stiffness, 0.04f);
    EXPECT_EQ(w.forward_friction.extremum_slip, 0.4f);
    // Unlike a plain assignment, set() answers at once: it returns false for a list of the wrong
    // length and for NaN.
    EXPECT_FALSE(grip->set(w, engine::Value(engine::ValueList{1.0f, 2.0f})));
    EXPECT_FALSE(type.field("motor_torque")->set(w, engine::Value(std::nanf(""))));
    run(kStep);
    EXPECT_EQ(w.motor_torque, 100) << "a NaN set by name is refused";
}

}  // namespace
}  // namespace physics_test
