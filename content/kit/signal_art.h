#pragma once
// The pictures of the signal heads, drawn in code.
//
// Lamp atlas: four columns and four bands. The bands sit with their bottoms at v = 0, 0.345,
// 0.56 and 0.78, the last three being the skills head's phase codes, so a three-lamp face
// quad (scale kLampFace) whose offset is (0, code) shows that phase: green, yellow or red lit;
// at offset (0, 0) nothing is lit. The first three columns of a band are its face (red,
// yellow, green from the left); the fourth holds the left arrow in the band's colour (unlit
// in band 0). A one-lamp quad (scale kLampCell) picks any cell by its offset.
//
// Crossing atlas: the walking figure on the left half, the standing figure on the right, so
// offset (0, 0) shows walk and (0.5, 0) don't walk at scale kCrossingCell.
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace content::kit {

inline constexpr engine::Vec2 kLampCell{0.25f, 0.2f};
inline constexpr engine::Vec2 kLampFace{0.75f, 0.2f};
inline constexpr engine::Vec2 kCrossingCell{0.5f, 1};

/// Offsets of single lamps in the lamp atlas.
namespace lamp {
inline constexpr engine::Vec2 kRed{0, 0.78f};
inline constexpr engine::Vec2 kYellow{0.25f, 0.56f};
inline constexpr engine::Vec2 kGreen{0.5f, 0.345f};
inline constexpr engine::Vec2 kUnlitRed{0, 0};
inline constexpr engine::Vec2 kUnlitYellow{0.25f, 0};
inline constexpr engine::Vec2 kUnlitGreen{0.5f, 0};
inline constexpr engine::Vec2 kGreenArrow{0.75f, 0.345f};
inline constexpr engine::Vec2 kRedArrow{0.75f, 0.78f};
inline constexpr engine::Vec2 kUnlitArrow{0.75f, 0};
}  // namespace lamp

/// Offsets of the crossing atlas's two images.
inline constexpr engine::Vec2 kWalkImage{0, 0};
inline constexpr engine::Vec2 kStopImage{0.5f, 0};

/// The lamp atlas, 512 × 640 pixels; made once and shared.
engine::render::TextureRef lamp_atlas();
/// The crossing atlas, 256 × 128 pixels; made once and shared.
engine::render::TextureRef crossing_atlas();

/// A new unlit material showing `texture` at `scale` and `offset`.
engine::render::MaterialRef atlas_material(const engine::render::TextureRef& texture,
                                           engine::Vec2 scale, engine::Vec2 offset,
                                           const char* name);

}  // namespace content::kit
