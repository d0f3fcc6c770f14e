// Per-frame cost of whole driving scenes, headless: game logic, UI and physics together.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/scene_run.h"

namespace {

using bench::SceneRun;

void BM_ParkingFrame(benchmark::State& state) {
    SceneRun run("Parking");
    run.drive_off(true);
    for (auto _ : state) run.w.frame(1.0 / 60);
}
BENCHMARK(BM_ParkingFrame)->Unit(benchmark::kMicrosecond);

void BM_SkillsYardFrame(benchmark::State& state) {
    SceneRun run("Car_Drive_Ginung");
    run.drive_off(false);  // creeping stays under the yard's speed limit
    for (auto _ : state) run.w.frame(1.0 / 60);
}
BENCHMARK(BM_SkillsYardFrame)->Unit(benchmark::kMicrosecond);

/// A whole 540 s skills test simulated headless; the counter says how many times faster
/// than real time it runs.
void BM_FullSkillsTestSimulated(benchmark::State& state) {
    for (auto _ : state) {
        SceneRun run("Car_Drive_Ginung");
        run.drive_off(false);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 540 * 60; ++i) run.w.frame(1.0 / 60);
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["times_real_time"] = 540.0 / took;
    }
}
BENCHMARK(BM_FullSkillsTestSimulated)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
