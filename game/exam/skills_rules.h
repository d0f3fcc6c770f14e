#pragma once
// The skills examiner's rules as tables, in the order they are judged every frame: the
// engine start, the gear check, the headlights' first instruction, the rest of the
// equipment check around its timed instructions (equipment_check.h), the start from the
// start box, the course drive with the emergency drill, and the finish.
#include <span>

#include "game/exam/instruction.h"

namespace game {
class GearSwich;
}

namespace game::exam {

using SkillsRules = std::span<const Rule<GearSwich>>;

SkillsRules engine_start_rules();
SkillsRules gear_check_rules();
/// The headlights' first instruction: before the timed instructions.
SkillsRules headlight_voice_rules();
/// The low beam, lights off, the signal and wiper rules and the end of the check: after them.
SkillsRules equipment_rules();
SkillsRules start_rules();
SkillsRules drill_rules();
SkillsRules finish_rules();

}  // namespace game::exam
