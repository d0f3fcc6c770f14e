#pragma once
// The skills test's own cockpit parts: the introduction panel with its practice items,
// the practice markers, and the minimap of the yard.
#include "engine/core/object.h"
#include "game/cockpit/gear_swich.h"

namespace content::yard {

/// Builds `scrollp`, `pols`, the `endchro` markers, `MiniMap1` and `MiniMapPoint` on the
/// cockpit canvas and wires them to the controller and the car.
void build_skills_panels(game::GearSwich& g, engine::Object& canvas);

}  // namespace content::yard
