#pragma once
// The ten paint colours of the garage, by colour number ("carcolnum"): the garage's swatches
// show them and the driving scenes paint the chosen body with them.
#include <array>

#include "engine/core/math.h"
#include "game/vehicle/car_number.h"

namespace game {

// clang-format off
inline const std::array<engine::Color, kColourCount> kPaintSwatches = {{
    {1.0f,  210 / 255.0f, 0.1f,  1},  // 0 yellow
    {0.78f, 36 / 255.0f,  0.13f, 1},  // 1 red
    {0.72f, 185 / 255.0f, 0.74f, 1},  // 2 silver
    {0.12f, 100 / 255.0f, 0.8f,  1},  // 3 blue
    {0.07f, 0.0735f,      0.08f, 1},  // 4 black
    {0.07f, 37 / 255.0f,  0.38f, 1},  // 5 navy
    {0.2f,  157 / 255.0f, 0.3f,  1},  // 6 green
    {0.42f, 40 / 255.0f,  0.55f, 1},  // 7 purple
    {0.86f, 0.0f,         0.12f, 1},  // 8 crimson
    {1.0f,  1.0f,         1.0f,  1},  // 9 white
}};
// clang-format on

}  // namespace game
