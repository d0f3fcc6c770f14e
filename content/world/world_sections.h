#pragma once
// Free driving's world beyond the city: the named sections "CityOnOff" (the city's blocks),
// "CityHighWay" (south of the city), "SummerM" and "WinterM" (the mountain road north of
// it) and "GinungMap" (the skills yard west of it), and in the free-drive city the
// volumes at its ways out, the snowfall, the sea and the choice menu on "Panel".
#include <utility>

#include "engine/core/world.h"

namespace content {

/// The corners (x, z, metres) of everything free driving can reach: the city and its sections.
std::pair<engine::Vec2, engine::Vec2> free_drive_bounds();

/// Adds the five section builders to the world's resources.
void register_world_sections(engine::World& w);

/// In the free-drive city (after its pause menu): the boundary volumes, `CityOnOff_Chk`,
/// the snowfall round `player`, the sea and the choice menu.
void add_world_sections(engine::World& w, engine::Object* player);

}  // namespace content
