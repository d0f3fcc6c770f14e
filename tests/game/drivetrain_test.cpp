/*
 * Checks the drivetrain's arithmetic on its own, then uses it to drive a simulated car with no
 * player or cockpit. The first tests call the torque and pedal functions with plain numbers. The
 * last one repeats the full chain each frame: steer, build up the drive coefficient, turn the
 * speed into a figure, work out the torque and apply it to the wheels.
 */
#include <gtest/gtest.h>

#include <optional>

#include "content/kit/scenery.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "game/vehicle/drivetrain.h"
#include "tests/game/game_world.h"

namespace {

using game::Drivetrain;

// The torque is the base figure times demand times coefficient, here 200 * 1 * 0.8 = 160. Gear 0
// does not hold an automatic back, and a negative demand gives a negative torque.
TEST(Drivetrain, AnAutomaticCarDrivesAtEverySpeed) {
    const Drivetrain drive(game::car_info(3));
    for (int speed : {0, 50, 400}) EXPECT_EQ(drive.motor_torque(200, 1, 0.8f, 0, speed), 160.0f);
    EXPECT_EQ(drive.motor_torque(200, -1, 0.5f, 0, 10), -100.0f);
}

// An empty result differs from a zero one. Below its window a gear gives no figure at all, as gear
// 3 does at 19; above it the torque is 0, as for gear 1 at 21. Gear 6 still pulls at 500, neutral
// gives 0, and gears outside 0 to 6 give nothing.
TEST(Drivetrain, AManualCarDrivesOnlyInsideItsGearsWindow) {
    const Drivetrain drive(game::car_info(2));
    const std::optional<float> none;
    struct Case {
        int gear, speed;
        std::optional<float> torque;
    } cases[] = {
        {0, 0, 0},     {1, 20, 100}, {1, 21, 0},    {3, 19, none}, {3, 20, 100},
        {5, 49, none}, {5, 121, 0},  {6, 500, 100}, {7, 10, none}, {-1, 10, none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drive.motor_torque(200, 1, 0.5f, c.gear, c.speed), c.torque)
            << "gear " << c.gear << " speed " << c.speed;
}

TEST(Drivetrain, TheDriveBuildsUpAndTheBrakeGrowsWhileHeld) {
    EXPECT_FLOAT_EQ(Drivetrain::build_up(0, 1, false), 0.08f);
    // A coefficient already at 0.8 stays there, even when the demand is negative.
    EXPECT_FLOAT_EQ(Drivetrain::build_up(0.8f, -1, true), 0.8f);
    EXPECT_FLOAT_EQ(Drivetrain::build_up(0, 0.1f, true), 0.8f);
    EXPECT_FLOAT_EQ(Drivetrain::build_up(0, 0.1f, false), 0);
    // While held, the brake grows from its current 100 to 140; when not held, the result is the
    // 300 passed in, whatever the current value was.
    EXPECT_FLOAT_EQ(Drivetrain::brake_torque(100, true, 300), 140);
    EXPECT_FLOAT_EQ(Drivetrain::brake_torque(100, false, 300), 300);
}

// A traffic car: a body on four wheels sized from its row, no controller, no cockpit.
struct BareCar : test::GameWorld {
    engine::RigidBody* body = nullptr;
    std::vector<engine::WheelCollider*> wheels;
    explicit BareCar(const game::CarInfo& car) {
        w.begin_batch();
        content::kit::ground(w, "Ground", {0, 0, 0}, {400, 400},
                             engine::render::make_material({0.3f, 0.3f, 0.3f, 1}));
        engine::Object* o = w.create("Traffic");
        o->set_position({0, 0.05f, 0});
        body = o->add<engine::RigidBody>();
        body->mass = car.mass_kg;
        auto* shell = o->add<engine::BoxCollider>();
        shell->center = {0, 0.7f, 0};
        shell->size = {car.track_m, 0.9f, car.wheelbase_m + 1};
        // Left side first and rear before front, so the wheels are stored as rear-left,
        // front-left, rear-right, front-right. The indices in corners() depend on this nesting.
        for (float x : {-car.track_m / 2, car.track_m / 2})
            for (float z : {-car.wheelbase_m / 2, car.wheelbase_m / 2}) {
                engine::Object* at = w.create("Wheel", o);
                at->set_local_position({x, car.wheel_radius_m + car.suspension.travel_m * 0.6f, z});
                auto* wc = at->add<engine::WheelCollider>();
                wc->radius = car.wheel_radius_m;
                wc->suspension_distance = car.suspension.travel_m;
                wc->spring = car.suspension.spring_n_per_m;
                wc->damper = car.suspension.damper_ns_per_m;
                wc->mass = 20;
                wheels.push_back(wc);
            }
        w.end_batch();
        // Gives the body time to settle on its springs before a test measures anything.
        frames(30);
    }
    float speed() const { return glm::length(body->velocity()); }
    /// Front-left, front-right, rear-left, rear-right of the wheels made above.
    game::CarWheels corners() const { return {wheels[1], wheels[3], wheels[0], wheels[2]}; }
};

TEST(Drivetrain, DrivesATrafficCarWithNoPlayer) {
    const game::CarInfo& saloon = game::car_info(0);
    BareCar f(saloon);
    const game::Drivetrain drive(saloon);
    // Lives outside the lambda, so the drive built up in one run carries over into the next.
    float coefficient = 0;
    auto run = [&](float demand, bool brake, double seconds, float steer = 0) {
        // Counts frames at 60 to the second: 1.5 s makes 90 passes.
        for (int i = 0; i < seconds * 60; ++i) {
            game::Drivetrain::steer(f.corners(), steer);
            // Has to come before motor_torque, which uses the coefficient of this same frame.
            coefficient = game::Drivetrain::build_up(coefficient, demand, true);
            const int figure = game::speed_figure(f.speed());
            game::Drivetrain::apply(
                f.wheels,
                drive.motor_torque(saloon.drive_torque_nm, demand, coefficient, 0, figure), brake,
                0);
            f.frames(1);
        }
    };
    run(1, false, 3);
    const float driven = f.speed();
    EXPECT_GT(f.body->object().position().z, 3.0f);  // forward, along +z
    EXPECT_GT(driven, 2.0f);
    EXPECT_LT(std::fabs(f.body->object().position().x), 0.05f);  // straight on
    run(1, false, 1.5, 10);                                      // a turn to the right
    EXPECT_GT(f.body->object().position().x, 0.3f);
    // No demand with the brake on, so the torque is zero and the brake alone has to stop the car
    // within 4 s.
    run(0, true, 4);
    EXPECT_LT(f.speed(), 0.2f);
    EXPECT_LT(f.speed(), driven);
}

}  // namespace
