#pragma once
#include "engine/core/world.h"

namespace content {

/// The parking lot: a large lot with marked bays, kerbed islands, lamp posts and parked
/// cars, where the player practises with the car and every cockpit switch.
void build_parking_scene(engine::World& w);

}  // namespace content
