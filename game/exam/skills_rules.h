#pragma once
// The skills examiner's rules as tables, in the order they are judged every frame: the
// engine start, the gear check, the headlights' first instruction, the rest of the
// equipment check around its timed instructions (equipment_check.h), the start from the
// start box, the course drive with the emergency drill, and the finish.
#include <span>

#include "game/exam/exam_step.h"
#include "game/exam/instruction.h"

namespace game {
class GearSwich;
}

namespace game::exam {

using SkillsRules = std::span<const Rule<GearSwich, ExamStep>>;

/// The tables, each in the order its rules are judged.
struct SkillsTables {
    SkillsRules engine_start, gear_check;
    SkillsRules headlight_voice;  ///< the headlights' first instruction: before the timed ones
    /// The low beam, lights off, the signal and wiper rules and the end of the check: after
    /// the timed instructions.
    SkillsRules equipment;
    SkillsRules start, drill, finish;
};
const SkillsTables& skills_tables();

}  // namespace game::exam
