/*
 * Turns a body's touches of a trigger volume into exam effects through one table. Each trigger
 * callback lets `touches_` settle which body counts, filters it with `judges`, finds the row of
 * `CollName` and hands that row's effect to `run`. `run` then acts on the examiner, the cockpit or
 * the volume's own two countdowns. Those countdowns persist between touches, so what one stay
 * leaves on them matters to the next.
 */
#include "game/course/road_lines.h"

#include <algorithm>
#include <iterator>

#include "game/course/course_cues.h"

namespace game {

// Has the default underlying type `int`, which is what lets the header declare it without its
// values and keep them private to this table.
enum class RoadLineVolume::Effect {
    None,
    Penalty,            ///< the row's penalty
    PenaltyUnlessLeft,  ///< the row's penalty unless the left signal is on
    OnEdge,             ///< examiner `NoSkidding` 1
    OffEdge,            ///< `NoSkidding` 0
    Dwell,              ///< the row's penalty every 5 s inside
    DwellReset,         ///< the dwell allowance back to 5 s
    Standstill,         ///< the row's penalty every 5 s standing, unless in N on the brake
    SchoolMessage,      ///< the cockpit's school-zone line
    CrossMessage,       ///< the cockpit's crossroads line
    EndMessage,         ///< the end sound and line, and `EndJucha` shown
    EndBox,             ///< the cockpit's step 28 and the finish reached
    UturnDone,          ///< examiner `GvarOut` 701; the signal cancelled 7 s later
};

// `penalty` is read only by `Penalty`, `PenaltyUnlessLeft`, `Dwell` and `Standstill`. Rows with
// none of these can leave it `{}`; giving such a row one of them needs a real fault there too.
struct RoadLineVolume::Rule {
    RoadLine line;
    Effect enter, stay, leave;
    RoadFault penalty;
    bool plain_only;  ///< not a code of the volumes near the end
};

namespace {

using E = RoadLineVolume::Effect;
using R = RoadLine;
using P = RoadFault;

// `mytimer5` and `mytimer6` start at the same 5 in the header. Change all three together, or the
// first interval will differ from the later ones.
constexpr float kAllowance = 5;      // s of dwell or standstill between two penalties
constexpr float kSignalDelay = 7;    // s from leaving the U-turn line to the signal's cancel
constexpr int kRoadFinishStep = 28;  // the cockpit's road-test step asking for the last stop

}  // namespace

// Every line code with what entering, staying inside and leaving its volume do.
static const RoadLineVolume::Rule kRules[] = {
    {R::RoadEdge, E::Penalty, E::OnEdge, E::OffEdge, P::RoadEdge, false},
    {R::FootPath, E::Penalty, E::None, E::None, P::FootPath, false},
    {R::CentreLine, E::Penalty, E::None, E::None, P::CentreLine, false},
    {R::ForbiddenLane, E::None, E::Dwell, E::DwellReset, P::ForbiddenLane, false},
    {R::NoLaneChange, E::Penalty, E::None, E::None, P::NoLaneChange, false},
    {R::ForbiddenWay, E::Penalty, E::None, E::None, P::WrongWay, true},
    {R::UturnLine, E::PenaltyUnlessLeft, E::None, E::UturnDone, P::UturnNoSignal, false},
    {R::SchoolSign, E::SchoolMessage, E::None, E::SchoolMessage, {}, false},
    {R::CrossHint, E::CrossMessage, E::None, E::None, {}, true},
    {R::CourseEnd, E::EndMessage, E::None, E::EndBox, {}, false},
    {R::WaitingPlace, E::None, E::Standstill, E::None, P::Standstill, false},
};

// The members belong to `RoadLineVolume`, so `&Line::imt4` is a pointer to a member of the base.
// Naming each field type lets it convert to one of `Line` instead of being deduced.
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

// `EndJucha` is registered between `CollName` and the shared fields; moving `CollName` into
// `describe_common` would change that order.
void GamjumLinecolliderEnd::describe(engine::TypeBuilder<GamjumLinecolliderEnd>& t) {
    t.field<int>("CollName", &GamjumLinecolliderEnd::CollName)
        .field("EndJucha", &GamjumLinecolliderEnd::EndJucha);
    describe_common(t);
}

// Searches afresh on each call, so a `CollName` changed while running takes effect at the next
// event. The first matching row wins, so a code must not appear twice in the table.
const RoadLineVolume::Rule* RoadLineVolume::rule() const {
    const auto* r = std::find_if(std::begin(kRules), std::end(kRules),
                                 [&](const Rule& x) { return code(x.line) == CollName; });
    if (r == std::end(kRules) || (near_end_ && r->plain_only)) return nullptr;
    return r;
}

// Both tests are false for nullptr, so callers need no null check of their own before asking.
bool RoadLineVolume::judges(const engine::Object* body) const {
    return near_end_ ? course::test_car(body) : course::any_but_traffic(body);
}

// `touches_` is told of the event before any filter, here and in the other two callbacks, so its
// record also covers bodies this volume does not judge.
void RoadLineVolume::on_trigger_enter(engine::Object& other) {
    const engine::Object* body = touches_.enter(other);
    if (!judges(body)) return;
    if (const Rule* r = rule()) run(r->enter, *r);
}

// Runs once per physics step for a counted body. Dropping the nullptr of a repeated touch matters
// most here: a car with several colliders would otherwise drain the countdowns several times per
// step.
void RoadLineVolume::on_trigger_stay(engine::Object& other) {
    const engine::Object* body = touches_.stay(other);
    if (!judges(body)) return;
    if (const Rule* r = rule()) run(r->stay, *r);
}

void RoadLineVolume::on_trigger_leave(engine::Object& other) {
    const engine::Object* body = touches_.leave(other);
    if (!judges(body)) return;
    if (const Rule* r = rule()) run(r->leave, *r);
}

// An effect whose reference is unset does nothing beyond the report made by `links_`, but effects
// that touch several objects still carry out the parts that do not need it.
void RoadLineVolume::run(Effect e, const Rule& r) {
    const float dt = world().clock().fixed_delta();
    switch (e) {
        case Effect::None:
            return;
        case Effect::Penalty:
            links_.raise(*this, imt4, r.penalty);
            return;
        case Effect::PenaltyUnlessLeft:
            // Only the left signal is looked at; the state of the right one makes no difference.
            if (auto* g = links_.need(*this, imt3, "imt3"); g && g->arrowlight1 == 0)
                links_.raise(*this, imt4, r.penalty);
            return;
        case Effect::OnEdge:
        case Effect::OffEdge:
            // Set again on every step inside, so the flag goes up with the first stay event rather
            // than on entry, and leaving clears it.
            if (auto* s = links_.need(*this, imt4, "imt4")) s->NoSkidding = e == Effect::OnEdge;
            return;
        case Effect::Dwell:
            // With a step of 0.02 s, 5 s lasts about 250 steps. The first step below zero raises
            // the penalty and restores the full 5 s, so staying on costs another one about every 5
            // s.
            mytimer5 -= dt;
            if (mytimer5 < 0) {
                mytimer5 = kAllowance;
                links_.raise(*this, imt4, r.penalty);
            }
            return;
        case Effect::DwellReset:
            // Without this a car that left after 3 s would have only 2 s on its next visit.
            mytimer5 = kAllowance;
            return;
        case Effect::Standstill: {
            auto* car = links_.need(*this, imt, "imt");
            auto* g = links_.need(*this, imt3, "imt3");
            // Movement pauses the countdown and does not restart it: after 3 s standing and a
            // short roll, 2 s remain.
            if (!car || !g || car->currentSpeed != 0) return;
            mytimer6 -= dt;
            if (mytimer6 >= 0) return;
            // Restored before the lever and brake are checked, so a driver waiting correctly also
            // gets a new 5 s. Only the state at the moment of expiry counts, not that of the
            // seconds before.
            mytimer6 = kAllowance;
            if (g->lever() != kLeverN || car->breakon != 1) links_.raise(*this, imt4, r.penalty);
            return;
        }
        case Effect::SchoolMessage:
            // The school sign's row runs this on entry and on leaving, so the cockpit gets the
            // same call for both.
            if (auto* g = links_.need(*this, imt3, "imt3")) g->SchoolMessage();
            return;
        case Effect::CrossMessage:
            if (auto* g = links_.need(*this, imt3, "imt3")) g->CrossMessage();
            return;
        case Effect::EndMessage:
            if (auto* g = links_.need(*this, imt3, "imt3")) {
                play(g->endmentJu);
                g->EndMessage();
            }
            // Kept outside the cockpit check, so the end object appears even when `imt3` is unset.
            // The plain volume returns nullptr and shows nothing.
            if (ObjRef* end = end_object()) show(*end, true);
            return;
        case Effect::EndBox:
            if (auto* g = links_.need(*this, imt3, "imt3")) {
                g->audiovar = kRoadFinishStep;
                g->endboxc = 1;
            }
            return;
        case Effect::UturnDone:
            // The stop-line volumes write their exit codes to this same examiner field, so the
            // U-turn replaces the last exit taken.
            if (auto* s = links_.need(*this, imt4, "imt4")) s->GvarOut = code(RoadLine::UturnLine);
            // The string must match the operation name registered in `describe_common`.
            invoke("WayLightChk2", kSignalDelay);
            return;
    }
}

// Reads the signals when the delay has run out, not when the car left the line, so a signal the
// driver has cancelled meanwhile is not switched again.
void RoadLineVolume::WayLightChk2() {
    auto* g = links_.need(*this, imt3, "imt3");
    if (!g) return;
    if (course::left_signal_alone(*g)) g->allowlightSW();
    if (course::right_signal_alone(*g)) g->allowlightSW2();
}

}  // namespace game
