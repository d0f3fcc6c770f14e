// The pause menu and the ways out on the yard as the game builds it: pause and continue
// freeze and free the time and the listener, home from the menu reaches the main menu, and
// the driver's seat shows each car's interior model.
#include <gtest/gtest.h>

#include "content/catalog.h"
#include "engine/scenes/scenes.h"
#include "game/cockpit/cockpit_pause.h"
#include "tests/game/game_world.h"

namespace {

struct Yard : test::GameWorld {
    engine::SceneManager* scenes = nullptr;
    game::GearSwich* g = nullptr;

    explicit Yard(int car = 0) {
        engine::store::prefs(w).set_int("carnum", car);
        scenes = w.add_system<engine::SceneManager>(content::scene_catalog());
        content::register_resources(w);
        scenes->load(w, "Car_Drive_Ginung");
        frames(2);
        g = w.find_component<game::GearSwich>();
    }
    bool listener_paused() { return engine::audio(w).listener_paused(); }
};

TEST(CockpitPause, PauseFreezesAndContinueLetsGo) {
    Yard y;
    ASSERT_NE(y.g, nullptr);
    y.g->pause();
    EXPECT_EQ(y.w.clock().scale(), 0.0f);
    EXPECT_TRUE(y.listener_paused());
    EXPECT_TRUE(game::PauseMenu{*y.g}.menu_open());
    for (const char* name : game::kPauseMenuChildren)
        EXPECT_TRUE(y.w.find_any(name)->active_self()) << name;
    y.g->continuebtn();
    EXPECT_EQ(y.w.clock().scale(), 1.0f);
    EXPECT_FALSE(y.listener_paused());
    for (const char* name : game::kPauseMenuChildren)
        EXPECT_FALSE(y.w.find_any(name)->active_self()) << name;
}

TEST(CockpitPause, PauseOnAPenaltyPanelLeavesItAsItIs) {
    Yard y;
    y.g->gamjumwin(16);
    y.frames(1);
    const bool paused_before = y.listener_paused();
    y.g->pause();
    EXPECT_EQ(y.w.clock().scale(), 0.0f);
    EXPECT_EQ(y.listener_paused(), paused_before);
    EXPECT_FALSE(game::PauseMenu{*y.g}.menu_open());
    y.g->gamjumokwin();
    EXPECT_EQ(y.w.clock().scale(), 1.0f);
}

TEST(CockpitPause, HomeFromTheMenuReachesTheMainMenu) {
    Yard y;
    y.g->pause();
    y.g->homebtn();
    EXPECT_EQ(y.scenes->active(), "New_first_Scene");
    EXPECT_EQ(y.w.clock().scale(), 1.0f);
    EXPECT_FALSE(y.listener_paused());
}

TEST(CockpitPause, EachCarSitsBehindItsInterior) {
    using G = game::GearSwich;
    const std::pair<int, game::ObjField> expected[] = {
        {0, &G::InsideView},        {1, &G::InsideView},         {2, &G::InsideView},
        {3, &G::InsideViewBugatti}, {4, &G::InsideView},         {5, &G::InsideViewSuperCar},
        {6, &G::InsideView},        {7, &G::InsideViewSuperCar}, {8, &G::InsideView},
        {9, &G::InsideViewK9},      {10, &G::InsideViewFerrari}, {11, &G::InsideViewFerrari},
        {12, &G::InsideView},
    };
    for (const auto& [car, field] : expected) EXPECT_EQ(game::interior_of(car), field) << car;
    // In the scene: three presses reach the driver's seat, where only that model shows.
    for (int car : {3, 9, 12}) {
        Yard y(car);
        for (int i = 0; i < 3; ++i) y.g->SWCamera();
        ASSERT_EQ(y.g->SWCameraV, 0);
        for (game::ObjField f : {&G::InsideView, &G::InsideViewSuperCar, &G::InsideViewK9,
                                 &G::InsideViewFerrari, &G::InsideViewBugatti})
            EXPECT_EQ((y.g->*f)->active_self(), f == game::interior_of(car)) << car;
    }
}

}  // namespace

namespace {

TEST(ChaseCamera, FollowsBehindAndTurnsRoundToTheFront) {
    test::GameWorld gw;
    engine::Object* car = gw.w.create("Car");
    engine::Object* eye = gw.w.create("UpCamera");
    auto* chase = eye->add<game::CarCameraScript>();
    chase->car = car;
    chase->CarCame = eye->add<engine::render::Camera>();
    gw.frames(1);
    // Car 0: 5.25 m behind, 1 m up, looking at the car.
    EXPECT_NEAR(glm::distance(eye->position(), engine::Vec3(0, 1, -5.25f)), 0, 0.01f);
    EXPECT_GT(eye->forward().z, 0.9f);
    chase->CameraSWv = 1;
    gw.seconds(5);
    EXPECT_NEAR(glm::distance(eye->position(), engine::Vec3(0, 1, 5.25f)), 0, 0.1f);
    EXPECT_LT(eye->forward().z, -0.9f);
    // The short way round, either side of north.
    EXPECT_NEAR(game::lerp_angle(350, 10, 0.5f), 360, 1e-3f);
    EXPECT_NEAR(game::lerp_angle(10, 350, 0.5f), 0, 1e-3f);
}

}  // namespace
