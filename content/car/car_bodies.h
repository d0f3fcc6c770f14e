#pragma once
// The vehicles of the garage as models: one builder per car number (0 to 12, 12 the
// motorbike), used on the player car (every body hangs under it, the chosen one shown) and
// on the garage's turntable. A vehicle made as a model file (tools/models/cars.py writes
// assets/models/car<N>.glb) is loaded from it, the others are lofted in code. Parts the
// game looks up keep their names: the painted shell "body", the rear lamps "BackLight",
// the doors "Door_L" and "Door_R" (car 11's under "LaFeDoorL" and "LaFeDoorR"), the spoiler
// "Laferrari_Spoiler".
#include <array>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "game/vehicle/car_catalogue.h"

namespace content {

/// Builds the model of car `car` under `parent` (at its origin, facing +Z, wheels on y = 0)
/// and returns its root, with its four wheels under "Wheels" unless `with_wheels` is false
/// (the player car rolls on wheel families of its own). A number outside 0..12 builds car 0
/// with a log line. Lofted meshes are built once a process and shared; the materials are
/// the model's own.
engine::Object* build_vehicle_model(engine::World& w, int car, engine::Object* parent,
                                    bool with_wheels = true);

/// Loads the model file `path` (relative to the asset folder) and moves its top nodes under
/// `holder`. False, with a `warning` line and nothing added, when the file is missing (said
/// once a process) or has no top node `required` with a mesh (a damaged file adds the
/// loader's lines).
bool load_model_parts(engine::World& w, const std::string& path, engine::Object* holder,
                      std::string_view required);

/// Builds a wheel of family `set` (its tyre, and its rim as the child "rim"; from a model
/// file the children "tyre" and "rim") named `name` under `parent`, centred on its origin,
/// turning about x.
engine::Object* build_wheel_model(engine::World& w, game::WheelSet set, engine::Object* parent,
                                  const std::string& name);

/// Builds the four wheels of family `set` under `parent` at its axles' ends (front-left,
/// front-right, rear-left, rear-right, each centred on its hub, the tyre on y = 0), named
/// `names` in that order: one wheel built, the others copies of it.
std::array<engine::Object*, 4> build_wheel_set(engine::World& w, game::WheelSet set,
                                               engine::Object* parent,
                                               const std::array<std::string, 4>& names);

}  // namespace content
