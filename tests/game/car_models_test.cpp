// The vehicles and interiors made as model files: what the game takes from them, what it
// does without them, and the needles they carry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/car/car_bodies.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicle/car_extras.h"
#include "game/vehicle/car_paint.h"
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
    unsetenv("JIAKAO_ASSETS");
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

TEST(RevCounter, TheModelsNeedlesTurnWithSpeedAndRevolutions) {
    test::CarFixture f(0);
    Object* interior = f.g->InsideView.get();
    ASSERT_NE(interior->find_child("steering_wheel"), nullptr);  // the model's, not the built
    // The needle in the interior's frame: from its centre, x right, y up as the driver sees.
    auto pointing = [&](const char* gauge) {
        const std::string n = gauge;
        Object* needle = interior->find_child(n + "/" + n + "_frame/" + n + "_needle");
        return glm::normalize(glm::inverse(interior->rotation()) *
                              (needle->rotation() * engine::kForward));
    };
    // In the driver's seat, at rest, both point at their scales' start, down and left.
    for (int i = 0; i < 3; ++i) f.g->SWCamera();
    f.frames(1);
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
    EXPECT_GT(revs->rpm, game::car_info(0).engine.idle_rpm);
    EXPECT_FLOAT_EQ(revs->needleAngle, game::RevCounter::angle_for(revs->rpm));
    // Half the speedometer's scale: the needle straight up; the rev counter's past its top.
    EXPECT_NEAR(pointing("speedometer").y, 1, 0.03f);
    EXPECT_GT(pointing("revcounter").x, 0);
}

}  // namespace
