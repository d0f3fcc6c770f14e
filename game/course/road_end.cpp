/*
 * Ends the road test when the test car arrives, and scrolls the sign's texture. `End_Charo` passes
 * touches through `touches_`, so the car's several colliders give one ending; its leave handler
 * keeps that record current, which lets a later entry count again.
 */
#include "game/course/road_end.h"

#include "engine/core/world.h"

namespace game {

namespace {

constexpr float kScrollSpeed = 0.2f;  // texture heights a second

}  // namespace

void End_Charo::describe(engine::TypeBuilder<End_Charo>& t) {
    t.field("imt3", &End_Charo::imt3);
}

void End_Charo::on_create() {
    if (!imt3) imt3 = world().find_component<GearSwich>();
}

void End_Charo::on_trigger_enter(engine::Object& other) {
    if (!course::test_car(touches_.enter(other))) return;
    auto* g = links_.need(*this, imt3, "imt3");
    if (!g) return;
    g->endvar = 1;
    g->EndInvoke();
}

void End_Charo::on_trigger_leave(engine::Object& other) {
    touches_.leave(other);
}

void EndJuhangSign::describe(engine::TypeBuilder<EndJuhangSign>& t) {
    t.field("mytimerSign", &EndJuhangSign::mytimerSign)
        .field("vPos", &EndJuhangSign::vPos)
        .field("WalkR", &EndJuhangSign::WalkR);
}

void EndJuhangSign::on_create() {
    if (!WalkR) WalkR = object().get<render::MeshRenderer>();
}

void EndJuhangSign::update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: 5 s add 0.2 * 5 =
    // 1, one full texture height.
    mytimerSign += kScrollSpeed * world().clock().delta();
    if (auto* r = links_.need(*this, WalkR, "WalkR"))
        r->material()->set_texture_offset({0, mytimerSign});
}

}  // namespace game
