#include "game/course/road_end.h"

#include "game/course/course_cues.h"

namespace game {

void End_Charo::describe(engine::TypeBuilder<End_Charo>& t) {
    t.field("imt3", &End_Charo::imt3);
}
void End_Charo::on_create() {}
void End_Charo::on_trigger_enter(engine::Object&) {}
void End_Charo::on_trigger_leave(engine::Object&) {}

void EndJuhangSign::describe(engine::TypeBuilder<EndJuhangSign>& t) {
    t.field("mytimerSign", &EndJuhangSign::mytimerSign)
        .field("vPos", &EndJuhangSign::vPos)
        .field("WalkR", &EndJuhangSign::WalkR);
}
void EndJuhangSign::on_create() {}
void EndJuhangSign::update() {}

}  // namespace game
