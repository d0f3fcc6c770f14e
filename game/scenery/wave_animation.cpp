/*
 * Registers the foam shader and drives its material from the clock. on_start takes the material
 * and remembers its starting colour and horizontal scale. update then turns two ping-pong waves
 * into texture offset, scale and opacity, smoothing each wave twice, and hands the shader a
 * drifting matrix for its ripple. The smoothed values carry over from frame to frame, so the
 * motion depends on them as well as on the time.
 */
#include "game/scenery/wave_animation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"

namespace game {

namespace render = engine::render;
using engine::Vec2;
using engine::Vec3;

namespace {

// Clamping t means a long frame at most reaches b and cannot overshoot it.
float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
/// Rises from 0 to 1 and falls back over a period of 2.
float pingpong(float x) {
    // floor keeps m between 0 and 2 for negative x as well: -0.5 gives m = 1.5 and so 0.5.
    const float m = x - 2 * std::floor(x / 2);
    return m < 1 ? m : 2 - m;
}

}  // namespace

void add_wave_shader() {
    static const bool added = [] {
        render::Shader s{kWaveShader, false, render::Blend::Alpha, true};
        s.surface = R"(
uniform sampler2D _Cutout;
uniform vec4 _Cutout_ST;
uniform mat4 _WavesBaseMatrix;
vec4 surface() {
    vec4 foam = texture(_MainTex, st(v_uv, _MainTex_ST));
    float mask = texture(_Cutout, st(v_uv, _Cutout_ST)).a;
    vec3 base = (_WavesBaseMatrix * vec4(v_world, 1.0)).xyz;
    float ripple = 0.88 + 0.12 * sin(base.x * 6.2832 + base.y * 3.1) * sin(base.z * 6.2832);
    return vec4(foam.rgb * ripple, foam.a * mask) * _Color * v_color;
}
)";
        render::add_shader(std::move(s));
        return true;
    }();
    (void)added;
}

void WaveAnimation::describe(engine::TypeBuilder<WaveAnimation>& t) {
    t.field("index", &WaveAnimation::index)
        .field("offset", &WaveAnimation::offset)
        .field("slideMin", &WaveAnimation::slideMin)
        .field("slideMax", &WaveAnimation::slideMax)
        .field("slideSpeed", &WaveAnimation::slideSpeed)
        .field("slideSharpness", &WaveAnimation::slideSharpness)
        .field("scaleMin", &WaveAnimation::scaleMin)
        .field("scaleMax", &WaveAnimation::scaleMax)
        .field("scaleSpeed", &WaveAnimation::scaleSpeed)
        .field("scaleSharpness", &WaveAnimation::scaleSharpness)
        .field("fadeSpeed", &WaveAnimation::fadeSpeed)
        .field("baseScroll", &WaveAnimation::baseScroll)
        .field("baseRotation", &WaveAnimation::baseRotation)
        .field("baseScale", &WaveAnimation::baseScale)
        .field("slide", &WaveAnimation::slide)
        .field("scale", &WaveAnimation::scale)
        .field("fade", &WaveAnimation::fade);
}

bool WaveAnimation::check_hardware() {
    auto* own = object().get<render::MeshRenderer>();
    const render::MaterialRef shared = own ? own->shared_material() : nullptr;
    // A missing renderer or material counts as unusable, so the siblings are hidden then too.
    const bool usable = shared && shared->shader_supported();
    for (const auto& s : siblings)
        if (s)
            if (auto* r = s->get<render::MeshRenderer>()) r->set_enabled(usable);
    if (own) own->set_enabled(usable);
    return usable;
}

void WaveAnimation::on_start() {
    check_hardware();
    auto* r = object().get<render::MeshRenderer>();
    if (!r) return;
    theMaterial = r->material(size_t(std::max(index, 0)));
    color = theMaterial->color();
    // The same colour with zero alpha, so mixing the two changes only the opacity.
    fadeColor = {color.r, color.g, color.b, 0};
    const Vec2 s = theMaterial->texture_scale();
    texScale = {s.x, s.y, 0};
}

void WaveAnimation::update() {
    check_hardware();
    if (!theMaterial) return;
    const float dt = world().clock().delta();
    const float t = float(world().clock().time());
    // slideInertia chases the wave and slide chases slideInertia, which rounds off the turns. At
    // sharpness 1 and a 0.02 s frame each closes 2% of its gap.
    slideInertia = lerp(slideInertia, pingpong(t * slideSpeed + offset), slideSharpness * dt);
    slide = lerp(slide, slideInertia, slideSharpness * dt);
    // With the default limits a slide of 0.5 gives 0.15, so the foam shifts by 0.3 and the cutout
    // by 0.075.
    const float along = lerp(slideMin, slideMax, slide);
    theMaterial->set_texture_offset({float(index) * 0.35f, 2 * along});
    theMaterial->set_texture_offset("_Cutout", {float(index) * 0.79f, 0.5f * along});
    // Needs last frame's slide, so lastSlide may only be updated afterwards. The target is 1 while
    // slide grows, else 0; a fadeSpeed of 0 leaves fade as it is.
    fade = lerp(fade, slide - lastSlide > 0 ? 1.0f : 0.0f, dt * fadeSpeed);
    lastSlide = slide;
    theMaterial->set_color(glm::mix(fadeColor, color, fade));
    scaleInertia = lerp(scaleInertia, pingpong(t * scaleSpeed + offset), scaleSharpness * dt);
    scale = lerp(scale, scaleInertia, scaleSharpness * dt);
    theMaterial->set_texture_scale({texScale.x, lerp(scaleMin, scaleMax, scale)});
    basePos += baseScroll * dt;
    const glm::quat q(glm::radians(Vec3(baseRotation, 90, 90)));
    // Applied right to left: the position is divided by baseScale, turned, then shifted by the
    // drift.
    const engine::Mat4 m = glm::translate(engine::Mat4(1), basePos) * glm::mat4_cast(q) *
                           glm::scale(engine::Mat4(1), 1.0f / baseScale);
    theMaterial->set_matrix("_WavesBaseMatrix", m);
}

}  // namespace game
