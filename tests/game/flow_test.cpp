// The preference keys' defaults and the loading screen's handlers, one row per handler.
#include <gtest/gtest.h>

#include <string>

#include "content/catalog.h"
#include "content/kit/loading_screen_kit.h"
#include "content/kit/sound_switch_kit.h"
#include "engine/scenes/scenes.h"
#include "engine/ui/build.h"
#include "game/flow/pref_keys.h"
#include "tests/game/game_world.h"

namespace {

namespace pref = game::pref;

// Nothing is written first, so each read has to fall back to the key's `absent` value.
TEST(PrefKeys, AFreshStoreReadsEveryKeyAsItsDefault) {
    test::GameWorld gw;
    const auto& p = engine::store::prefs(gw.w);
    for (const pref::IntKey& k : pref::kIntKeys)
        EXPECT_EQ(pref::read(p, k.name), k.absent) << k.name;
    // Literal values, because the loop above compares the table only with itself and would pass
    // with a changed default.
    EXPECT_EQ(pref::read(p, pref::kBgmType), 1);
    EXPECT_EQ(pref::read(p, pref::kBgmVolumeType), 6);
    EXPECT_EQ(pref::read(p, "12"), 0);  // a vehicle unlock key
}

// Writes 0 to a key whose default is 1: a stored zero must not be taken for a missing value.
TEST(PrefKeys, AWrittenKeyReadsAsWritten) {
    test::GameWorld gw;
    auto& p = engine::store::prefs(gw.w);
    p.set_int(pref::kBgmType, 0);
    EXPECT_EQ(pref::read(p, pref::kBgmType), 0);
}

// One row per handler: the member function to call and what it must leave in the store, the host
// log and the scene log.
struct HandlerCase {
    const char* name;
    void (game::LoadingScreen::*handler)();
    int scene_check;
    const char* advert;  ///< the host method asked first; nullptr: none
    const char* scene;   ///< the intermediate scene (or the menu) it loads
};

class LoadingScreenHandler : public testing::TestWithParam<HandlerCase> {};

// Calls one handler on a freshly opened menu, checks what it did before any frame runs, then steps
// frames until the scene changes.
TEST_P(LoadingScreenHandler, WritesTheModeAsksItsAdvertAndLoadsItsScene) {
    const HandlerCase& c = GetParam();
    test::GameWorld gw;
    engine::World& w = gw.w;
    std::vector<std::string> hosts, scenes_built;
    // Added before the menu is loaded, so that the menu is entry 0 of `scenes_built` and the
    // handler's scene is entry 1.
    w.log().add_sink([&](const engine::LogEvent& e) {
        if (e.kind == "host") hosts.push_back(e.text);
        if (e.kind == "scene") scenes_built.push_back(e.text);
    });
    engine::SceneCatalog catalog = content::scene_catalog();
    // Adds a bare menu holding just the loading screen to the real catalogue, whose scenes the
    // handlers load by name. It has to be added before the catalogue is moved into the scene
    // manager.
    catalog.add("Menu", -1, [](engine::World& sw) {
        content::kit::add_loading_screen(sw, engine::ui::add_canvas(sw, "Canvas"));
    });
    auto* scenes = w.add_system<engine::SceneManager>(std::move(catalog));
    ASSERT_TRUE(scenes->load(w, "Menu"));
    gw.frames(1);
    auto* screen = w.find_components<game::LoadingScreen>()[0];
    (screen->*c.handler)();
    // No frame has run since the call, so the mode, the fade and the host request must all be made
    // inside the handler itself.
    EXPECT_EQ(engine::store::prefs(w).get_int(pref::kSceneCheck), c.scene_check);
    EXPECT_TRUE(screen->FadeScreen->active_self());
    if (c.advert) {
        ASSERT_FALSE(hosts.empty());
        // Looks at the first host call only, so the advert must be asked for before anything else
        // reaches the host.
        EXPECT_NE(hosts.front().find(c.advert), std::string::npos) << hosts.front();
    } else {
        EXPECT_TRUE(hosts.empty());
    }
    gw.frames(1);
    EXPECT_EQ(screen->Puvar, game::LoadingScreen::kStarted);
    // Allows 60 frames for the change. `screen` belongs to the menu, so it is not used after this
    // point.
    ASSERT_TRUE(gw.until([&] { return scenes->active() != "Menu"; }, 1));
    // More than two scenes may have been built by now, so the check reads entry 1 and not the last
    // one.
    ASSERT_GE(scenes_built.size(), 2u);
    EXPECT_EQ(scenes_built[1], c.scene);
}

// Pu2 and Pu4 share their advert and scene and differ only in the mode they store. The lambda
// names each test after its handler, so the names must be unique and valid as test names.
INSTANTIATE_TEST_SUITE_P(
    EveryHandler, LoadingScreenHandler,
    testing::Values(
        HandlerCase{"Pu1", &game::LoadingScreen::Pu1, 1, nullptr, "MiddleScene_Ginung"},
        HandlerCase{"Pu2", &game::LoadingScreen::Pu2, 2, "Show233", "MiddleScene_Juhang"},
        HandlerCase{"Pu3", &game::LoadingScreen::Pu3, 0, "ShowADOnBack", "New_first_Scene"},
        HandlerCase{"Pu4", &game::LoadingScreen::Pu4, 4, "Show233", "MiddleScene_Juhang"},
        HandlerCase{"Pu5", &game::LoadingScreen::Pu5, 5, nullptr, "MiddleScene_HighWay"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace

namespace {

/// The sound switch sets the listener for the whole game from "AudioActive".
TEST(MainSetting, AudioActiveOneMutesTheListenerAndTheToggleWritesIt) {
    for (int stored : {0, 1}) {
        test::GameWorld gw;
        engine::World& w = gw.w;
        // Stored before the switch is built, because the volume is checked straight after the
        // batch ends, with no frame in between.
        engine::store::prefs(w).set_int(pref::kAudioActive, stored);
        w.begin_batch();
        game::MainSetting& s =
            content::kit::add_sound_switch(w, engine::ui::add_canvas(w, "Canvas"), {0, 0}, {0, 0});
        w.end_batch();
        EXPECT_EQ(engine::audio(w).listener_volume(), stored ? 0.0f : 1.0f) << stored;
        EXPECT_EQ(s.audio->is_on, stored == 0);
        // The stored flag means muted while the toggle means sound on, so the two are opposites.
        // With 1 stored the toggle starts off, turning it on passes 1, the volume becomes 1 and 0
        // is stored.
        s.DisableAudioButton(stored);  // the toggle turned the other way
        EXPECT_EQ(engine::audio(w).listener_volume(), stored ? 1.0f : 0.0f) << stored;
        EXPECT_EQ(engine::store::prefs(w).get_int(pref::kAudioActive), stored ? 0 : 1);
    }
}

}  // namespace

namespace {

// The clock's scale drops to 0 at the call itself. The ten frames after it still run but add
// nothing to the game time, hence the exact comparison.
TEST(PauseStop, FreezesTheGameUntilSomethingElseStartsIt) {
    test::GameWorld gw;
    auto* stop = gw.w.create("Pause")->add<game::PauseStop>();
    gw.frames(1);
    stop->PauseStop1();
    EXPECT_EQ(gw.w.clock().scale(), 0.0f);
    const double t = gw.w.clock().time();
    gw.frames(10);
    EXPECT_EQ(gw.w.clock().time(), t);
}

}  // namespace
