/*
 * Walks the player through the start of the road test and judges the stop at its end. The rows
 * form a chain of steps from `Begin` to `Driving`, each waiting for the state the previous one
 * asked for. No row acts on `Driving`; the chain resumes once `ToRightmostLane` is set from
 * outside this table. The stop then runs on `mytimer10` and ends in `Over`, which has no row
 * either, so the outcome is raised once.
 */
#include "game/exam/road_rules.h"

#include "game/cockpit/gear_swich.h"
#include "game/cockpit/scene_juhang.h"
#include "game/host/host_calls.h"

namespace game::exam {

namespace {

using S = RoadStep;
using G = GearSwich;
using R = Rule<GearSwich, RoadStep>;

constexpr int kLate = 3;           // an instruction not followed in time
constexpr int kNotRightmost = 50;  // stopped outside the rightmost lane
constexpr int kRightmostLane = 3;  // `SceneJuhang::CRvarIn` of the rightmost lane
const char* const kAllOverLine = "所有考试都已结束。";

bool key_on(const G& g) {
    return g.keyswnum == 1;
}
bool belted(const G& g) {
    return g.safeswnum == 1;
}
// Shared gate of the pulling-away steps: key on, belt fastened, parking brake released (1).
// Undoing one of them holds the step where it is but does not move it back.
bool under_way(const G& g) {
    return key_on(g) && belted(g) && g.sidegearswnum == 1;
}
bool manual(const G& g) {
    return g.manual_car();
}
/// Automatic: the lever at P; manual: the stick in first gear or reverse.
bool parked_gear(const G& g) {
    if (!manual(g)) return g.lever() == kLeverP;
    // An unlinked stick reads as 0, neither first gear (1) nor reverse (6), so the car does not
    // count as parked.
    const int gear = g.imt6 ? g.imt6->stick_gear() : 0;
    return gear == 1 || gear == 6;
}
bool parked(const G& g) {
    return g.sidegearswnum == 0 && parked_gear(g);
}
bool in_rightmost_lane(const G& g) {
    const auto* road = g.imt4.get();
    // With no road scene linked this is false, so a car parked in time takes the wrong-lane row
    // and its penalty.
    return road && road->CRvarIn == kRightmostLane;
}
// Also gates the tick, so the timer stops just after passing zero. From 0.01 s, a frame of 0.02 s
// leaves -0.01: the in-time rows no longer match, and the late row further down can fire in the
// same pass.
bool stopping_in_time(const G& g) {
    return g.mytimer10 >= 0;
}
void game_over_advert(G& g) {
    ad_manager_call(g.world(), "ShowGameOver");
}
void verdict_soon(G& g) {
    game_over_advert(g);
    g.invoke("EndInvoke", 1);
}

// clang-format off
const R kRoad[] = {
    {.steps = at(S::Begin), .hides = {&G::MiniMap1, &G::MiniMapPoint}, .moves = true,
     .next = S::Seated},
    {.steps = at(S::Seated), .quiet = {&G::bbic},
     .when = [](const G& g) { return !key_on(g) && belted(g); }, .shows = {&G::pointer2},
     .moves = true, .next = S::StartEngine, .line = "请启动引擎。"},
    {.steps = at(S::StartEngine),
     .when = [](const G& g) {
         // The key being on is not enough: the starter must be heard, and the parking brake must
         // still be set (0), as the next step asks for its release.
         return key_on(g) && belted(g) && g.sidegearswnum == 0 && G::playing(g.carenginAudio);
     },
     .hides = {&G::pointer2}, .shows = {&G::pointer3}, .moves = true,
     .next = S::ReleaseParkingBrake, .line = "松开手刹。"},
    {.steps = at(S::ReleaseParkingBrake),
     .when = [](const G& g) { return under_way(g) && g.lever() != kLeverD && !manual(g); },
     .hides = {&G::pointer3}, .shows = {&G::pointer7, &G::pointer9}, .moves = true,
     .next = S::ShiftToDrive, .line = "踩下制动器，将档位换至D。"},
    {.steps = at(S::ReleaseParkingBrake),
     .when = [](const G& g) { return under_way(g) && g.lever() != kLeverD && manual(g); },
     .hides = {&G::pointer3}, .shows = {&G::pointer92}, .moves = true,
     .next = S::ShiftToDrive, .line = "踩下离合器，将档位更改为1。"},
    {.steps = at(S::ShiftToDrive),
     .when = [](const G& g) { return under_way(g) && g.lever() == kLeverD; },
     .hides = {&G::pointer7, &G::pointer9, &G::pointer92}, .shows = {&G::pointer11},
     .moves = true, .next = S::LeftSignal, .line = "打开左转向指示器并开始。"},
    {.steps = at(S::LeftSignal),
     .when = [](const G& g) {
         return under_way(g) && g.lever() == kLeverD && g.arrowlight1 == 1;
     },
     .hides = {&G::pointer11}, .moves = true, .next = S::Driving, .line = ""},
    // The finish: the right signal, then parking brake and P (first gear or reverse).
    {.steps = at(S::ToRightmostLane), .when = [](const G& g) { return g.endboxc == 1; },
     .shows = {&G::pointer10}, .moves = true, .next = S::Stopping,
     .timer = &G::mytimer10, .seconds = kStoppingSeconds, .line = "右转闪烁并停止。"},
    {.steps = at(S::Stopping),
     .when = [](const G& g) {
         // The active `pointer10` makes this row fire once: the row hides it, so the next pass
         // does not say the line again.
         return g.endboxc == 1 && g.arrowlight2 == 1 && g.arrowlight1 == 0 && g.pointer10 &&
                g.pointer10->active_self() && !manual(g);
     },
     .hides = {&G::pointer10}, .shows = {&G::pointer3, &G::pointer8, &G::pointer9},
     .line = "关闭驻车制动器并将档位更改为P"},
    {.steps = at(S::Stopping),
     .when = [](const G& g) {
         return g.endboxc == 1 && g.arrowlight2 == 1 && g.arrowlight1 == 0 && g.pointer10 &&
                g.pointer10->active_self() && manual(g);
     },
     .hides = {&G::pointer10}, .shows = {&G::pointer3, &G::pointer92},
     .line = "关闭驻车制动器并将档位更改为1或R。"},
    {.steps = at(S::Stopping), .when = stopping_in_time, .tick = &G::mytimer10},
    // Parked in time: in the rightmost lane the test is over, elsewhere it is lost.
    {.steps = at(S::Stopping),
     .when = [](const G& g) { return stopping_in_time(g) && parked(g) && in_rightmost_lane(g); },
     .moves = true, .next = S::Over, .line = kAllOverLine, .clears = true,
     .then = verdict_soon},
    {.steps = at(S::Stopping),
     .when = [](const G& g) {
         return stopping_in_time(g) && parked(g) && !in_rightmost_lane(g);
     },
     .code = kNotRightmost, .moves = true, .next = S::Over,
     .line = "由于您没有在最右边的车道上停车，因此您失去了考试资格。", .clears = true,
     .then = game_over_advert},
    // Not parked in time.
    {.steps = at(S::Stopping),
     .when = [](const G& g) { return g.mytimer10 <= 0 && !parked(g); }, .code = kLate,
     .moves = true, .next = S::Over, .line = kAllOverLine, .clears = true,
     .then = verdict_soon},
};
// clang-format on

}  // namespace

// For this table `run` reads the host's `ExamStep` as a `RoadStep` number, so these rules must not
// run during the skills test: 3 is `ReleaseParkingBrake` here and `GearVoice` there.
std::span<const Rule<GearSwich, RoadStep>> road_rules() {
    return kRoad;
}

}  // namespace game::exam
