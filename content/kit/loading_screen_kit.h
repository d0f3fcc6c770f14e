#pragma once
// The loading screen a canvas shows when one of its buttons starts a scene: a darkened
// screen with a progress bar, which fades to black as the load nears its end.
#include "engine/core/world.h"
#include "game/flow/loading_screen.h"

namespace content::kit {

/// Adds a hidden "FadeScreen" (bar `loadingBar2`, fade animator `FadeScreenAni`) and a
/// `LoadingScreen` on `canvas` wired to it, with the click sound. Bind buttons to its `Pu1`..
/// `Pu5`.
game::LoadingScreen& add_loading_screen(engine::World& w, engine::Object& canvas);

}  // namespace content::kit
