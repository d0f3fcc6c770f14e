#pragma once
// What the learner sees of the skills yard: grass, asphalt roads with their paint, the
// hill ramp (solid to the car), the garage bay, start and finish boxes, kerbs and lamps.
// The judging volumes are laid separately on the same plan (yard_layout.h).
#include "engine/core/world.h"

namespace content::yard {

/// Builds the yard's scenery under an object named "YardScenery".
void build_yard_scenery(engine::World& w);
/// The yard's roads, paint, ramp, garage, boxes, kerbs and lamps without its walls, field or
/// sun, under `parent` (laid at the yard's own place; move `parent` to put them elsewhere).
void build_yard_course(engine::World& w, engine::Object* parent);

}  // namespace content::yard
