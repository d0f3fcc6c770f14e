#pragma once
// The cockpit of every driving scene: the controller object with its sounds, and the
// cockpit canvases (switches, hint arrows, instruction line, count-down, score, speed,
// lever or stick, pedals, steering wheel, penalty panel), wired to the car.
#include "content/car/car_rig.h"
#include "engine/core/world.h"
#include "game/cockpit/gear_swich.h"

namespace content {

struct Cockpit {
    game::GearSwich* controller = nullptr;
    engine::Object* canvas_up = nullptr;  ///< the canvas of the controls, shown in every view
};

/// Builds the cockpit for `car`. The scene sets `checkScene` and any starting values.
Cockpit build_cockpit(engine::World& w, CarRig& car);

}  // namespace content
