#pragma once
// Shaders by name. A material names its shader; the renderer builds a GPU program for it.
// Game code asks whether a shader is supported before relying on it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

enum class Blend : uint8_t {
    Opaque,
    Cutout,    ///< opaque, texels with alpha below 0.5 are dropped
    Alpha,     ///< straight alpha over what is behind, drawn after the opaque ones
    Additive,  ///< adds light, drawn after the opaque ones
};

struct Shader {
    std::string name;
    bool lit = true;  ///< lit by the sun, ambient light and the nearest lamps
    Blend blend = Blend::Opaque;
    bool double_sided = false;
    /// GLSL defining `vec4 surface()`; empty: texture "_MainTex" × "_Color" × vertex colour.
    /// It may read v_uv, v_world, v_normal, v_color, _MainTex, _MainTex_ST and _Color, and
    /// declares any other material property it uses as a uniform of the same name (a texture
    /// property X also gets `vec4 X_ST`: scale in xy, offset in zw).
    std::string surface;
    bool supported = true;
};

/// Built in: "Standard", "Cutout", "Transparent", "Unlit", "Unlit/Cutout",
/// "Unlit/Transparent", "Additive".
const Shader* find_shader(std::string_view name);
/// Adds or replaces a shader.
void add_shader(Shader s);
/// False for unknown shaders and for shaders the GPU refused.
bool shader_supported(std::string_view name);
/// Marks a known shader usable or not (the renderer does so when a program fails to build).
void set_shader_supported(std::string_view name, bool supported);
/// Grows whenever a shader is added or replaced, so the renderer rebuilds its programs.
uint64_t shaders_version();

}  // namespace engine::render
