#pragma once
// The vehicles of the garage as models: one builder per car number (0 to 12, 12 the
// motorbike), used on the player car (every body hangs under it, the chosen one shown) and
// on the garage's turntable. Parts the game looks up keep their names: the painted shell
// "body", the rear lamps "BackLight", the doors "Door_L" and "Door_R" (car 11's under
// "LaFeDoorL" and "LaFeDoorR"), the spoiler "Laferrari_Spoiler".
#include "engine/core/world.h"

namespace content {

/// Builds the model of car `car` under `parent` (at its origin, facing +Z, wheels on y = 0)
/// and returns its root. A number outside 0..12 builds car 0 with a log line.
engine::Object* build_vehicle_model(engine::World& w, int car, engine::Object* parent);

}  // namespace content
