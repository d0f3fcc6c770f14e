#pragma once
#include "engine/core/world.h"

namespace content {

/// "New_first_Scene" (list position 1): the main menu. The mode carousel over the city the
/// menu camera tours, each card launching its mode through the loading screen; the licence
/// cards earned, the sound switch, the keys' hint and the quit panel.
void build_menu_scene(engine::World& w);

}  // namespace content
