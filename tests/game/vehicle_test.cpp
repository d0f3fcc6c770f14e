#include <gtest/gtest.h>

#include <limits>

#include "tests/game/fixture.h"

namespace {

TEST(Vehicle, SpeedFigureIsThreeTimesMetresPerSecondHalvesToEven) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    const std::pair<float, int> cases[] = {{1.5f, 4},         {2.5f, 8},         {0, 0},
                                           {-2.5f, 8},        {10, 30},          {0.1f, 0},
                                           {1e20f, kLargest}, {-1e20f, kLargest}};
    for (auto [v, figure] : cases) EXPECT_EQ(game::speed_figure(v), figure) << v;
}

TEST(Vehicle, BrakeTorqueGrowsWhileHeldAndDropsOnRelease) {
    test::CarFixture f;
    f.start_engine();
    f.car->brakeenter();
    f.frames(1);
    const float first = f.car->wheelFL->brake_torque;
    f.frames(60);
    EXPECT_FLOAT_EQ(f.car->wheelFL->brake_torque, first + 60 * 40);
    EXPECT_FLOAT_EQ(f.car->wheelRR->brake_torque, f.car->wheelFL->brake_torque);
    f.car->brakeexit();  // P: the automatic parking hold of 300
    f.frames(1);
    EXPECT_FLOAT_EQ(f.car->wheelFL->brake_torque, 300);
}

TEST(Vehicle, DriveCoefficientRampsToPointEightEightAfterTheClutch) {
    test::CarFixture f(1);
    f.start_engine();
    f.car->cluchienter();
    f.stick->shift_to(1);
    f.frames(2);  // the lever follows the stick into D
    f.car->cluchiexit();
    EXPECT_FLOAT_EQ(f.car->MotorCo, 0);
    f.car->accelenter();
    EXPECT_FLOAT_EQ(f.car->MotorInputTouch, 1);
    int steps = 0;
    while (f.car->MotorCo < 0.8f && steps < 20) {
        f.frames(1);
        ++steps;
    }
    EXPECT_EQ(steps, 11);
    EXPECT_FLOAT_EQ(f.car->MotorCo, 0.88f);
}

TEST(Vehicle, ManualGearBandsGateTheTorque) {
    test::CarFixture f(1);
    f.start_engine();
    f.car->rb->set_velocity({0, 0, 0});
    struct Case {
        int gear, speed;
        float before, after;  // wheel torque before the frame, expected after
    } cases[] = {
        {0, 5, 99, 0},   {1, 20, 0, 150}, {1, 21, 99, 0},  {2, 30, 0, 150}, {3, 19, 7, 7},
        {3, 20, 0, 150}, {3, 41, 99, 0},  {4, 29, 7, 7},   {4, 61, 99, 0},  {5, 49, 7, 7},
        {5, 50, 0, 150}, {5, 121, 99, 0}, {6, 0, 0, -150},
    };
    for (const auto& c : cases) {
        f.stick->GearNum = c.gear;
        f.frames(1);  // the lever follows the stick first
        f.car->MotorInputTouch = c.gear == 6 ? -1.0f : 1.0f;
        f.car->MotorCo = 1;
        f.car->maxTorque = 150;
        for (auto* w : f.car->wheels()) w->motor_torque = c.before;
        // Hold the body at the speed the case asks for (the figure is v × 3).
        f.car->rb->set_velocity({0, 0, c.speed / 3.0f});
        f.car->update();
        EXPECT_FLOAT_EQ(f.car->wheelFL->motor_torque, c.after)
            << "gear " << c.gear << " at " << c.speed;
    }
}

TEST(Vehicle, StickGateNeedsNeutralBetweenNeighbours) {
    using J = game::virtualjoystick;
    struct Case {
        float x, y;
        int from, to;
    } cases[] = {
        {0, 0.1f, 3, 0},                        // the neutral band
        {0, 0.8f, 1, 1},                        // 1 → 3 along the top row is barred
        {0, 0.8f, 0, 3},      {0, 0.8f, 2, 3},  // 2 is not excluded for 3
        {0, -0.8f, 6, 6},     {0, -0.8f, 0, 4},     {0.9f, 0.8f, 3, 3},  {0.9f, 0.8f, 0, 5},
        {0.9f, -0.8f, 4, 4},  {0.9f, -0.8f, 0, 6},  {-0.9f, 0.8f, 5, 5}, {-0.9f, 0.8f, 0, 1},
        {-0.9f, -0.8f, 6, 6}, {-0.9f, -0.8f, 0, 2}, {0.5f, 0.8f, 0, 0},  // between columns: kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(J::choose_slot(c.x, c.y, c.from), c.to)
            << c.x << "," << c.y << " from " << c.from;
}

TEST(Vehicle, StickReleaseWritesTheLeverPosition) {
    test::CarFixture f(1);
    const std::pair<int, int> cases[] = {{0, 2}, {1, 3}, {4, 3}, {6, 1}};
    for (auto [slot, lever] : cases) {
        f.stick->shift_to(slot);
        EXPECT_EQ(f.stick->GearNum, slot);
        EXPECT_EQ(f.g->lever(), lever) << slot;
    }
}

TEST(Vehicle, WheelDeadZoneClampAndReturn) {
    test::CarFixture f;
    auto& w = *f.wheel;
    const engine::Vec2 c = w.centerPoint;
    w.PressEvent(c + engine::Vec2(0, 100));
    w.DragEvent(c + engine::Vec2(100, 0));  // a quarter turn clockwise
    EXPECT_NEAR(w.wheelAngle, 90, 1e-3);
    w.DragEvent(c + engine::Vec2(5, -10));  // inside the dead zone: angle kept, start moved
    EXPECT_NEAR(w.wheelAngle, 90, 1e-3);
    EXPECT_NEAR(w.wheelPrevAngle, game::angle_from_up(c, c + engine::Vec2(5, -10)), 1e-3);
    for (int i = 0; i < 3; ++i) {  // keep circling: clamped at the limit
        w.DragEvent(c + engine::Vec2(0, -100));
        w.DragEvent(c + engine::Vec2(-100, 0));
        w.DragEvent(c + engine::Vec2(0, 100));
        w.DragEvent(c + engine::Vec2(100, 0));
    }
    EXPECT_FLOAT_EQ(w.wheelAngle, w.maximumSteeringAngle);
    w.ReleaseEvent(c + engine::Vec2(100, 0));
    EXPECT_FALSE(w.wheelBeingHeld);
    w.wheelAngle = 30;
    w.wheelReleasedSpeed = 350;
    f.car->imt3 = nullptr;  // keep the car from writing the return speed
    f.w.frame(0.1);
    EXPECT_EQ(w.wheelAngle, 0);  // the step of 35 passes 30: snapped to 0
    w.CarControlChk = true;      // tilt: flat phone gives three times the offset
    w.centreAngleOffset = 5;
    f.w.input().set_acceleration({0, 0, -1});
    f.frames(1);
    EXPECT_FLOAT_EQ(w.wheelAngle, 15);
}

TEST(Vehicle, SignalCancelsItselfAfterATurn) {
    test::CarFixture f;
    f.start_engine();
    f.g->allowlightSW();
    f.wheel->wheelAngle = 120;  // 6.5° of steer
    f.wheel->wheelBeingHeld = true;
    f.frames(2);
    EXPECT_EQ(f.car->wheelAngleChk, 1);
    f.wheel->wheelAngle = 0;
    f.frames(2);
    EXPECT_EQ(f.g->arrowlight1, 1);  // 0.3 s later
    f.seconds(0.35);
    EXPECT_EQ(f.g->arrowlight1, 0);
    EXPECT_EQ(f.g->arrowLChk, 1);
    f.seconds(5.1);
    EXPECT_EQ(f.g->arrowLChk, 0);
}

TEST(Vehicle, BadCarNumberReadsAsCarZero) {
    test::CarFixture f(57);
    EXPECT_EQ(f.car->SaveData, 0);
    EXPECT_FLOAT_EQ(f.car->maxTorque, 150);
    bool logged = false;
    for (auto& e : f.w.log().recent())
        logged |= e.text.find("\"carnum\" = 57") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace

namespace {

TEST(Vehicle, EachCarShowsItsOwnRearLights) {
    using Look = game::CarLooks::Look;
    test::CarFixture bus(2);  // a material given the braking and reversing textures
    auto& car = *bus.looks;
    car.CarMaterial_2 = engine::render::make_material({1, 1, 1, 1});
    car.BusbrakeLig = engine::render::solid_texture("brake", 1, 1, {1, 0, 0, 1});
    car.BusreverseLig = engine::render::solid_texture("reverse", 1, 1, {1, 1, 1, 1});
    car.set_lights(bus.car->car(), Look::Brake);
    EXPECT_EQ(car.CarMaterial_2->texture(), car.BusbrakeLig);
    car.set_lights(bus.car->car(), Look::Reverse);
    EXPECT_EQ(car.CarMaterial_2->texture(), car.BusreverseLig);
    EXPECT_NE(car.CarMaterial_0->texture(), car.AccentreverseLig);  // not the saloon's

    test::CarFixture tourer(10);  // lamp objects shown while braking or reversing
    auto& gt = *tourer.looks;
    gt.CarMaterial_10L = tourer.w.create("lampL");
    gt.CarMaterial_10R = tourer.w.create("lampR");
    gt.CarMaterial_10L->set_active(false);
    gt.CarMaterial_10R->set_active(false);
    gt.set_lights(tourer.car->car(), Look::Brake);
    EXPECT_TRUE(gt.CarMaterial_10L->active_self());
    EXPECT_TRUE(gt.CarMaterial_10R->active_self());
    gt.set_lights(tourer.car->car(), Look::Idle);
    EXPECT_FALSE(gt.CarMaterial_10L->active_self());
}

}  // namespace

// The examined car of the road test keeps its distance: a car tagged "AI" within the sensor's
// reach ahead while it drives on without the brake disqualifies; a wall ahead does not.
TEST(Vehicle, FollowingTooCloseToTrafficDisqualifies) {
    for (const char* tag : {"AI", "Untagged"}) {
        test::CarFixture f;
        engine::Object* ahead =
            content::kit::solid_box(f.w, nullptr, "CarAhead", {0, 0.8f, 9}, {1.8f, 1.5f, 4}, 0,
                                    engine::render::make_material({0.8f, 0.8f, 0.8f, 1}));
        ahead->set_tag(tag);
        f.car->TagVar = 1;
        f.start_engine();
        f.shift(game::kLeverD);
        f.car->accelenter();  // moving off, no brake
        f.seconds(1);
        f.car->accelexit();
        ASSERT_GT(f.car->currentSpeed, 1) << tag;
        const bool raised =
            f.g->gamjumtxt && f.g->gamjumtxt->text.find("安全距离") != std::string::npos;
        EXPECT_EQ(raised, std::string_view(tag) == "AI") << tag;
    }
}
