#include "game/course/road_lane_change.h"

#include "game/course/road_penalty.h"

namespace game {

void CharoChange::describe(engine::TypeBuilder<CharoChange>& t) {
#define FIELD(f) t.field(#f, &CharoChange::f)
    FIELD(CharoColl);
    FIELD(imt4);
    FIELD(imt3);
    FIELD(imt5);
    FIELD(mytimer62);
    FIELD(k);
    FIELD(mytimer6);
    FIELD(CancelIvk);
    FIELD(Tvar);
#undef FIELD
    t.op("CharoC", &CharoChange::CharoC)
        .op("DoubleCk", &CharoChange::DoubleCk)
        .op("Uturn", &CharoChange::Uturn);
}

void CharoChange::CharoC() {}
void CharoChange::DoubleCk() {}
void CharoChange::Uturn() {}
void CharoChange::lane_change(SceneJuhang&, GearSwich&) {}
void CharoChange::on_trigger_enter(engine::Object&) {}
void CharoChange::on_trigger_stay(engine::Object&) {}
void CharoChange::on_trigger_leave(engine::Object&) {}

}  // namespace game
