/*
 * Builds the GLSL 3.30 text of the scene, sky, shadow and quad programs; nothing is compiled here
 * and no state is kept between calls. The scene fragment program is pieced together from fixed
 * blocks, the material's own surface code and a lighting function written out for one light
 * layout, while the others are fixed strings. Vertex and fragment texts are joined by name
 * (v_world, v_uv and so on) and to the vertex buffers by attribute location, so a change to either
 * must be made on both sides.
 */
#include "engine/render/gl/gl_shaders.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine::render::gl {
namespace {

// Begins with #version, which GLSL wants ahead of all other code, so this block has to open the
// source. Surface code may use whatever is declared here. st() scales, then shifts: uv (0.5, 0.5)
// with (2, 2, 0.25, 0) gives (1.25, 1).
constexpr const char* kFragmentHeader = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec3 u_camera_pos;
vec2 st(vec2 uv, vec4 s) { return uv * s.xy + s.zw; }
)";

// Stands in when a shader brings no surface code. main() relies on the same contract from both: a
// vec4 surface() with colour in rgb and opacity in a.
constexpr const char* kDefaultSurface = R"(
vec4 surface() { return texture(_MainTex, st(v_uv, _MainTex_ST)) * _Color * v_color; }
)";

// Lights: u_light_pos.w is 0 for the sun (xyz: direction the light travels), 1 point, 2 spot;
// u_light_dir.xyz the spot's direction, .w the cosine of half its cone; u_light_color.w range.
// Colours are lit in linear light (albedo squared, near enough to the display curve), then
// exposed and put through a filmic curve that returns them to the display's curve.
// u_shadow: x 1 when the first sun casts shadows, y one texel of the map, z taps (1 or 4).
constexpr const char* kLighting = R"(
uniform vec3 u_ambient;
uniform vec3 u_sky_ambient;
uniform vec4 u_light_pos[MAX_LIGHTS];
uniform vec4 u_light_dir[MAX_LIGHTS];
uniform vec4 u_light_color[MAX_LIGHTS];
uniform vec4 u_shadow;
uniform mat4 u_shadow_matrix;
uniform sampler2DShadow u_shadow_map;
uniform float u_exposure;

float sun_shadow(vec3 n) {
    if (u_shadow.x == 0.0) return 1.0;
    vec4 p = u_shadow_matrix * vec4(v_world + n * 0.04, 1.0);
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    if (u_shadow.z < 2.0) return texture(u_shadow_map, p.xyz);
    float d = u_shadow.y * 0.75;
    return 0.25 * (texture(u_shadow_map, p.xyz + vec3(-d, -d, 0.0)) +
                   texture(u_shadow_map, p.xyz + vec3(d, -d, 0.0)) +
                   texture(u_shadow_map, p.xyz + vec3(-d, d, 0.0)) +
                   texture(u_shadow_map, p.xyz + vec3(d, d, 0.0)));
}

void add_light(int i, vec3 l, float att, vec3 n, vec3 view, inout vec3 diffuse,
               inout vec3 specular) {
    float ndl = max(dot(n, l), 0.0);
    diffuse += u_light_color[i].rgb * ndl * att;
    if (ndl > 0.0) {
        // Shininess 32 by squaring: pow() is slow on software GPUs.
        float s = max(dot(n, normalize(l + view)), 0.0);
        s *= s;
        s *= s;
        s *= s;
        s *= s;
        s *= s;
        specular += u_light_color[i].rgb * (s * 0.25 * att);
    }
}

void add_sun(int i, vec3 n, vec3 view, inout vec3 diffuse, inout vec3 specular) {
    vec3 l = -u_light_pos[i].xyz;
    float lit = i == 0 && dot(n, l) > 0.0 ? sun_shadow(n) : 1.0;
    add_light(i, l, lit, n, view, diffuse, specular);
}

void add_lamp(int i, vec3 n, vec3 view, inout vec3 diffuse, inout vec3 specular) {
    vec3 d = u_light_pos[i].xyz - v_world;
    float dist = length(d);
    vec3 l = d / max(dist, 1e-4);
    float k = clamp(1.0 - dist * dist / (u_light_color[i].w * u_light_color[i].w), 0.0, 1.0);
    float att = k * k;
    if (u_light_pos[i].w == 2.0) {
        float c = dot(-l, u_light_dir[i].xyz);
        float outer = u_light_dir[i].w;
        att *= smoothstep(outer, mix(outer, 1.0, 0.25), c);
    }
    add_light(i, l, att, n, view, diffuse, specular);
}

// A filmic curve whose output is already on the display's curve.
vec3 tone_map(vec3 x) {
    x = max(x * u_exposure - 0.004, 0.0);
    return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
}
)";

// lighting() for one layout: every light called with its own fixed index.
std::string lighting_source(LightLayout lights) {
    // This block sizes its arrays with MAX_LIGHTS, so the define has to come before it in the
    // source.
    std::string src = kLighting;
    // The sky's share follows the normal's height: 1 facing up, 0.5 sideways, 0 facing down.
    src +=
        "vec3 lighting(vec3 albedo, vec3 n) {\n"
        "    vec3 view = normalize(u_camera_pos - v_world);\n"
        "    vec3 diffuse = u_ambient + u_sky_ambient * (0.5 + 0.5 * n.y);\n"
        "    vec3 specular = vec3(0.0);\n";
    // Keeps the generated indices inside the uniform arrays. Two suns and seven lamps make 9, cut
    // to 8: add_sun for 0 and 1, add_lamp for 2 to 7, and the last lamp is dropped.
    const int count = std::min(lights.suns + lights.lamps, kMaxLights);
    // Suns take the low indices because add_sun looks up the shadow map for index 0 alone.
    for (int i = 0; i < count; ++i)
        src += fmt::format("    {}({}, n, view, diffuse, specular);\n",
                           i < lights.suns ? "add_sun" : "add_lamp", i);
    // Specular is added after the albedo product, so highlights keep the light's colour rather
    // than the surface's.
    src += "    return tone_map(albedo * albedo * diffuse + specular);\n}\n";
    return src;
}

// u_fog.x mode (0 off, 1 linear, 2 exp2), y start, z end, w density.
constexpr const char* kFog = R"(
uniform vec4 u_fog;
uniform vec3 u_fog_color;
vec3 apply_fog(vec3 c) {
    if (u_fog.x == 0.0) return c;
    float d = length(u_camera_pos - v_world);
    float f = u_fog.x == 1.0 ? clamp((u_fog.z - d) / max(u_fog.z - u_fog.y, 1e-4), 0.0, 1.0)
                             : exp(-(u_fog.w * d) * (u_fog.w * d));
    return mix(u_fog_color, c, f);
}
)";

}  // namespace

// The mat4 at location 4 fills locations 4 to 7, which is why the normal matrix starts at 8; both
// must agree with the kInstance constants in the header. Normals have a matrix of their own
// because uneven scaling would tilt them if they went through the model matrix.
std::string scene_vertex_source() {
    return R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 i_model;
layout(location = 8) in mat3 i_normal_matrix;
uniform mat4 u_view_proj;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 w = i_model * vec4(a_pos, 1.0);
    v_world = w.xyz;
    v_normal = i_normal_matrix * a_normal;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_view_proj * w;
}
)";
}

// GLSL needs names declared before use, which fixes the order: header, light limit, surface, fog,
// lighting, then main().
std::string scene_fragment_source(const Shader& s, LightLayout lights) {
    std::string src = kFragmentHeader;
    src += fmt::format("#define MAX_LIGHTS {}\n", kMaxLights);
    src += s.surface.empty() ? kDefaultSurface : s.surface;
    src += kFog;
    if (s.lit) src += lighting_source(lights);
    src += "void main() {\n    vec4 c = surface();\n";
    // Tested before lighting, so cut-away pixels skip that work; an alpha of exactly 0.5 stays.
    if (s.blend == Blend::Cutout) src += "    if (c.a < 0.5) discard;\n";
    // Back faces get the flipped normal and are lit as seen from behind. Interpolation between
    // vertices shortens normals, hence the normalize.
    if (s.lit)
        src +=
            "    vec3 n = normalize(gl_FrontFacing ? v_normal : -v_normal);\n"
            "    c.rgb = lighting(c.rgb, n);\n";
    // Additive colour is weighted by its alpha here, 0.8 at alpha 0.25 adding 0.2. It skips fog
    // because mixing towards the fog colour would add that colour to the picture.
    src += s.blend == Blend::Additive ? "    c.rgb *= c.a;\n" : "    c.rgb = apply_fog(c.rgb);\n";
    src += "    o_color = c;\n}\n";
    return src;
}

// Shares the scene header so that its inputs match the outputs of the scene vertex program.
std::string error_fragment_source() {
    return std::string(kFragmentHeader) + "void main() { o_color = vec4(1.0, 0.0, 1.0, 1.0); }\n";
}

// Makes one triangle from gl_VertexID alone: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3),
// which covers the screen. The view ray is the far point minus the near point, and z = w puts the
// sky at the farthest depth.
std::string sky_vertex_source() {
    return R"(#version 330 core
uniform mat4 u_inv_view_proj;
out vec3 v_dir;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 a = u_inv_view_proj * vec4(p, -1.0, 1.0);
    vec4 b = u_inv_view_proj * vec4(p, 1.0, 1.0);
    v_dir = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
}

// The square roots make colours change fastest near the horizon: y = 0.25 is already halfway to
// the top colour. Repeated squaring gives the glow a^16 and a^48, and the disc fades out between
// about 1.4 and 2.1 degrees from the sun.
std::string sky_fragment_source() {
    return R"(#version 330 core
in vec3 v_dir;
out vec4 o_color;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec4 u_sun;  // xyz towards the sun, w 1 to show its disc
uniform vec3 u_sun_color;
void main() {
    vec3 d = normalize(v_dir);
    float y = d.y;
    vec3 c = y >= 0.0 ? mix(u_horizon, u_top, sqrt(y)) : mix(u_horizon, u_ground, sqrt(sqrt(-y)));
    if (u_sun.w > 0.0) {
        float a = max(dot(d, u_sun.xyz), 0.0);
        float glow = a * a;
        glow *= glow;
        glow *= glow;
        glow *= glow;  // a^16
        c += u_sun_color * (0.25 * glow + 0.35 * glow * glow * glow);
        c = mix(c, vec3(1.0, 0.98, 0.92), smoothstep(0.9993, 0.9997, a));
    }
    o_color = vec4(c, 1.0);
}
)";
}

// Reads position and model matrix at the scene program's locations, so the same vertex and
// instance layout serves both.
std::string shadow_vertex_source() {
    return R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 4) in mat4 i_model;
uniform mat4 u_view_proj;
void main() { gl_Position = u_view_proj * (i_model * vec4(a_pos, 1.0)); }
)";
}

// Depth is written without any fragment output, so main() has nothing to do.
std::string shadow_fragment_source() {
    return "#version 330 core\nvoid main() {}\n";
}

// Turns pixels counted from the top left into clip space: on an 800 by 600 screen (400, 150)
// becomes (0, 0.5). Depth is constant, which leaves drawing order to decide what is on top.
std::string quad_vertex_source() {
    return R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";
}

// Screen quads give v = 0 at the top of a picture; textures are stored bottom row first.
std::string quad_fragment_source() {
    // Flipping v here is why pixels handed over top row first must be turned over before upload. A
    // white texture leaves the vertex colour alone.
    return R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_texture;
void main() { o_color = texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y)) * v_color; }
)";
}

}  // namespace engine::render::gl
