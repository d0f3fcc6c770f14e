#pragma once
// The intro movie of a menu scene: `IntroMovie` with the title movie and a black cover
// ("BeforeIntro") over the first tenth of a second, before the movie's own screen is up;
// `ButtonInvoke_Intro`, which shows the scene's `FirstFade` and `God1` at the start.
#include "engine/core/world.h"

namespace content::kit {

/// The title movie, under the asset folder (made by tools/make_intro_movie.sh).
inline constexpr const char* kIntroMoviePath = "video/intro.ogv";

struct IntroParts {
    engine::Object* movie = nullptr;         ///< carries `IntroMovie`
    engine::Object* before_intro = nullptr;  ///< the black cover
    engine::Object* invoke = nullptr;        ///< carries `ButtonInvoke_Intro`
};

/// Adds the intro movie to the scene being built; `first_fade` and `god1` may be null.
IntroParts add_intro_movie(engine::World& w, engine::Object* first_fade = nullptr,
                           engine::Object* god1 = nullptr);

}  // namespace content::kit
