#pragma once
// Where the skills yard lies in the world. The cockpit's minimap maps world positions to
// its picture as x = 5.4 z - 1494 and y = -5 x + 546 (picture units from its centre), so
// the yard sits where that picture covers it.
#include "engine/core/math.h"

namespace content::yard {

inline constexpr engine::Vec3 kCentre{109, 0, 276};  ///< metres
inline constexpr float kWidth = 80;                  ///< metres along x
inline constexpr float kLength = 120;                ///< metres along z

/// The minimap picture's units (from its centre) of a world position.
inline engine::Vec2 minimap_point(engine::Vec3 world) {
    return {world.z * 5.4f - 1494, world.x * -5.0f + 546};
}
/// Minimap picture size covering the yard.
inline constexpr engine::Vec2 kMinimapSize{kLength * 5.4f, kWidth * 5.0f};

}  // namespace content::yard
