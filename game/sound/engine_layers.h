#pragma once
// The layers of a super car's engine sound: where each of the sixteen recordings is heard,
// in the engine-speed units of `EngineSound::engineRPM`. The recordings are made for these
// windows (tools/make_engine_sounds.cpp).
#include <array>

namespace game {

inline constexpr int kEngineLayers = 16;

struct EngineLayerTable {
    std::array<float, kEngineLayers> min, normal, max, pitching;
};

// clang-format off
/// The table every `EngineSound` starts with: layer i fades in from `min` to `normal`, plays
/// fully to `max` and fades out above it while layer i + 1 rises.
inline constexpr EngineLayerTable kDefaultEngineLayers = {
    {1.1f, 50, 75, 112, 166.9f, 222.4f, 278.3f, 333.5f, 388.2f, 435.5f, 483.3f, 538.4f,
     594.3f, 643.6f, 692.8f, 741.9f},
    {2.1f, 72, 93, 155.9f, 202.8f, 267, 314.5f, 377.4f, 423.9f, 472.1f, 519.4f, 582.3f,
     631.3f, 680.8f, 729.4f, 778.8f},
    {50.3f, 92, 136, 182.9f, 247.4f, 294.3f, 357.5f, 403.6f, 452.5f, 499.3f, 562.5f, 612.3f,
     661.6f, 708.8f, 758.9f, 806},
    {0.12f, 0.12f, 0.12f, 0.12f, 0.11f, 0.1f, 0.09f, 0.08f, 0.06f, 0.06f, 0.06f, 0.06f,
     0.06f, 0.06f, 0.06f, 0.06f},
};
// clang-format on

}  // namespace game
