#pragma once
// What the learner sees of the road-test city, laid from its plan: streets with their lanes,
// lines, crosswalks and stop lines, pavements and kerbs, buildings, lamp posts, the school
// zone, the bus lane, the parking lot and the wall round it all. Markings of one colour are one
// mesh, so the whole city costs a few dozen draws.
#include "engine/core/world.h"

namespace content::city {

/// Who the city is built for.
enum class CityUse {
    RoadTest,   ///< all of it, closed by its wall
    FreeDrive,  ///< the streets ("CityOff") and the wall with its ways out; no blocks
};

void build_city_scenery(engine::World& w, CityUse use = CityUse::RoadTest);
/// The blocks of free driving's city section: buildings, roofs, the school signs, the lamp
/// posts and the cars parked in the lot, under a new root "CityOnOff".
engine::Object* build_city_blocks(engine::World& w);

}  // namespace content::city
