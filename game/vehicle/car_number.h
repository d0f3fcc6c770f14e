#pragma once
// The chosen vehicle ("carnum") and paint ("carcolnum") as the driving scenes read them.
#include "engine/core/world.h"

namespace game {

inline constexpr int kCarCount = 13;     ///< car numbers 0..12; 12 is the motorbike
inline constexpr int kColourCount = 10;  ///< colour numbers 0..9

/// "carnum" from the store; a number outside 0..12 reads as car 0 (logged when `report`).
int read_car_number(engine::World& w, bool report);
/// "carcolnum" from the store; a number outside 0..9 reads as colour 0 (logged when `report`).
int read_colour_number(engine::World& w, bool report);

}  // namespace game
