/*
 * Handles four kinds of road zone, each acting at the moment a body enters or leaves rather than
 * while it stays. A handler first passes the collider to its touch tracker, then filters the body
 * that comes back, then follows its scene links. The U-turn line and the parking approach raise
 * penalties and accept any body but traffic. The school zone and the scenery volume accept only
 * the test car and undo on leaving what they did on entering.
 */
#include "game/course/road_zones.h"

#include "game/course/course_cues.h"

namespace game {

namespace {

constexpr float kUturnJudged = 1;  // s from entering the U-turn line on green to the penalty

}  // namespace

// `UturnGam` is registered under the same name that `invoke` is given on entry, so renaming it
// means changing both.
void UturnLinecolliderIlban_1::describe(engine::TypeBuilder<UturnLinecolliderIlban_1>& t) {
    t.field("imt4", &UturnLinecolliderIlban_1::imt4)
        .field("C_Left", &UturnLinecolliderIlban_1::C_Left)
        .field("H_Green", &UturnLinecolliderIlban_1::H_Green)
        .op("UturnGam", &UturnLinecolliderIlban_1::UturnGam);
}

void UturnLinecolliderIlban_1::on_trigger_enter(engine::Object& other) {
    if (!course::any_but_traffic(touches_.enter(other))) return;
    if (!links_.need(*this, C_Left, "C_Left") || !links_.need(*this, H_Green, "H_Green")) return;
    // The lamps are sampled here only. The penalty follows 1 s later, even if the signal has
    // changed or the car has left by then.
    if (!shown(C_Left) && shown(H_Green)) invoke("UturnGam", kUturnJudged);
}

// The result is dropped, but the tracker still has to hear of the leave that matches each enter.
void UturnLinecolliderIlban_1::on_trigger_leave(engine::Object& other) {
    touches_.leave(other);
}

void UturnLinecolliderIlban_1::UturnGam() {
    links_.raise(*this, imt4, RoadFault::UturnOnGreen);
}

void SafeZoneEnt::describe(engine::TypeBuilder<SafeZoneEnt>& t) {
    t.field("imt4", &SafeZoneEnt::imt4).field("imt3", &SafeZoneEnt::imt3);
}

void SafeZoneEnt::on_trigger_enter(engine::Object& other) {
    if (!course::test_car(touches_.enter(other))) return;
    auto* s = links_.need(*this, imt4, "imt4");
    // Only 0 becomes 1, so another value already in `SafeZoneChk` is kept, and leaving then does
    // nothing.
    if (s && s->SafeZoneChk == 0) s->SafeZoneChk = 1;
}

void SafeZoneEnt::on_trigger_leave(engine::Object& other) {
    if (!course::test_car(touches_.leave(other))) return;
    auto* s = links_.need(*this, imt4, "imt4");
    if (!s || s->SafeZoneChk != 1) return;
    // Cleared before the cockpit link is followed, so an unset `imt3` costs the message but not
    // the reset.
    s->SafeZoneChk = 0;
    if (auto* g = links_.need(*this, imt3, "imt3")) g->SchoolMessage2();
}

void ParkingCol::describe(engine::TypeBuilder<ParkingCol>& t) {
    t.field("imt4", &ParkingCol::imt4).field("imt3", &ParkingCol::imt3);
}

void ParkingCol::on_trigger_enter(engine::Object& other) {
    if (course::any_but_traffic(touches_.enter(other)))
        links_.raise(*this, imt4, RoadFault::ParkingArea);
}

void ParkingCol::on_trigger_leave(engine::Object& other) {
    touches_.leave(other);
}

void endcitycollider::describe(engine::TypeBuilder<endcitycollider>& t) {
    t.field("triggerent2", &endcitycollider::triggerent2).field("UpC", &endcitycollider::UpC);
}

void endcitycollider::on_trigger_enter(engine::Object& other) {
    if (!course::test_car(touches_.enter(other))) return;
    // Only the renderer is switched off; the object itself stays active.
    if (auto* r = links_.need(*this, UpC, "UpC")) r->set_enabled(false);
}

void endcitycollider::on_trigger_leave(engine::Object& other) {
    if (!course::test_car(touches_.leave(other))) return;
    if (auto* r = links_.need(*this, UpC, "UpC")) r->set_enabled(true);
}

}  // namespace game
