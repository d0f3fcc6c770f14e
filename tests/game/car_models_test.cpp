// The vehicles and interiors made as model files: what the game takes from them, what it
// does without them, and the needles they carry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "content/car/car_bodies.h"
#include "engine/render/mesh_renderer.h"
#include "game/cockpit/cockpit_pause.h"
#include "game/vehicle/car_extras.h"
#include "game/vehicle/car_paint.h"
#include "game/vehicle/steering_wheel.h"
#include "tests/game/fixture.h"

namespace {

using engine::Object;

/// A node only the model of car 0 has (the lofted body has no indicators of their own).
constexpr const char* kModelOnly = "lamps/indicators";

engine::Color paint_of(Object* body) {
    return body->find_child("body")->get<engine::render::MeshRenderer>()->material(0)->color();
}

TEST(CarModels, CarZeroIsItsModelAndTakesThePaint) {
    test::CarFixture f(0, {{"carcolnum", 3}});
    Object* body = f.car->carnum[0].get();
    ASSERT_NE(body->find_child(kModelOnly), nullptr);
    EXPECT_EQ(paint_of(body), game::kPaintSwatches[3]);
    // The garage's and the parked cars' vehicle 0 is the model too, on the model's wheels.
    engine::World w;
    Object* shown = content::build_vehicle_model(w, 0, nullptr);
    EXPECT_NE(shown->find_child(kModelOnly), nullptr);
    ASSERT_NE(shown->find_child("Wheels"), nullptr);
    EXPECT_EQ(shown->find_child("Wheels")->children().size(), 4u);
    EXPECT_NE(shown->find_child("Wheels")->children()[0]->find_child("rim"), nullptr);
}

TEST(CarModels, AModelThatCannotBeUsedLeavesOneLineAndTheBodyBuiltInCode) {
    engine::World w;
    int warnings = 0;
    w.log().add_sink([&](const engine::LogEvent& e) { warnings += e.kind == "warning"; });
    struct Case {
        const char* path;
        const char* required;
    } cases[] = {{"models/no_such_car.glb", "body"}, {"models/car0.glb", "no_such_part"}};
    for (const Case& c : cases) {
        warnings = 0;
        Object* holder = w.create("holder");
        EXPECT_FALSE(content::load_model_parts(w, c.path, holder, c.required)) << c.path;
        EXPECT_EQ(warnings, 1) << c.path;
        EXPECT_EQ(holder->find_child("body"), nullptr) << c.path;
    }
    // With no files in the asset folder, car 0 is lofted as before: one line for its body's
    // file, one for its wheels'.
    const auto empty = std::filesystem::temp_directory_path() / "jiakao_no_models";
    std::filesystem::create_directories(empty);
    setenv("JIAKAO_ASSETS", empty.c_str(), 1);
    warnings = 0;
    Object* lofted = content::build_vehicle_model(w, 0, nullptr);
    // And every interior is built in code, its needles where the model has them.
    test::CarFixture built(10);
    unsetenv("JIAKAO_ASSETS");
    for (game::ObjField interior :
         {&game::GearSwich::InsideView, &game::GearSwich::InsideViewSuperCar,
          &game::GearSwich::InsideViewK9, &game::GearSwich::InsideViewFerrari,
          &game::GearSwich::InsideViewBugatti}) {
        Object* o = (built.g->*interior).get();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->find_child("steering_wheel"), nullptr) << o->name();
        EXPECT_NE(o->find_child("speedometer/speedometer_frame/speedometer_needle"), nullptr)
            << o->name();
    }
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(lofted->find_child(kModelOnly), nullptr);
    ASSERT_NE(lofted->find_child("body"), nullptr);
    EXPECT_NE(lofted->find_child("body")->get<engine::render::MeshRenderer>(), nullptr);
}

TEST(RevCounter, RevolutionsFollowTheSpeedThroughTheGears) {
    const game::CarInfo& car = game::car_info(0);
    struct Case {
        float metres_per_second;
        bool running;
        float lo, hi;  ///< revolutions per minute
    } cases[] = {
        {0, false, 0, 0},                                     // the engine off
        {0, true, car.engine.idle_rpm, car.engine.idle_rpm},  // idling
        {5, true, 1500, car.engine.peak_torque_rpm},          // first gear
        {13.9f, true, 2500, 3500},                            // 50 km/h in second
        {90, true, car.engine.redline_rpm, car.engine.redline_rpm},
    };
    for (const Case& c : cases) {
        const float rpm = game::RevCounter::engine_rpm(car, c.metres_per_second, c.running);
        EXPECT_GE(rpm, c.lo) << c.metres_per_second;
        EXPECT_LE(rpm, c.hi) << c.metres_per_second;
    }
    EXPECT_FLOAT_EQ(game::RevCounter::angle_for(0), 44);
    EXPECT_FLOAT_EQ(game::RevCounter::angle_for(4000), 44 - 135);
    EXPECT_FLOAT_EQ(game::RevCounter::angle_for(20000), 44 - 270);
}

/// Every interior, by a car that shows it: each is its model, its needles turn with speed and
/// revolutions, and its steering wheel with the car's.
TEST(CarModels, EachInteriorIsItsModelWithTurningNeedlesAndWheel) {
    struct Case {
        int car;
        game::ObjField interior;
    } cases[] = {{0, &game::GearSwich::InsideView},
                 {5, &game::GearSwich::InsideViewSuperCar},
                 {9, &game::GearSwich::InsideViewK9},
                 {10, &game::GearSwich::InsideViewFerrari},
                 {3, &game::GearSwich::InsideViewBugatti}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        test::CarFixture f(c.car);
        Object* interior = (f.g->*c.interior).get();
        Object* wheel = interior->find_child("steering_wheel");  // the model's, not the built
        ASSERT_NE(wheel, nullptr);
        // A direction in the interior's frame: x right, y up as the driver sees.
        auto seen = [&](Object* o, engine::Vec3 axis) {
            return glm::normalize(glm::inverse(interior->rotation()) * (o->rotation() * axis));
        };
        auto pointing = [&](const char* gauge) {
            const std::string n = gauge;
            return seen(interior->find_child(n + "/" + n + "_frame/" + n + "_needle"),
                        engine::kForward);
        };
        // The wheel held half a turn to the right while the interior is hidden: it stays.
        const engine::Vec3 straight = seen(wheel, engine::kUp);
        f.wheel->wheelBeingHeld = true;
        f.wheel->wheelAngle = 90;
        f.frames(1);
        EXPECT_NEAR(glm::length(seen(wheel, engine::kUp) - straight), 0, 1e-4f);
        // In the driver's seat, at rest, both needles point at their scales' start, down and
        // left; the wheel's top (straight: up, leaning towards the driver) now to the right.
        for (int i = 0; i < 3; ++i) f.g->SWCamera();
        f.frames(1);
        ASSERT_TRUE(interior->active_in_hierarchy());
        EXPECT_NEAR(straight.x, 0, 1e-3f);
        EXPECT_GT(straight.y, 0.85f);
        EXPECT_NEAR(seen(wheel, engine::kUp).x, 1, 0.01f);
        f.wheel->wheelAngle = -45;
        f.frames(1);
        EXPECT_NEAR(seen(wheel, engine::kUp).x, -0.707f, 0.01f);
        EXPECT_FLOAT_EQ(wheel->get<game::InteriorWheel>()->wheelAngle, -45);
        for (const char* gauge : {"speedometer", "revcounter"}) {
            const engine::Vec3 d = pointing(gauge);
            EXPECT_NEAR(d.x, -0.707f, 0.03f) << gauge;
            EXPECT_NEAR(d.y, -0.707f, 0.03f) << gauge;
        }
        f.start_engine();
        f.car->rb->set_velocity({0, 0, 50});
        f.frames(1);
        auto* speed = interior->find_child("speedometer")->get<game::SpeedoMeter>();
        auto* revs = interior->find_child("revcounter")->get<game::RevCounter>();
        ASSERT_NE(speed, nullptr);
        ASSERT_NE(revs, nullptr);
        EXPECT_NEAR(speed->needleAngle, game::SpeedoMeter::angle_for(50), 1);
        EXPECT_GT(revs->rpm, game::car_info(c.car).engine.idle_rpm);
        EXPECT_FLOAT_EQ(revs->needleAngle, game::RevCounter::angle_for(revs->rpm));
        // Half the speedometer's scale: its needle straight up. Each needle where its angle
        // says: 91 degrees anticlockwise from the top unturned, then that angle further.
        EXPECT_NEAR(pointing("speedometer").y, 1, 0.03f);
        for (auto [gauge, angle] : {std::pair{"speedometer", speed->needleAngle},
                                    std::pair{"revcounter", revs->needleAngle}}) {
            const float from_top = glm::radians(91 + angle);
            const engine::Vec3 d = pointing(gauge);
            EXPECT_NEAR(d.x, -std::sin(from_top), 0.03f) << gauge;
            EXPECT_NEAR(d.y, std::cos(from_top), 0.03f) << gauge;
        }
    }
}

}  // namespace
