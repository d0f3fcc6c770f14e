#include "game/course/road_waiting.h"

#include "game/course/road_volume.h"

namespace game {

namespace {

/// The code each `CollName2` waits for: the lamp's texture offsets for the lamp, the road
/// head's codes otherwise.
struct GoCode {
    WaitingGo go;
    float code;
};
constexpr GoCode kGoCodes[] = {
    {WaitingGo::Lamp, 1.345f}, {WaitingGo::LeftArrow, 0.415f}, {WaitingGo::Green, 0.21f}};

constexpr float kStandstillSeconds = 6;
constexpr int kStoodInGear = 22, kSlowToDepart = 23;

const GoCode* go_code(int coll_name2) {
    for (const GoCode& g : kGoCodes)
        if (code(g.go) == coll_name2) return &g;
    return nullptr;
}

}  // namespace

void GamjumLinecollider1::describe(engine::TypeBuilder<GamjumLinecollider1>& t) {
    describe_volume(t);
    t.field("UpC", &GamjumLinecollider1::UpC);
}
void GamjumLinecolliderNChk1::describe(engine::TypeBuilder<GamjumLinecolliderNChk1>& t) {
    describe_volume(t);
}
void GamjumLinecolliderNChk2::describe(engine::TypeBuilder<GamjumLinecolliderNChk2>& t) {
    describe_volume(t);
}
void GamjumLinecolliderNChk3::describe(engine::TypeBuilder<GamjumLinecolliderNChk3>& t) {
    describe_volume(t);
}

bool GamjumLinecollider1::read_go(float& code) const {
    const auto* lamp = UpC.get();
    if (!lamp || !lamp->shared_material()) return false;
    code = lamp->shared_material()->texture_offset(render::kMainTex).y;
    return true;
}

bool WaitingVolume::counts(const engine::Object* body) const {
    return body && CollName == kWaitingVolume && (!main_car_only_ || body->tag() == "MainCar");
}

void WaitingVolume::on_trigger_enter(engine::Object& other) {
    if (!counts(touches_.enter(other))) return;
    if (auto* s = course::linked(*this, imt4, "imt4 (SceneJuhang)", reported_unwired_))
        s->CollName = kWaitingVolume;
}

void WaitingVolume::on_trigger_leave(engine::Object& other) {
    if (!counts(touches_.leave(other))) return;
    if (auto* s = imt4.get()) s->CollName = 0;
}

void WaitingVolume::on_trigger_stay(engine::Object& other) {
    if (!counts(touches_.stay(other))) return;
    auto* s = course::linked(*this, imt4, "imt4 (SceneJuhang)", reported_unwired_);
    if (!s) return;
    const float dt = world().clock().fixed_delta();
    standstill(*s, dt);
    departure(*s, dt);
}

void WaitingVolume::standstill(SceneJuhang& s, float dt) {
    const auto* car =
        course::linked(*this, imt, "imt (CarControleScriptAndroid)", reported_unwired_);
    const auto* g = course::linked(*this, imt3, "imt3 (GearSwich)", reported_unwired_);
    if (!car || !g) return;
    if (car->currentSpeed > 0) {
        mytimer6 = kStandstillSeconds;
        return;
    }
    mytimer6 -= dt;
    if (g->lever() == kLeverN && car->breakon == 1) {
        mytimer6 = kStandstillSeconds;
    } else if (mytimer6 < 0) {
        mytimer6 = kStandstillSeconds;
        course::road_penalty(s, kStoodInGear);
    }
}

void WaitingVolume::departure(SceneJuhang& s, float dt) {
    const GoCode* go = go_code(CollName2);
    if (!go) return;
    float now = 0;
    if (!read_go(now)) {
        course::report_unlinked(*this, main_car_only_ ? "UpC (lamp)" : "imtS (signal head)",
                                reported_unwired_);
        return;
    }
    StopLineY = now;
    if (StopLineY != go->code) {
        mytimer20 = departure_;
        return;
    }
    mytimer20 -= dt;
    if (mytimer20 < 0) {
        mytimer20 = departure_;
        course::road_penalty(s, kSlowToDepart);
    }
}

}  // namespace game
