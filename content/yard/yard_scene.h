#pragma once
#include "engine/core/world.h"

namespace content {

/// The skills-course scene: the yard, the player's car in the start box, the cockpit with
/// the examiner, the introduction panel and the minimap.
void build_yard_scene(engine::World& w);

}  // namespace content
