/*
 * Moves `DolBalVar` from 0 to 1 on a touch when the zone's number equals the cockpit's draw; at
 * any other value a touch changes nothing.
 */
#include "game/course/drill_zone.h"

namespace game {

void DolBalColl::describe(engine::TypeBuilder<DolBalColl>& t) {
    t.field("imt3", &DolBalColl::imt3).field("DolBalChk", &DolBalColl::DolBalChk);
}

void DolBalColl::on_trigger_enter(engine::Object&) {
    auto* g = imt3.get();
    if (g && g->DolBalVar == 0 && DolBalChk == g->randomvar) g->DolBalVar = 1;
}

}  // namespace game
