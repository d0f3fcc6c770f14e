#pragma once
// The cockpit's road-test instructions as a table (run every frame while `checkScene` is 0):
// belt, engine, parking brake, D and the left signal at the start; at the finish the right
// signal, parking brake and P in the rightmost lane, then the verdict.
#include <span>

#include "game/exam/instruction.h"
#include "game/exam/road_step.h"

namespace game {
class GearSwich;
}

namespace game::exam {

/// The road test's end check allows this long once the right signal is asked for.
inline constexpr float kStoppingSeconds = 60;

std::span<const Rule<GearSwich, RoadStep>> road_rules();

}  // namespace game::exam
