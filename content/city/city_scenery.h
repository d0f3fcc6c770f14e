#pragma once
// What the learner sees of the road-test city, laid from its plan: streets with their lanes,
// lines, crosswalks and stop lines, pavements and kerbs, buildings, lamp posts, the school
// zone, the bus lane, the parking lot and the wall round it all. Markings of one colour are one
// mesh, so the whole city costs a few dozen draws.
#include "engine/core/world.h"

namespace content::city {

void build_city_scenery(engine::World& w);

}  // namespace content::city
