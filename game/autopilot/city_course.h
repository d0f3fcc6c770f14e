#pragma once
// The road test as a route, drawn from the city's plan (content/city/city_layout.h): out of
// the start place over to lane 2, straight over junction 1, through the school zone, into
// the pocket of junction 2 and round the U-turn on its arrow, back into the pocket of
// junction 1 and left, over two lanes past the bus lane one at a time, right at junction 3
// and down the east road's rightmost lane to the finish. Lanes are the ones the navigation
// prompts ask for; every stop line is a stop that waits for its own lane's go.
#include "game/autopilot/route.h"

namespace game::autopilot {

class CityCourse : public RouteSource {
  public:
    Route plan(const CarShape& car) const override;
};

}  // namespace game::autopilot
