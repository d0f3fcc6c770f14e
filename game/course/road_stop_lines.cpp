/*
 * Judges cars at stop lines, exits and crosswalks from constant tables keyed by `InColl` and
 * `OutColl`. Entering a lane on its go phase stores the lane in the examiner's `GvarIn`, and the
 * exits and crosswalks beyond compare themselves with it, so the volumes of a junction depend on
 * being crossed in that order. Leaving a lane volume judges the phase a second time. The head's
 * code is copied just before each judgement.
 */
#include "game/course/road_stop_lines.h"

#include <algorithm>

namespace game {

namespace {

using L = RoadLane;
using X = RoadExit;

// The codes the lanes wait for, as the heads publish them.
constexpr float kIlbanGreen = SignLightAniILBAN::code(SignalPhase::Green);         // 0.21
// Phases are compared with `==`, so these must come from the heads' own code functions. A plain
// literal `0.415` is a double and would not equal the float.
constexpr float kIlbanArrow = SignLightAniILBAN::code(SignalPhase::RedLeftArrow);  // 0.415
constexpr float kDongsiGreen = SignLightAniDONGSI1::code(SignalPhase::Green);      // 0.345
constexpr float kWalk = code_of(kPedestrianCodes, SignalPhase::Walk);              // 0
constexpr float kDontWalk = code_of(kPedestrianCodes, SignalPhase::DontWalk);      // 0.5

/// Which copied code a lane reads.
enum class Reads { Vehicle, Pedestrian };  // StopLineY, StopLineX
/// Which codes forbid a lane: every code but its go, or only the walk of its crosswalk.
enum class Forbids { AnyOther, Walk };

/// A pair of lanes that behave alike and the phase they may be entered on.
struct LaneRule {
    // Opposite arms share a rule: 1 with 3, and 2 with 4.
    L lanes[2];
    Reads reads;
    float go;
    Forbids forbids;
};
constexpr LaneRule kLanes[] = {
    {{L::Arm3Left, L::Arm1Left}, Reads::Vehicle, kIlbanArrow, Forbids::AnyOther},
    {{L::Arm3Straight, L::Arm1Straight}, Reads::Vehicle, kIlbanGreen, Forbids::AnyOther},
    {{L::Arm3Straight2, L::Arm1Straight2}, Reads::Vehicle, kIlbanGreen, Forbids::AnyOther},
    {{L::Arm4LeftStraight, L::Arm2LeftStraight}, Reads::Vehicle, kDongsiGreen, Forbids::AnyOther},
    {{L::Arm4Straight, L::Arm2Straight}, Reads::Vehicle, kDongsiGreen, Forbids::AnyOther},
    {{L::Arm3Right, L::Arm1Right}, Reads::Pedestrian, kDontWalk, Forbids::Walk},
    {{L::Arm4Right, L::Arm2Right}, Reads::Pedestrian, kDontWalk, Forbids::Walk},
};

/// An exit and the lanes (one or two; `None` fills) it may be reached from.
struct ExitRule {
    X exit;
    L after[2];
};
constexpr ExitRule kExits[] = {
    {X::Arm1Lane1, {L::Arm3Straight, L::Arm4LeftStraight}},
    {X::Arm1Lane2, {L::Arm3Straight2, L::None}},
    {X::Arm1Lane3, {L::Arm2Right, L::None}},
    {X::Arm2Lane1, {L::Arm1Left, L::Arm4LeftStraight}},
    {X::Arm2Lane2, {L::Arm4Straight, L::None}},
    {X::Arm2Lane3, {L::Arm3Right, L::None}},
    {X::Arm3Lane1, {L::Arm1Straight, L::Arm2LeftStraight}},
    {X::Arm3Lane2, {L::Arm1Straight2, L::None}},
    {X::Arm3Lane3, {L::Arm4Right, L::None}},
    {X::Arm4Lane1, {L::Arm2LeftStraight, L::Arm3Left}},
    {X::Arm4Lane2, {L::Arm2Straight, L::None}},
    {X::Arm4Lane3, {L::Arm1Right, L::None}},
};

enum class Side { Left, Right };
/// A crosswalk crossed by a turn from a lane, and the indicator that turn needs.
struct CrosswalkTurn {
    L crosswalk;
    L after;
    Side side;
};
// Each crosswalk has two rows with different lanes, one for the left turn and one for the right,
// so at most one row matches an entry.
constexpr CrosswalkTurn kCrosswalkTurns[] = {
    {L::Crosswalk2, L::Arm1Left, Side::Left},   {L::Crosswalk3, L::Arm2LeftStraight, Side::Left},
    {L::Crosswalk4, L::Arm3Left, Side::Left},   {L::Crosswalk1, L::Arm4LeftStraight, Side::Left},
    {L::Crosswalk2, L::Arm3Right, Side::Right}, {L::Crosswalk3, L::Arm4Right, Side::Right},
    {L::Crosswalk4, L::Arm1Right, Side::Right}, {L::Crosswalk1, L::Arm2Right, Side::Right},
};
constexpr L kCrosswalks[] = {L::Crosswalk1, L::Crosswalk2, L::Crosswalk3, L::Crosswalk4};

// Gives nullptr for a crosswalk, whose code also travels in `InColl`, so crosswalks skip the lane
// judgement.
const LaneRule* lane_rule(int in) {
    for (const LaneRule& r : kLanes)
        if (code(r.lanes[0]) == in || code(r.lanes[1]) == in) return &r;
    return nullptr;
}

const ExitRule* exit_rule(int out) {
    for (const ExitRule& r : kExits)
        if (code(r.exit) == out) return &r;
    return nullptr;
}

enum class Verdict { Go, Forbidden, Neither };
/// What the copied codes `y` and `x` say of a lane of `r`.
Verdict judge(const LaneRule& r, float y, float x) {
    const float phase = r.reads == Reads::Vehicle ? y : x;
    if (phase == r.go) return Verdict::Go;
    return r.forbids == Forbids::AnyOther || phase == kWalk ? Verdict::Forbidden : Verdict::Neither;
}

// The `None` test keeps the filler of one-lane rows from matching when `GvarIn` holds no lane.
bool permitted(const ExitRule& r, int lane_in) {
    return std::any_of(std::begin(r.after), std::end(r.after),
                       [&](L a) { return a != L::None && code(a) == lane_in; });
}

}  // namespace

// Each member needs its own `describe`, while the body is the same for all that have a head.
// `StopLinecolliderCrossOut` is written out below because it has no `imtS` to register.
#define MEMBER(T)                                 \
    void T::describe(engine::TypeBuilder<T>& t) { \
        describe_member(t);                       \
    }
MEMBER(StopLinecolliderIlban)
MEMBER(StopLinecolliderDongSi1)
MEMBER(StopLinecolliderDongSi2)
MEMBER(StopLinecolliderDongSiWalk1)
MEMBER(StopLinecolliderDongSiWalk2)
MEMBER(StopLinecolliderIlbanWalk)
MEMBER(StopLinecolliderIlbanWalk2)
#undef MEMBER
void StopLinecolliderCrossOut::describe(engine::TypeBuilder<StopLinecolliderCrossOut>& t) {
    describe_volume(t);
}

void StopLineVolume::on_trigger_enter(engine::Object& other) {
    if (!course::any_but_traffic(touches_.enter(other))) return;
    auto* s = links_.need(*this, imt4, "imt4");
    auto* g = links_.need(*this, imt3, "imt3");
    if (s && g) entered(*s, *g);
}

// Uses `get` and not `need`, as an unset cockpit was already reported on entry.
void StopLineVolume::on_trigger_leave(engine::Object& other) {
    if (!course::any_but_traffic(touches_.leave(other))) return;
    if (auto* g = imt3.get()) left(*g);
}

void StopLineVolume::entered(SceneJuhang& s, const GearSwich& g) {
    s.CRvarOut = 0;
    read_head();
    if (const LaneRule* r = lane_rule(InColl)) {
        const Verdict v = judge(*r, StopLineY, StopLineX);
        // Any other verdict leaves `GvarIn` at the lane stored before, and the next exit is judged
        // against that one.
        if (v == Verdict::Go) s.GvarIn = InColl;
        if (v == Verdict::Forbidden) raise(RoadFault::StopLine);
    }
    // Comes after the lane rule, so a volume with both codes checks its exit against the lane just
    // stored. For example, `Arm2Lane2` accepts only `Arm4Straight`; after `Arm4Right` it raises
    // `WrongExit`.
    if (const ExitRule* r = exit_rule(OutColl)) {
        if (permitted(*r, s.GvarIn))
            s.GvarOut = OutColl;
        else
            raise(RoadFault::WrongExit);
    }
    const auto in = static_cast<L>(InColl);
    if (std::find(std::begin(kCrosswalks), std::end(kCrosswalks), in) == std::end(kCrosswalks))
        return;
    if (StopLineX == kWalk) raise(RoadFault::PedestrianWalk);
    for (const CrosswalkTurn& t : kCrosswalkTurns) {
        if (t.crosswalk != in || code(t.after) != s.GvarIn) continue;
        const bool left = t.side == Side::Left;
        const int on = left ? g.arrowlight1 : g.arrowlight2;
        const int cancelled = left ? g.arrowLChk : g.arrowRChk;
        // The signal is judged now and only the penalty waits: `WayLightChk` tests nothing again,
        // so signalling within the 0.3 s does not avert it.
        if (on != 1 && cancelled != 1) invoke("WayLightChk", 0.3f);
    }
}

void StopLineVolume::left(const GearSwich& g) {
    read_head();
    const LaneRule* r = lane_rule(InColl);
    // The phase may have changed since entry, so a car that came in on green can still be fined
    // here. It must be in D with the brake released; braking or another lever position avoids the
    // penalty.
    if (r && judge(*r, StopLineY, StopLineX) == Verdict::Forbidden && g.breakon == 0 &&
        g.lever() == kLeverD)
        raise(RoadFault::SignalViolation);
}

void StopLineVolume::WayLightChk() {
    raise(RoadFault::NoTurnSignal);
}

}  // namespace game
