// The super cars' layered engine sound: the layer table, the virtual gearbox, the
// component driving its sixteen sources, and the committed recordings it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/clip_loading.h"
#include "game/sound/engine_sound.h"

namespace {

using game::kDefaultEngineLayers;
using game::layer_level;

struct LayerCase {
    const char* what;
    int layer;
    float rpm;
    float volume;
    float pitch;  ///< checked only when the layer sets its pitch
    bool sets_pitch;
};

TEST(EngineSound, LayerTable) {
    const auto& t = kDefaultEngineLayers;
    const std::vector<LayerCase> cases = {
        {"at rest the idle layer keeps 0.7", 0, 0, 0.7f, 1, false},
        {"at rest layer 1 is silent", 1, 0, 0, 1, false},
        {"at rest the top layer is silent", 15, 0, 0, 1, false},
        {"R 100: layer 2 full, pitch bent up", 2, 100, 1, 1 + (100 - 93.f) / (136 - 93.f) * 0.12f,
         true},
        {"R 100: layer 1 fading out", 1, 100, 1 - 8 / ((136 - 92.f) / 4), 1, false},
        {"R 100: layer 3 below its minimum", 3, 100, 0, 1, false},
        {"R 100: the idle layer far past its window", 0, 100,
         1 - (100 - 50.3f) / ((92 - 50.3f) / 4), 1, false},
        {"fading in halfway: volume 0.5, pitch 1 - P/2", 3, (112 + 155.9f) / 2, 0.5f, 1 - 0.12f / 2,
         true},
        {"the idle layer fading in adds 0.7", 0, 1.6f, 0.5f + 0.7f, 1 - 0.12f / 2, true},
        {"at a maximum: full, pitch 1 + P", 7, t.max[7], 1, 1 + t.pitching[7], true},
        {"the top layer at its maximum: pitch 1 + P + 0.1", 15, 806, 1, 1 + 0.06f + 0.1f, true},
        {"the top layer past its maximum keeps its pitch", 15, 900, 1, 1, false},
    };
    for (const LayerCase& c : cases) {
        const game::LayerLevel l = layer_level(t, c.layer, c.rpm, 4);
        EXPECT_NEAR(l.volume, c.volume, 1e-5f) << c.what;
        EXPECT_EQ(l.sets_pitch, c.sets_pitch) << c.what;
        if (c.sets_pitch) {
            EXPECT_NEAR(l.pitch, c.pitch, 1e-5f) << c.what;
        }
    }
}

TEST(EngineSound, NoSpeedFallsSilent) {
    // From idle to the top the layers' volumes add up to about a half at the least, where one
    // layer has faded out and the next is still rising.
    float quietest = 2;
    for (float r = 0; r <= 806; r += 0.5f) {
        float sum = 0;
        for (int i = 0; i < game::kEngineLayers; ++i)
            sum += std::clamp(layer_level(kDefaultEngineLayers, i, r, 4).volume, 0.f, 1.f);
        quietest = std::min(quietest, sum);
    }
    EXPECT_GE(quietest, 0.45f);
}

TEST(EngineSound, ABadTableGivesNumbersTheDeviceTakes) {
    game::EngineLayerTable t = kDefaultEngineLayers;
    t.normal[4] = t.max[4] = t.min[4];  // a window of no width
    t.max[5] = t.max[6];                // no room to fade out
    for (int i : {4, 5})
        for (float r : {t.min[4], t.max[5], t.max[5] + 1}) {
            const game::LayerLevel l = layer_level(t, i, r, 0);
            EXPECT_TRUE(std::isfinite(l.volume)) << i << " at " << r;
            EXPECT_TRUE(std::isfinite(l.pitch) && l.pitch > 0) << i << " at " << r;
        }
}

struct ShiftCase {
    const char* what;
    int gear;
    float engine_rpm;
    float wheel_rpm;
    int expected;
};

TEST(EngineSound, AutoGearsShifts) {
    const std::vector<float> ratios = {6, 3.6f, 2.4f, 1.6f};
    // Up 650, down 300; gear g turns at wheel / 3 × ratio.
    const std::vector<ShiftCase> cases = {
        {"below both thresholds in the band: stays", 0, 500, 250, 0},
        {"at the up-shift speed: to the lowest gear under it", 0, 650, 325, 1},
        {"far over: up two gears at once", 0, 1200, 600, 2},
        {"over in every gear: stays", 0, 3000, 6000, 0},
        {"at the down-shift speed: to the highest gear over it", 2, 300, 375, 1},
        {"down two gears at once", 3, 200, 375, 1},
        {"at rest no gear is over it: stays", 2, 0, 0, 2},
    };
    for (const ShiftCase& c : cases)
        EXPECT_EQ(game::shifted_gear(ratios, c.gear, c.engine_rpm, c.wheel_rpm, 650, 300),
                  c.expected)
            << c.what;
}

TEST(EngineSound, ComponentSetsItsSixteenSources) {
    engine::World w;
    engine::Object* o = w.create("EngineSound_Test");
    auto* e = o->add<game::EngineSound>();
    for (int i = 0; i < game::kEngineLayers; ++i) {
        auto* s = o->add<engine::AudioSource>();
        s->clip = engine::silent_clip(fmt::format("layer{}", i), 1);
        s->volume = 0.3f;
        s->pitch = 1.5f;
        e->Audio.push_back(s);
    }
    e->gearRatio = {5, 3};
    o->set_active(false);
    o->set_active(true);  // switching it on starts every loop
    w.frame(1.0 / 60);
    for (int i = 0; i < game::kEngineLayers; ++i) {
        const auto* s = e->Audio[i].get();
        EXPECT_TRUE(s->is_playing()) << i;
        EXPECT_TRUE(s->loop) << i;
        EXPECT_FLOAT_EQ(s->volume, i == 0 ? 0.7f : 0) << i;  // no wheel: the engine idles
        EXPECT_FLOAT_EQ(s->pitch, 1.5f) << i;                // below every window: unchanged
    }
    EXPECT_EQ(e->engineRPM, 0);
    EXPECT_EQ(e->currentGear, 0);
}

// The committed recordings: every loop of every car one whole second, as loud as its
// neighbours, and joining its end to its start without a step.
TEST(EngineSound, RecordingsLoopSeamlessly) {
    const std::filesystem::path dir =
        std::filesystem::path(JIAKAO_SOURCE_DIR) / "assets/audio/engine";
    for (const char* car : {"bugatti", "lambor", "ferrari", "laferrari"}) {
        double last_rms = 0;
        for (int layer = 0; layer < game::kEngineLayers; ++layer) {
            const auto name = fmt::format("{}_{:02}", car, layer);
            const engine::ClipRef clip = engine::load_clip(dir / (name + ".ogg"));
            ASSERT_NEAR(clip->length, 1.0, 1e-6) << name;
            const std::vector<int16_t>& x = clip->samples();
            ASSERT_EQ(x.size(), static_cast<size_t>(clip->rate)) << name;
            std::vector<int> steps;
            double sum = 0;
            for (size_t i = 0; i + 1 < x.size(); ++i) {
                steps.push_back(std::abs(x[i + 1] - x[i]));
                sum += double(x[i]) * x[i];
            }
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            const int p99 = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::abs(x.front() - x.back()), p99) << name << ": a step at the seam";
            const double rms = std::sqrt(sum / x.size());
            EXPECT_GT(rms, 2000) << name;
            if (layer > 0) {
                EXPECT_NEAR(20 * std::log10(rms / last_rms), 0, 3) << name;
            }
            last_rms = rms;
        }
    }
}

}  // namespace
