#pragma once
// Behind the main menu: the road-test city, and the menu camera touring a ring of waypoints
// over it.
#include "engine/core/world.h"
#include "game/menu/camera_move_test.h"

namespace content::menu {

/// The city's scenery, the camera "MenuCamera" with its tour and the waypoints "CamPoint1"...
/// The fade, the licence cards and the garage's caption are the scene's to give it.
game::cameraMoveTest& add_menu_backdrop(engine::World& w);

}  // namespace content::menu
