// The menu's intro movie: it starts with a menu that came in behind a loading bar, full
// screen over a black cover that goes after a tenth of a second, asks for landscape, and
// plays only the first time in a run; a menu loaded at once shows no movie.
#include <gtest/gtest.h>

#include "content/kit/intro_movie_kit.h"
#include "engine/render/render_system.h"
#include "engine/scenes/scenes.h"
#include "engine/ui/ui_system.h"
#include "game/flow/intro_movie.h"

namespace {

struct Intro : ::testing::Test {
    engine::World w;
    engine::SceneManager* scenes = nullptr;
    Intro() {
        engine::ui::install_ui(w);
        engine::SceneCatalog c;
        c.add("Menu", 1, [](engine::World& world) {
            auto* fade = world.create("FirstFade");
            auto* god = world.create("God1");
            fade->set_active(false);
            god->set_active(false);
            content::kit::add_intro_movie(world, fade, god);
        });
        scenes = w.add_system<engine::SceneManager>(std::move(c));
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) w.frame(1.0 / 60);
    }
    /// Opens the menu (behind a loading bar, or at once) and runs its first frame.
    game::IntroMovie& open_menu(bool behind_bar) {
        if (behind_bar) {
            auto load = scenes->load_async(w, "Menu");
            while (!load->done) w.frame(1.0 / 60);
        } else {
            scenes->load(w, "Menu");
        }
        w.frame(1.0 / 60);
        return *w.find("IntroMovie")->get<game::IntroMovie>();
    }
};

TEST_F(Intro, TheMovieStartsWithTheMenuInLandscapeAndTheCoverGoesAfterATenth) {
    auto& intro = open_menu(true);
    auto* cover = intro.BeforeIntro.get();
    EXPECT_TRUE(intro.playing());
    EXPECT_TRUE(cover->active_in_hierarchy());
    EXPECT_EQ(engine::render::render_system(w).screen_request().orientation,
              engine::render::Orientation::LandscapeLeft);
    run(0.12);
    EXPECT_FALSE(cover->active_in_hierarchy());
    EXPECT_TRUE(intro.playing());
    run(4);
    EXPECT_FALSE(intro.playing());
}

TEST_F(Intro, AKeyEndsItAndTheMenuOpenedAgainInTheSameRunShowsNoMovie) {
    auto& first = open_menu(true);
    run(1);
    EXPECT_TRUE(first.playing());
    w.input().press_key("Return");
    w.frame(1.0 / 60);
    w.input().release_key("Return");
    EXPECT_FALSE(first.playing());
    EXPECT_TRUE(game::intro_played(w));
    EXPECT_FALSE(open_menu(true).playing());
}

TEST_F(Intro, AMenuLoadedAtOnceOpensReadyToUse) {
    auto& at_once = open_menu(false);
    EXPECT_FALSE(at_once.playing());
    EXPECT_FALSE(at_once.BeforeIntro->active_in_hierarchy());  // nothing to wait for
    EXPECT_FALSE(game::intro_played(w));
    EXPECT_EQ(w.find("FullScreenMovie"), nullptr);
    EXPECT_TRUE(open_menu(true).playing());  // the way in still shows it
}

TEST_F(Intro, ButtonInvokeShowsFirstFadeAndGod1) {
    open_menu(false);
    EXPECT_TRUE(w.find_any("FirstFade")->active_in_hierarchy());
    EXPECT_TRUE(w.find_any("God1")->active_in_hierarchy());
}

}  // namespace
