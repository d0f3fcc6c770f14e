/*
 * Judges a body inside a junction by combining the volume's own code with the lane it came from,
 * which the examiner holds in `GvarIn`. Entering is judged once per body, for turning speed and
 * for guide lines; staying is judged once per physics step, for speed alone. Penalties go out
 * through `links_.raise`, and without an examiner nothing is judged.
 */
#include "game/course/road_junction_interior.h"

#include <algorithm>

namespace game {

namespace {

using L = RoadLane;
using P = JunctionPath;

/// The lanes whose cars turn in the junction.
constexpr L kTurningLanes[] = {L::Arm1Left, L::Arm1Right, L::Arm2LeftStraight, L::Arm2Right,
                               L::Arm3Left, L::Arm3Right, L::Arm4LeftStraight, L::Arm4Right};

/// A line a turn from `after` must not touch, and what touching it costs.
struct GuideLine {
    P line;
    L after;
    RoadFault penalty;
};
constexpr RoadFault kCutGuideLine = RoadFault::LeftGuideLine,
                    kLeftRightEdge = RoadFault::RightEdgeMissed;
// Each line is tied to one lane, so a car from another arm may cross it freely. With `InColl` 112
// (`LeftGuide2`), only `GvarIn` 11 (`Arm1Left`) costs `LeftGuideLine`; 12, a straight lane,
// matches no row.
constexpr GuideLine kGuideLines[] = {
    {P::LeftGuide2, L::Arm1Left, kCutGuideLine},
    {P::LeftGuide3, L::Arm2LeftStraight, kCutGuideLine},
    {P::LeftGuide4, L::Arm3Left, kCutGuideLine},
    {P::LeftGuide1, L::Arm4LeftStraight, kCutGuideLine},
    {P::RightEdge1, L::Arm1Right, kLeftRightEdge},
    {P::RightEdge2, L::Arm2Right, kLeftRightEdge},
    {P::RightEdge3, L::Arm3Right, kLeftRightEdge},
    {P::RightEdge4, L::Arm4Right, kLeftRightEdge},
};

constexpr int kTurnSpeed = 30, kTopSpeed = 70, kSlowZoneSpeed = 30;  // km/h

}  // namespace

void StopLinecollider1::describe(engine::TypeBuilder<StopLinecollider1>& t) {
    using S = StopLinecollider1;
    t.field("InColl", &S::InColl)
        .field("OutColl", &S::OutColl)
        .field("imt4", &S::imt4)
        .field("imt3", &S::imt3);
}

int StopLinecollider1::speed() const {
    const auto* car = imt3.get();
    // An unwired car reads as 0, which is above no limit, so no speed penalty follows.
    return car ? car->currentSpeed : 0;
}

void StopLinecollider1::on_trigger_enter(engine::Object& other) {
    if (!course::any_but_traffic(touches_.enter(other))) return;
    auto* s = links_.need(*this, imt4, "imt4");
    if (!s) return;
    // Restarts the count of lane strips left; `CharoChange::DoubleCk` judges nothing while it is
    // below 2, so strips left before the junction do not count after it.
    s->i = 0;
    const bool from_turning_lane = std::any_of(std::begin(kTurningLanes), std::end(kTurningLanes),
                                               [&](L l) { return code(l) == s->GvarIn; });
    if (InColl == code(P::Turning) && from_turning_lane && speed() > kTurnSpeed)
        links_.raise(*this, imt4, RoadFault::TurnTooFast);
    for (const GuideLine& l : kGuideLines)
        if (InColl == code(l.line) && s->GvarIn == code(l.after))
            links_.raise(*this, imt4, l.penalty);
}

void StopLinecollider1::on_trigger_stay(engine::Object& other) {
    if (!course::any_but_traffic(touches_.stay(other))) return;
    auto* s = imt4.get();
    if (!s) return;
    const int v = speed();
    if (v > kTopSpeed) links_.raise(*this, imt4, RoadFault::TopSpeed);
    if (v > kSlowZoneSpeed && s->SafeZoneChk == 1) {
        // Clearing the flag before raising gives one penalty for each time it is set, not one per
        // step. At 75 km/h with the flag set, this comes on top of `TopSpeed`.
        s->SafeZoneChk = 0;
        links_.raise(*this, imt4, RoadFault::SlowZoneSpeed);
    }
}

}  // namespace game
