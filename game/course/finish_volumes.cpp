/*
 * Two trigger volumes report the main car to the cockpit: one checks the turn signal and schedules
 * the verdict, the other sets a flag.
 */
#include "game/course/finish_volumes.h"

#include "game/course/course_cues.h"

namespace game {

void EndCol2::describe(engine::TypeBuilder<EndCol2>& t) {
    t.field("imt3", &EndCol2::imt3).op("EndChk", &EndCol2::EndChk);
}

void EndCol2::on_trigger_enter(engine::Object& other) {
    engine::Object* body = touches_.enter(other);
    auto* g = imt3.get();
    // `touches_` has already reduced the shell and wheels to one event, so the penalty and the
    // verdict are not repeated for each collider.
    if (!body || body->tag() != "MainCar" || !g) return;
    if (!course::right_signal_alone(*g)) g->apply(41);
    invoke("EndChk", 2);
}

void EndCol2::EndChk() {
    if (auto* g = imt3.get()) g->EndInvoke();
}

void endboxcollider::describe(engine::TypeBuilder<endboxcollider>& t) {
    t.field("imt3", &endboxcollider::imt3);
}

void endboxcollider::on_create() {
    if (!imt3) imt3 = world().find_component<GearSwich>();
}

void endboxcollider::on_trigger_enter(engine::Object& other) {
    auto* g = imt3.get();
    // Several colliders of one car may get here; setting 1 again changes nothing.
    if (g && course::body_of(other).tag() == "MainCar") g->endboxc = 1;
}

}  // namespace game
