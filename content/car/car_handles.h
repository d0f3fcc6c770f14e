#pragma once
// The steering-wheel pictures of the cars (`Handle_1`, `Handle_3` ... `Handle_9`), painted
// in code once a process, and their wiring onto the car's controller.
#include "engine/ui/graphic.h"
#include "game/vehicle/car_controle_script_android.h"

namespace content {

/// The cockpit's wheel picture `wheel` is the car's `HandleObj`; every `Handle_*` sprite is
/// set, and the start step picks the chosen car's.
void wire_handles(game::CarControleScriptAndroid& car, engine::ui::Image& wheel);

}  // namespace content
