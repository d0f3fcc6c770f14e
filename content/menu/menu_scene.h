#pragma once
#include "engine/core/world.h"

namespace content {

/// "New_first_Scene" (list position 1): the main menu, one button per mode behind the
/// loading screen, and the sound switch.
void build_menu_scene(engine::World& w);

}  // namespace content
