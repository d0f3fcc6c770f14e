#pragma once
// Shoreline waves: slides, scales and fades the texture of a wave strip up and down the beach,
// and drifts the base position the wave shader ripples by. Where the wave shader cannot run,
// the strip and its siblings are hidden instead.
#include <vector>

#include "engine/core/world.h"
#include "engine/render/material.h"

namespace engine::render {
class MeshRenderer;
}

namespace game {

/// The wave shader: "_MainTex" (foam) × "_Color", cut by the alpha of "_Cutout", rippled by the
/// world position through "_WavesBaseMatrix". Registered on first use.
inline constexpr const char* kWaveShader = "Scenery/Waves";
void add_wave_shader();

class WaveAnimation : public engine::Component {
    JIAKAO_COMPONENT(WaveAnimation)
  public:
    std::vector<engine::Ref<engine::Object>> siblings;  ///< shown and hidden with this one
    int index = 0;     ///< the renderer's material slot animated, and the horizontal phase
    float offset = 0;  ///< added to the clock in the two ping-pong waves
    float slideMin = -0.1f, slideMax = 0.4f, slideSpeed = 0.5f, slideSharpness = 1.0f;
    float scaleMin = 1.0f, scaleMax = 0.4f, scaleSpeed = 0.5f, scaleSharpness = 0.5f;
    float fadeSpeed = 0;                        ///< per second
    engine::Vec3 baseScroll{0.1f, 0, 0.3547f};  ///< per second
    float baseRotation = 0;                     ///< degrees
    engine::Vec3 baseScale{10, 10, 10};

    engine::render::MaterialRef theMaterial;
    float slide = 0, slideInertia = 0, scale = 0, scaleInertia = 0, lastSlide = 0;
    float fade = 1;
    engine::Vec3 basePos{0};
    engine::Vec3 texScale{0};
    engine::Color color{1}, fadeColor{1, 1, 1, 0};

    void on_start() override;
    void update() override;
    /// Shows the strip and its siblings exactly when the wave shader is usable; returns that.
    bool check_hardware();
};

}  // namespace game
