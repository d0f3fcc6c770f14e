#pragma once
// The sea shore along the highway's southbound side: sand, the sea, waves running up the beach
// (`WaveAnimation` strips, hidden where the wave shader cannot run) and palms; trees on the
// land side. The trees are `TreeBillboard` sprites that turn to the player's car.
#include "engine/core/world.h"

namespace content {

/// Metres along the highway over which the shore runs.
inline constexpr float kShoreFrom = -26, kShoreTo = 2950;

void lay_shore(engine::World& w);

}  // namespace content
