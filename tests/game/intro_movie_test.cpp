// The menu's intro movie: it starts with the scene, full screen over a black cover that goes
// after a tenth of a second, asks for landscape, and plays only the first time in a run.
#include <gtest/gtest.h>

#include "content/kit/intro_movie_kit.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "engine/video/full_screen.h"
#include "game/flow/intro_movie.h"

namespace {

struct Intro : ::testing::Test {
    engine::World w;
    Intro() { engine::ui::install_ui(w); }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) w.frame(1.0 / 60);
    }
    game::IntroMovie& menu(engine::Object* fade = nullptr, engine::Object* god = nullptr) {
        return *content::kit::add_intro_movie(w, fade, god).movie->get<game::IntroMovie>();
    }
};

TEST_F(Intro, TheMovieStartsWithTheSceneInLandscapeAndTheCoverGoesAfterATenth) {
    auto& intro = menu();
    auto* cover = intro.BeforeIntro.get();
    w.frame(1.0 / 60);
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
    auto& first = menu();
    run(1);
    EXPECT_TRUE(first.playing());
    w.input().press_key("Return");
    w.frame(1.0 / 60);
    w.input().release_key("Return");
    EXPECT_FALSE(first.playing());
    EXPECT_TRUE(game::intro_played(w));
    first.object().destroy();
    auto& again = menu();
    w.frame(1.0 / 60);
    EXPECT_FALSE(again.playing());
    EXPECT_EQ(w.find("FullScreenMovie"), nullptr);  // the first one's screen is over
}

TEST_F(Intro, ButtonInvokeShowsFirstFadeAndGod1) {
    auto* fade = w.create("FirstFade");
    auto* god = w.create("God1");
    fade->set_active(false);
    god->set_active(false);
    menu(fade, god);
    w.frame(1.0 / 60);
    EXPECT_TRUE(fade->active_in_hierarchy());
    EXPECT_TRUE(god->active_in_hierarchy());
}

}  // namespace
