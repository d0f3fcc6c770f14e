#pragma once
// GLSL sources of the renderer's programs.
#include <compare>
#include <cstdint>
#include <string>

#include "engine/render/shader.h"

namespace engine::render::gl {

inline constexpr int kMaxLights = 8;

/// The lights a lit program is built for: `suns` directional ones first in the light
/// uniforms, then `lamps` point and spot lights. Each light is its own stretch of code with
/// fixed uniform indices: a loop over a count set at draw time is several times dearer to
/// shade on software GPUs.
struct LightLayout {
    uint8_t suns = 0;
    uint8_t lamps = 0;
    auto operator<=>(const LightLayout&) const = default;
};

/// Where the scene programs read each instance's model matrix (four columns) and normal
/// matrix (three columns, each the first three of a vec4): vertex attributes advancing once an
/// instance, `kInstanceFloats` floats an instance.
inline constexpr unsigned kInstanceModelAttribute = 4;
inline constexpr unsigned kInstanceNormalAttribute = 8;
inline constexpr int kInstanceFloats = 28;

std::string scene_vertex_source();
/// The fragment program of a material shader, with lighting for `lights` (ignored by unlit
/// shaders) and fog around its surface.
std::string scene_fragment_source(const Shader& s, LightLayout lights);
/// Magenta, for materials whose shader is unknown or failed.
std::string error_fragment_source();
std::string sky_vertex_source();
std::string sky_fragment_source();
/// Depth only, for the sun's shadow map.
std::string shadow_vertex_source();
std::string shadow_fragment_source();
std::string quad_vertex_source();
std::string quad_fragment_source();

}  // namespace engine::render::gl
