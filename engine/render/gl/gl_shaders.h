#pragma once
// GLSL sources of the renderer's programs.
#include <string>

#include "engine/render/shader.h"

namespace engine::render::gl {

inline constexpr int kMaxLights = 8;

std::string scene_vertex_source();
/// The fragment program of a material shader, with lighting and fog around its surface.
std::string scene_fragment_source(const Shader& s);
/// Magenta, for materials whose shader is unknown or failed.
std::string error_fragment_source();
std::string sky_vertex_source();
std::string sky_fragment_source();
std::string quad_vertex_source();
std::string quad_fragment_source();

}  // namespace engine::render::gl
