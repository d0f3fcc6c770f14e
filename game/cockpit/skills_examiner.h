#pragma once
// The skills-test examiner: the guards and rules over the step `audiovar` run every frame of
// the skills test (`checkScene` 1), and the practice items. The one writer of the step while
// the skills test runs, of its timers and attempt counters (`mytimer540`, `mytimer10`,
// `mytimer5sec`, `timesvar`, `AniImsi`, `AniImsi2`, `gamjumsw`, `gamjumvar`).
#include "game/cockpit/gear_swich.h"

namespace game {

struct SkillsExaminer {
    GearSwich& g;

    void skills_step();
    void ButtoncheckFun(int other);
    void ButtonInvok();

  private:
    void practice_preparation(ExamStep step);
    void practice_station(const ObjRef& position, bool turn, const ObjRef& marker);
};

}  // namespace game
