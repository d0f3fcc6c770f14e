/*
 * Works out whether a stop wall stands: vehicle walls look up the head's published code in a rule
 * table, while the pedestrian wall mirrors one scene object at each poll.
 */
#include "game/traffic/ai_stop_walls.h"

namespace game {

// Codes are compared exactly, so they must equal the table's floats. Lane 42 hides at 0.21, shows
// at 0.415 and keeps its state at 0.5; an unknown lane keeps it at any code.
WallChange stop_wall_change(int lane_code, float code) {
    for (const StopWallRule& r : kStopWallRules) {
        if (r.lane_code != lane_code) continue;
        for (int i = 0; i < r.count; ++i)
            if (r.considered[i] == code)
                return code == r.opens ? WallChange::Hide : WallChange::Show;
        return WallChange::Keep;
    }
    return WallChange::Keep;
}

void AiCarStopCollUp::describe(engine::TypeBuilder<AiCarStopCollUp>& t) {
    describe_wall(t);
}
void AiCarStopCollUp2::describe(engine::TypeBuilder<AiCarStopCollUp2>& t) {
    describe_wall(t);
}
void AiCarStopCollUp3::describe(engine::TypeBuilder<AiCarStopCollUp3>& t) {
    describe_wall(t);
}

void AiCarStopColl::describe(engine::TypeBuilder<AiCarStopColl>& t) {
    t.field("WalkSignDown", &AiCarStopColl::WalkSignDown)
        .field("CollinderN", &AiCarStopColl::CollinderN)
        .field("CollName", &AiCarStopColl::CollName)
        .field("StopLineY", &AiCarStopColl::StopLineY)
        .field("StopLineX", &AiCarStopColl::StopLineX)
        .op("Poll", &AiCarStopColl::Poll);
}

void AiCarStopColl::Poll() {
    // Other lane codes leave the wall as it was.
    if (CollName != 33 && CollName != 44) return;
    const auto* sign = WalkSignDown.get();
    auto* wall = CollinderN.get();
    if (sign && wall) wall->set_active(!sign->active_self());
}

}  // namespace game
