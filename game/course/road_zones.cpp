#include "game/course/road_zones.h"

#include "game/course/course_cues.h"
#include "game/course/road_penalty.h"

namespace game {

void UturnLinecolliderIlban_1::describe(engine::TypeBuilder<UturnLinecolliderIlban_1>& t) {
    t.field("imt4", &UturnLinecolliderIlban_1::imt4)
        .field("C_Left", &UturnLinecolliderIlban_1::C_Left)
        .field("H_Green", &UturnLinecolliderIlban_1::H_Green)
        .op("UturnGam", &UturnLinecolliderIlban_1::UturnGam);
}
void UturnLinecolliderIlban_1::UturnGam() {}
void UturnLinecolliderIlban_1::on_trigger_enter(engine::Object&) {}
void UturnLinecolliderIlban_1::on_trigger_leave(engine::Object&) {}

void SafeZoneEnt::describe(engine::TypeBuilder<SafeZoneEnt>& t) {
    t.field("imt4", &SafeZoneEnt::imt4).field("imt3", &SafeZoneEnt::imt3);
}
void SafeZoneEnt::on_trigger_enter(engine::Object&) {}
void SafeZoneEnt::on_trigger_leave(engine::Object&) {}

void ParkingCol::describe(engine::TypeBuilder<ParkingCol>& t) {
    t.field("imt4", &ParkingCol::imt4).field("imt3", &ParkingCol::imt3);
}
void ParkingCol::on_trigger_enter(engine::Object&) {}
void ParkingCol::on_trigger_leave(engine::Object&) {}

void endcitycollider::describe(engine::TypeBuilder<endcitycollider>& t) {
    t.field("triggerent2", &endcitycollider::triggerent2).field("UpC", &endcitycollider::UpC);
}
void endcitycollider::on_trigger_enter(engine::Object&) {}
void endcitycollider::on_trigger_leave(engine::Object&) {}

}  // namespace game
