#pragma once
#include "engine/core/world.h"

namespace content {

/// The road-test city (list position 3): the streets and the course, the player's car at the
/// start place, the cockpit with the road-test examiner. The car is tagged "MainCar" for the
/// road test ("SceneCheck" 2, or unset) and "FreeJuhang" for free driving (4, or 7 on the
/// way back from the parking lot), where no penalty counts.
void build_city_scene(engine::World& w);

}  // namespace content
