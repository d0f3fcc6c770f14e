#include "content/kit/intro_movie_kit.h"

#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/video/full_screen.h"
#include "game/flow/intro_movie.h"

namespace content::kit {

IntroParts add_intro_movie(engine::World& w, engine::Object* first_fade, engine::Object* god1) {
    IntroParts parts;
    // Just below the movie's own screen, so that nothing of the menu shows before it.
    parts.before_intro =
        &engine::ui::add_canvas(w, "BeforeIntro", engine::video::kMovieSortingOrder - 1);
    auto* cover = parts.before_intro->add<engine::ui::RawImage>();
    cover->color = {0, 0, 0, 1};
    cover->raycast_target = false;  // a picture only: the movie's screen takes the touches
    parts.movie = w.create("IntroMovie");
    auto* intro = parts.movie->add<game::IntroMovie>();
    intro->selectedVideo = kIntroMoviePath;
    intro->BeforeIntro = parts.before_intro;
    parts.invoke = w.create("ButtonInvoke_Intro");
    auto* invoke = parts.invoke->add<game::ButtonInvoke_Intro>();
    invoke->FirstFade = first_fade;
    invoke->God1 = god1;
    return parts;
}

}  // namespace content::kit
