#include <gtest/gtest.h>

#include <optional>

#include "game/vehicle/drivetrain.h"

namespace {

using game::Drivetrain;

TEST(Drivetrain, AnAutomaticCarDrivesAtEverySpeed) {
    const Drivetrain drive(game::car_spec(3));
    for (int speed : {0, 50, 400}) EXPECT_EQ(drive.motor_torque(200, 1, 0.8f, 0, speed), 160.0f);
    EXPECT_EQ(drive.motor_torque(200, -1, 0.5f, 0, 10), -100.0f);
}

TEST(Drivetrain, AManualCarDrivesOnlyInsideItsGearsWindow) {
    const Drivetrain drive(game::car_spec(2));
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
    EXPECT_FLOAT_EQ(Drivetrain::build_up(0.8f, -1, true), 0.8f);
    EXPECT_FLOAT_EQ(Drivetrain::build_up(0, 0.1f, true), 0.8f);
    EXPECT_FLOAT_EQ(Drivetrain::build_up(0, 0.1f, false), 0);
    EXPECT_FLOAT_EQ(Drivetrain::brake_torque(100, true, 300), 140);
    EXPECT_FLOAT_EQ(Drivetrain::brake_torque(100, false, 300), 300);
}

}  // namespace
