#pragma once
// The player car's extras, wired for a driving scene: the door and spoiler buttons with the
// animations behind them (shown per car by the car's start step), the nitro button of the
// super cars, the needles of the interiors' speedometers and rev counters, the soft shadow
// under the car, the camera above it and the three mirror pictures of the driver's view.
#include "content/car/car_rig.h"
#include "engine/core/world.h"
#include "game/cockpit/gear_swich.h"

namespace content {

/// Mirror picture sizes, pixels: small, each drawn one frame in three.
inline constexpr int kRearMirrorWidth = 256, kRearMirrorHeight = 64;
inline constexpr int kSideMirrorWidth = 96, kSideMirrorHeight = 64;

/// Adds the extras of `rig` to its cockpit `g`, the buttons on `canvas`. Call after the
/// cockpit's views (and so the interiors) are built.
void add_car_extras(engine::World& w, CarRig& rig, game::GearSwich& g, engine::Object& canvas);

}  // namespace content
