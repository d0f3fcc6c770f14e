#pragma once
// What the player car sounds and leaves on the road beyond its own engine loop: the super
// cars' layered engine sounds (switched on by the cockpit with the ignition) and the skid
// marks and tyre squeal of its wheels.
#include "content/car/car_rig.h"
#include "engine/core/world.h"
#include "game/cockpit/gear_swich.h"

namespace content {

/// Builds the four engine-sound objects on the car and hands them to the cockpit `g`; lays the
/// scene's skid-mark strip and puts the skid and squeal watchers on every wheel.
void add_car_sounds(engine::World& w, game::GearSwich& g, CarRig& rig);

}  // namespace content
