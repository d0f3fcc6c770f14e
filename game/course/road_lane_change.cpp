#include "game/course/road_lane_change.h"

#include <cstdlib>

namespace game {

namespace {

constexpr int kUturn = code(RoadLine::UturnLine);  // `GvarOut` while a U-turn is in progress
constexpr float kSettle = 4;      // s in a strip before leaving it counts as settled
constexpr float kCrossCheck = 2;  // s from a lane change to the two-lanes check
constexpr float kLateCheck = 7;   // s from a late-signalled change to the signal-off check
constexpr float kSignalChecks[] = {10, 17};  // s from a signalled change to the checks
constexpr float kUturnEnd = 5;  // s from the first strip entered after a U-turn to its end
constexpr float kLongOn = -10;  // `mytimerArrow` at or below: the signal on for 14 s or more

/// The turn signal a change towards one side asks for.
struct Side {
    int GearSwich::*signal;     ///< this side's signal on
    int GearSwich::*other;      ///< the other side's signal on
    int GearSwich::*cancelled;  ///< 1 for 5 s after this side's signal cancelled itself
    float GearSwich::*timer;    ///< 4 while off; counts down while on
};
constexpr Side kLeft{&GearSwich::arrowlight1, &GearSwich::arrowlight2, &GearSwich::arrowLChk,
                     &GearSwich::mytimerArrow1};
constexpr Side kRight{&GearSwich::arrowlight2, &GearSwich::arrowlight1, &GearSwich::arrowRChk,
                      &GearSwich::mytimerArrow2};

bool signalling(const GearSwich& g, const Side& side) {
    return g.*side.signal == 1 && g.*side.other == 0;
}

}  // namespace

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

void CharoChange::on_trigger_enter(engine::Object& other) {
    if (!course::any_but_traffic(touches_.enter(other))) return;
    auto* s = links_.need(*this, imt4, "imt4");
    auto* g = links_.need(*this, imt5, "imt5");
    if (!s || !g) return;
    s->CRvarIn = CharoColl;
    if (s->doubleCRck2 > 0) s->doubleCRck3 = s->doubleCRck2;
    if (s->doubleCRck1 > 0) s->doubleCRck2 = s->doubleCRck1;
    s->doubleCRck1 = s->CRvarIn;
    if (s->CRvarIn != s->CRvarOut) {
        invoke("DoubleCk", kCrossCheck);
        if (s->CRvarOut != 0 && s->GvarOut != kUturn) lane_change(*s, *g);
    }
    if (s->GvarOut == kUturn) invoke("Uturn", kUturnEnd);
}

// The signal the change asked for: missing, on for 4 s or less, or on long enough.
void CharoChange::lane_change(SceneJuhang& s, GearSwich& g) {
    const Side& side = s.CRvarIn > s.CRvarOut ? kRight : kLeft;
    if (!signalling(g, side)) {
        if (g.*side.cancelled != 1) links_.raise(*this, imt4, RoadFault::LaneChangeNoSignal);
        return;
    }
    if (g.*side.timer >= 0) {
        links_.raise(*this, imt4, RoadFault::LaneChangeSignalLate);
        invoke("CharoC", kLateCheck);
    }
    if (g.*side.timer <= 0)
        for (float delay : kSignalChecks) invoke("CharoC", delay);
}

void CharoChange::CharoC() {
    auto* s = links_.need(*this, imt4, "imt4");
    auto* g = links_.need(*this, imt5, "imt5");
    if (!s || !g || s->CRvarOut == 0 || s->GvarOut == kUturn || s->CollName != 0) return;
    for (const Side* side : {&kLeft, &kRight})
        if (g->*side->signal == 1 && g->*side->timer <= kLongOn) {
            links_.raise(*this, imt4, RoadFault::SignalLeftOn);
            return;
        }
}

void CharoChange::DoubleCk() {
    auto* s = links_.need(*this, imt4, "imt4");
    if (!s || s->i < 2 || s->GvarOut == kUturn) return;
    k = std::abs(s->doubleCRck3) - std::abs(s->doubleCRck1);
    if (std::abs(k) != 2) return;
    links_.raise(*this, imt4, RoadFault::TwoLanesAtOnce);
    s->i = 0;
}

void CharoChange::Uturn() {
    if (auto* s = links_.need(*this, imt4, "imt4")) s->GvarOut = 0;
}

void CharoChange::on_trigger_stay(engine::Object& other) {
    if (!course::any_but_traffic(touches_.stay(other))) return;
    auto* s = links_.need(*this, imt4, "imt4");
    if (!s || s->i != 1) return;
    mytimer62 -= world().clock().fixed_delta();
    if (mytimer62 > 0) return;
    s->i = 0;
    mytimer62 = kSettle;
}

void CharoChange::on_trigger_leave(engine::Object& other) {
    if (!course::any_but_traffic(touches_.leave(other))) return;
    auto* s = links_.need(*this, imt4, "imt4");
    if (!s) return;
    s->CRvarOut = CharoColl;
    cancel_invoke("CharoC");
    s->i += 1;
}

}  // namespace game
