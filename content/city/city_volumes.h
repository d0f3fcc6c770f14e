#pragma once
// The road course's rule volumes, laid from the city's plan: the three junctions (kit), the
// start, the lines along every street (road edge, centre line, footpaths, solid lane lines),
// the lane strips, the bus lane, the school zone, the U-turn, the navigation prompts, the
// crossroads hint, the parking entrance and the end of the course. Every volume stands on the
// rule layer, which traffic sensors leave out of their ray casts.
#include "content/cockpit/road_examiner_kit.h"
#include "content/kit/junction_kit.h"
#include "engine/core/world.h"

namespace content::city {

/// Collision layer of the rule volumes.
inline constexpr int kRuleLayer = 8;

struct CourseLinks {
    game::GearSwich* cockpit = nullptr;
    const RoadExaminer* examiner = nullptr;
    game::CarControleScriptAndroid* car = nullptr;
};

struct Course {
    engine::Object* root = nullptr;
    std::vector<kit::JunctionVolumes> junctions;  ///< in the order of kJunctions
    int volumes = 0;
};

Course lay_course(engine::World& w, const CourseLinks& links);

}  // namespace content::city
