#include "game/course/road_lines.h"

#include "game/course/course_cues.h"
#include "game/course/road_penalty.h"

namespace game {

template <class Line>
static void describe_common(engine::TypeBuilder<Line>& t) {
    t.template field<Ref<SceneJuhang>>("imt4", &Line::imt4)
        .template field<Ref<GearSwich>>("imt3", &Line::imt3)
        .template field<Ref<CarControleScriptAndroid>>("imt", &Line::imt)
        .template field<float>("mytimer5", &Line::mytimer5)
        .template field<float>("mytimer6", &Line::mytimer6)
        .template op<void>("WayLightChk2", &Line::WayLightChk2);
}

void GamjumLinecollider::describe(engine::TypeBuilder<GamjumLinecollider>& t) {
    t.field<int>("CollName", &GamjumLinecollider::CollName);
    describe_common(t);
}

void GamjumLinecolliderEnd::describe(engine::TypeBuilder<GamjumLinecolliderEnd>& t) {
    t.field<int>("CollName", &GamjumLinecolliderEnd::CollName)
        .field("EndJucha", &GamjumLinecolliderEnd::EndJucha);
    describe_common(t);
}

void RoadLineVolume::WayLightChk2() {}
bool RoadLineVolume::judges(const engine::Object*) const {
    return false;
}
void RoadLineVolume::on_trigger_enter(engine::Object&) {}
void RoadLineVolume::on_trigger_stay(engine::Object&) {}
void RoadLineVolume::on_trigger_leave(engine::Object&) {}

}  // namespace game
