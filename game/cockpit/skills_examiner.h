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
    void equipment_check_rules();
    void engine_start_rules();
    void gear_check_rules();
    void headlight_rules();
    void signal_and_wiper_rules();
    /// A device the step does not ask for is in use.
    bool wrong_device() const;
    void start_and_drill_rules();
    void start_rules(bool manual, bool ready_to_go);
    void drill_rules(bool brake_held);
    void finish_rules(bool manual);
    /// Shows or hides the child `name` of the object "Panel".
    void panel_child(const char* name, bool on);
    void practice_preparation(ExamStep step);
    void practice_station(const ObjRef& position, bool turn, const ObjRef& marker);
};

}  // namespace game
