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

    explicit Yard(int car = 0, bool with_menu_scene = false) {
        engine::store::prefs(w).set_int("carnum", car);
        engine::SceneCatalog catalog = content::scene_catalog();
        if (with_menu_scene && !catalog.by_name("New_first_Scene"))
            catalog.add("New_first_Scene", 99,
                        [](engine::World& world) { world.create("MenuMarker"); });
        scenes = w.add_system<engine::SceneManager>(std::move(catalog));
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
    Yard y(0, true);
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
