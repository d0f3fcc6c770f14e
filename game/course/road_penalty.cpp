/*
 * Logs and raises a penalty; an unset examiner ends it without an error report.
 */
#include "game/course/road_penalty.h"

#include <string>

namespace game::course {

void raise(const Ref<SceneJuhang>& examiner, RoadPenalty p) {
    auto* s = examiner.get();
    if (!s) return;
    s->world().log().event("road penalty", std::to_string(code(p)));
    s->Gamjum(code(p));
}

}  // namespace game::course
