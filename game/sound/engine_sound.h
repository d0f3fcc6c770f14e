#pragma once
// The engine sound of a super car: sixteen looping recordings of one engine, each made
// around a different engine speed, cross-faded by volume and bent in pitch every frame from
// an engine speed read off a wheel and a virtual gear, which shifts itself by engine speed.
#include <array>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/physics/wheel_collider.h"
#include "game/sound/engine_layers.h"

namespace game {

/// What one layer plays at an engine speed: its volume (may leave 0..1; the audio system
/// clamps it) and its pitch, or no pitch where the layer keeps the one it had.
struct LayerLevel {
    float volume = 0;
    float pitch = 1;
    bool sets_pitch = false;
};
/// Layer `i`'s level at engine speed `rpm`; `divider` is `RangeDivider`.
LayerLevel layer_level(const EngineLayerTable& t, int i, float rpm, float divider);

/// The virtual gear after one shift step at engine speed `engine_rpm`, where gear g would
/// turn at `wheel_rpm` / 3 × its ratio: at or over `up_rpm`, the lowest gear that would be
/// under it; then, at or under `down_rpm`, the highest gear that would be over it. A step that
/// finds no such gear leaves the gear as it is.
int shifted_gear(const std::vector<float>& ratios, int gear, float engine_rpm, float wheel_rpm,
                 float up_rpm, float down_rpm);

class EngineSound : public engine::Component {
    JIAKAO_COMPONENT(EngineSound)
  public:
    std::vector<float> MinRpmTable, NormalRpmTable, MaxRpmTable, PitchingTable;
    float engineRPM = 0;     ///< wheel revolutions per minute / 3 × the gear's ratio
    float RangeDivider = 4;  ///< a layer is silent this fraction of the way to the next maximum
    std::vector<float> gearRatio;            ///< per virtual gear
    int currentGear = 0;                     ///< index into `gearRatio`
    float gearUpRPM = 0, gearDownRPM = 0;    ///< shift thresholds, in `engineRPM` units
    engine::Ref<engine::WheelCollider> Fly;  ///< the wheel whose rotation turns the engine
    /// The sixteen looping sources, layer 0 (`Audio1`, idle) to layer 15 (`Audio16`).
    std::vector<engine::Ref<engine::AudioSource>> Audio;

    EngineSound();
    /// The four tables as one; entries missing from a shortened table read as 0.
    EngineLayerTable table() const;
    /// The virtual gearbox: one shift step from `engineRPM` at the current wheel speed.
    void AutoGears();

    void on_enable() override;
    void update() override;

  private:
    float wheel_rpm() const;
    float engine_rpm(int gear) const;
};

}  // namespace game
