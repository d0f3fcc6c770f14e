/*
 * Fines a touch on an armed line through the linked `GearSwich`, then has `seclate` re-arm it;
 * without that link the line stays armed.
 */
#include "game/course/wheel_lines.h"

#include "game/course/course_cues.h"

namespace game {

void WheelLine::on_trigger_enter(engine::Object&) {
    auto* g = imt3.get();
    if (!g || seclate5 != 0) return;
    seclate5 = 1;
    g->apply(code_);
    invoke("seclate", 10);
}

void YellowLineColl::describe(engine::TypeBuilder<YellowLineColl>& t) {
    describe_line(t);
}
void T_YellowLineColl::describe(engine::TypeBuilder<T_YellowLineColl>& t) {
    describe_line(t);
}

}  // namespace game
