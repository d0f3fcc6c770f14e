#pragma once
// The skills test as a route, drawn from the yard's plan (content/yard/yard_layout.h): the
// start box, the hill, the crossroads, the ring roads, the acceleration section, the
// emergency zones and the finish box, in the order the examiner's rules accept them.
#include "game/autopilot/route.h"

namespace game::autopilot {

class YardCourse : public RouteSource {
  public:
    Route plan(const CarShape& car) const override;
};

/// The route source of a scene by the cockpit's `checkScene` (1: the skills yard); nullptr
/// where the autopilot has no route yet (it then only answers the examiner).
const RouteSource* route_source(int check_scene);

}  // namespace game::autopilot
