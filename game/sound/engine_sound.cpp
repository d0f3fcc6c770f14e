/*
 * Turns a wheel's speed into the volume and pitch of the engine layers and shifts a virtual
 * gearbox along with it. Each update computes engineRPM from the wheel and the current gear, asks
 * layer_level what each layer plays, then lets AutoGears pick the gear, which is therefore first
 * heard in the next update. The sources are started together in on_enable, and from then on update
 * changes only their volume and pitch.
 */
#include "game/sound/engine_sound.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr int kTop = kEngineLayers - 1;
constexpr float kIdleFloor = 0.7f;  ///< the idle layer never falls below this volume
constexpr float kTopExtraPitch = 0.1f;

std::vector<float> as_list(const std::array<float, kEngineLayers>& a) {
    return {a.begin(), a.end()};
}
std::array<float, kEngineLayers> as_array(const std::vector<float>& v) {
    // Missing entries stay 0 and entries past the sixteenth are dropped, so a list of any length
    // fits.
    std::array<float, kEngineLayers> a{};
    std::copy_n(v.begin(), std::min<size_t>(v.size(), kEngineLayers), a.begin());
    return a;
}
}  // namespace

namespace {
// Traced for default layer 1 (min 50, normal 72, max 92, pitching 0.12) with divider 4: at 61 it
// is half faded in, volume 0.5 and pitch 0.94; at 82 it has volume 1 and pitch 1.06; at 100 the
// volume is 1 - 8 / 11, about 0.27, as the next maximum of 136 puts silence at 92 + 44 / 4 = 103.
LayerLevel level_in_window(const EngineLayerTable& t, int i, float r, float divider) {
    const float min = t.min[i], norm = t.normal[i], max = t.max[i], p = t.pitching[i];
    const float floor = i == 0 ? kIdleFloor : 0;
    if (r < min) return {floor, 1, false};
    if (r < norm) {
        const float f = (r - min) / (norm - min);
        // Pitch climbs from 1 - p to 1 at normal, where the next zone starts from 1, so it does
        // not jump. The floor is added on top, so the idle layer's volume can near 1.7 here.
        return {f + floor, f * p + (1 - p), true};
    }
    if (r <= max || i == kTop) {
        if (r > max) return {1, 1, false};  // the top layer keeps what it had
        const float top = i == kTop ? kTopExtraPitch : 0;
        const float f = max > norm ? (r - norm) / (max - norm) : 1;
        return {1, f * (p + top) + 1, true};
    }
    // The top layer has returned by now, so i + 1 stays inside the table. Past the silent point
    // the volume goes negative.
    return {1 - (r - max) / ((t.max[i + 1] - max) / divider), 1, false};
}
}  // namespace

LayerLevel layer_level(const EngineLayerTable& t, int i, float r, float divider) {
    LayerLevel l = level_in_window(t, i, r, divider);
    // A table a scene got wrong (windows of no width, a divider of 0) silences the layer
    // rather than handing the device a number that is not one.
    if (!std::isfinite(l.volume)) l.volume = 0;
    if (!std::isfinite(l.pitch) || l.pitch <= 0) l.sets_pitch = false, l.pitch = 1;
    return l;
}

int shifted_gear(const std::vector<float>& ratios, int gear, float engine_rpm, float wheel_rpm,
                 float up_rpm, float down_rpm) {
    const int n = static_cast<int>(ratios.size());
    // With wheel_rpm 300 and ratios 4, 2, 1 the gears would turn at 400, 200 and 100. From gear 0
    // with up_rpm 350 the upward search stops at gear 1; from gear 2 with down_rpm 150 the search
    // from the top also stops at gear 1.
    auto at = [&](int g) { return wheel_rpm / 3 * ratios[g]; };
    if (engine_rpm >= up_rpm)
        for (int g = 0; g < n; ++g)
            if (up_rpm > at(g)) {
                gear = g;
                break;
            }
    if (engine_rpm <= down_rpm)
        for (int g = n - 1; g >= 0; --g)
            if (down_rpm < at(g)) {
                gear = g;
                break;
            }
    return gear;
}

void EngineSound::describe(engine::TypeBuilder<EngineSound>& t) {
    t.field("MinRpmTable", &EngineSound::MinRpmTable)
        .field("NormalRpmTable", &EngineSound::NormalRpmTable)
        .field("MaxRpmTable", &EngineSound::MaxRpmTable)
        .field("PitchingTable", &EngineSound::PitchingTable)
        .field("engineRPM", &EngineSound::engineRPM)
        .field("RangeDivider", &EngineSound::RangeDivider)
        .field("gearRatio", &EngineSound::gearRatio)
        .field("currentGear", &EngineSound::currentGear)
        .field("gearUpRPM", &EngineSound::gearUpRPM)
        .field("gearDownRPM", &EngineSound::gearDownRPM)
        .field("Fly", &EngineSound::Fly)
        .field("Audio", &EngineSound::Audio)
        .op("AutoGears", &EngineSound::AutoGears);
}

EngineSound::EngineSound()
    : MinRpmTable(as_list(kDefaultEngineLayers.min)),
      NormalRpmTable(as_list(kDefaultEngineLayers.normal)),
      MaxRpmTable(as_list(kDefaultEngineLayers.max)),
      PitchingTable(as_list(kDefaultEngineLayers.pitching)) {}

EngineLayerTable EngineSound::table() const {
    return {as_array(MinRpmTable), as_array(NormalRpmTable), as_array(MaxRpmTable),
            as_array(PitchingTable)};
}

float EngineSound::wheel_rpm() const {
    const auto* fly = Fly.get();
    return fly ? fly->rpm() : 0;
}

float EngineSound::engine_rpm(int gear) const {
    // A gear outside gearRatio, as with an empty list, gives engine speed 0; with the default
    // tables only the idle layer then sounds, at its floor.
    if (gear < 0 || gear >= static_cast<int>(gearRatio.size())) return 0;
    const float r = wheel_rpm() / 3 * gearRatio[gear];
    return std::isfinite(r) ? r : 0;
}

void EngineSound::on_enable() {
    for (auto& s : Audio)
        if (auto* src = s.get()) {
            src->loop = true;
            src->stop();
            src->play();
        }
}

void EngineSound::update() {
    engineRPM = engine_rpm(currentGear);
    const EngineLayerTable t = table();
    const int n = std::min<int>(kEngineLayers, static_cast<int>(Audio.size()));
    for (int i = 0; i < n; ++i) {
        auto* src = Audio[i].get();
        if (!src) continue;
        const LayerLevel l = layer_level(t, i, engineRPM, RangeDivider);
        src->volume = l.volume;
        if (l.sets_pitch) src->pitch = l.pitch;
    }
    AutoGears();
}

void EngineSound::AutoGears() {
    currentGear =
        shifted_gear(gearRatio, currentGear, engineRPM, wheel_rpm(), gearUpRPM, gearDownRPM);
}

}  // namespace game
