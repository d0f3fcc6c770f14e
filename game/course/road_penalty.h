#pragma once
// How a road volume raises a penalty: one call of the examiner's `Gamjum`, noted first on the
// event log as "road penalty" with the code, so that a course can be traced however the
// examiner answers. An unwired examiner raises nothing.
#include "game/cockpit/scene_juhang.h"
#include "game/course/road_codes.h"

namespace game::course {

void raise(const Ref<SceneJuhang>& examiner, RoadPenalty p);

}  // namespace game::course
