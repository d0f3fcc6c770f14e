#pragma once
// The two test courses as the report draws and names them, read from the plans the scenery
// and the examiners' volumes are laid from (content/yard/yard_layout.h,
// content/city/city_layout.h). Made once a process.
#include "game/report/course_plan.h"

namespace content::report {

/// The skills yard: its roads and its stations, each with the practice item that trains it.
const game::report::CoursePlan& yard_plan();
/// The road-test city: its streets and junctions, and the stretches of the route.
const game::report::CoursePlan& city_plan();

}  // namespace content::report
