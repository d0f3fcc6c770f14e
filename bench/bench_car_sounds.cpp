// The player car's sound and marks per frame: the super cars' engine model (sixteen layers
// and the virtual gearbox) and the skid-mark strip's rebuild of a full ring.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "game/sound/engine_sound.h"
#include "game/sound/skidmarks.h"

namespace {

// One frame's engine model: sixteen layer levels written to their sources, then a shift step.
void BM_EngineSoundFrame(benchmark::State& state) {
    engine::World w;
    engine::Object* o = w.create("EngineSound_Bench");
    auto* e = o->add<game::EngineSound>();
    for (int i = 0; i < game::kEngineLayers; ++i) {
        auto* s = o->add<engine::AudioSource>();
        s->clip = engine::silent_clip(fmt::format("layer{}", i), 1);
        e->Audio.push_back(s);
    }
    e->gearRatio = {8, 5, 3.5f, 2.6f, 2, 1.5f, 1.2f};
    e->gearUpRPM = 650;
    e->gearDownRPM = 300;
    w.frame(1.0 / 60);
    for (auto _ : state) {
        e->update();
        benchmark::DoNotOptimize(e->Audio[0].get()->volume);
    }
}
BENCHMARK(BM_EngineSoundFrame);

// The layer table alone across the whole range of engine speeds, all sixteen layers a speed.
void BM_EngineLayerSweep(benchmark::State& state) {
    float r = 0;
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < game::kEngineLayers; ++i)
            sum += game::layer_level(game::kDefaultEngineLayers, i, r, 4).volume;
        benchmark::DoNotOptimize(sum);
        r = r > 850 ? 0 : r + 0.7f;
    }
}
BENCHMARK(BM_EngineLayerSweep);

// A frame in which a section came into a full ring of 1024: the whole mesh is rebuilt.
void BM_SkidRingRebuild(benchmark::State& state) {
    engine::World w;
    auto* marks = w.create("Skidmarks")->add<game::Skidmarks>();
    marks->SetUp();
    int last = -1;
    for (int i = 0; i < 1100; ++i)
        last = marks->AddSkidMark({0, 0, 0.1f * i}, {0, 1, 0}, 0.7f, last);
    for (auto _ : state) {
        marks->rebuild();
        benchmark::DoNotOptimize(marks->mesh()->vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_SkidRingRebuild)->Unit(benchmark::kMicrosecond);

// Four sliding wheels' sections in one physics step.
void BM_AddSkidMark(benchmark::State& state) {
    engine::World w;
    auto* marks = w.create("Skidmarks")->add<game::Skidmarks>();
    marks->SetUp();
    int last = -1;
    float z = 0;
    for (auto _ : state) {
        last = marks->AddSkidMark({0, 0, z += 0.1f}, {0, 1, 0}, 0.7f, last);
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(BM_AddSkidMark);

}  // namespace
