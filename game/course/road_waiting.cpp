/*
 * Judges a car waiting before a signal, using two countdowns that run on the fixed step while a
 * counted body stays in the volume. One runs while the car stands without neutral and brake, the
 * other while the head's code equals the volume's go code. Each reloads after its penalty, so a
 * lasting fault is charged again. The derived classes supply the code through `read_go`, and
 * entering and leaving set and clear the examiner's `CollName`.
 */
#include "game/course/road_waiting.h"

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
constexpr int kWaitingPlace = code(RoadLine::WaitingPlace);

// A `CollName2` missing from the table gives nullptr, and `departure` then judges nothing.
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

// False for an unset lamp or one without a material; `departure` then leaves its countdown where
// it stood.
bool GamjumLinecollider1::read_go(float& code) {
    const auto* lamp = links().need(*this, UpC, "UpC");
    if (!lamp || !lamp->shared_material()) return false;
    code = lamp->shared_material()->texture_offset(render::kMainTex).y;
    return true;
}

// Callers pass the touch tracker's result in, so the tracker is updated even when `CollName` keeps
// the volume from judging.
bool WaitingVolume::counts(const engine::Object* body) const {
    return CollName == kWaitingPlace &&
           (main_car_only_ ? course::test_car(body) : course::any_but_traffic(body));
}

void WaitingVolume::on_trigger_enter(engine::Object& other) {
    if (!counts(touches_.enter(other))) return;
    if (auto* s = links_.need(*this, imt4, "imt4")) s->CollName = kWaitingPlace;
}

void WaitingVolume::on_trigger_leave(engine::Object& other) {
    if (!counts(touches_.leave(other))) return;
    // A plain `get`, because entering has already reported an unset link.
    if (auto* s = imt4.get()) s->CollName = 0;
}

void WaitingVolume::on_trigger_stay(engine::Object& other) {
    if (!counts(touches_.stay(other)) || !links_.need(*this, imt4, "imt4")) return;
    const float dt = world().clock().fixed_delta();
    standstill(dt);
    departure(dt);
}

void WaitingVolume::standstill(float dt) {
    const auto* car = links_.need(*this, imt, "imt");
    const auto* g = links_.need(*this, imt3, "imt3");
    if (!car || !g) return;
    if (car->currentSpeed > 0) {
        mytimer6 = kStandstillSeconds;
        return;
    }
    // Counted down before the lever and brake are looked at; neutral with the brake held then
    // restores the full 6 s.
    mytimer6 -= dt;
    if (g->lever() == kLeverN && car->breakon == 1) {
        mytimer6 = kStandstillSeconds;
    } else if (mytimer6 < 0) {
        mytimer6 = kStandstillSeconds;
        links_.raise(*this, imt4, RoadFault::Standstill);
    }
}

void WaitingVolume::departure(float dt) {
    const GoCode* go = go_code(CollName2);
    float now = 0;
    if (!go || !read_go(now)) return;
    StopLineY = now;
    // The comparison is exact: a head showing 0.21f matches Green, but 0.2101f would not. Any
    // other code reloads the allowance, so each go phase read after another code starts with the
    // full time.
    if (StopLineY != go->code) {
        mytimer20 = departure_;
        return;
    }
    mytimer20 -= dt;
    if (mytimer20 < 0) {
        mytimer20 = departure_;
        links_.raise(*this, imt4, RoadFault::SlowToDepart);
    }
}

}  // namespace game
