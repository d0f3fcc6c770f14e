// The road-test city headless: the cost of a frame with the examiner, every signal head and
// every course volume, the car driving up the avenue from the start; and the cost of loading
// the scene.
#include <benchmark/benchmark.h>

#include "bench/scene_run.h"
#include "game/cockpit/scene_juhang.h"

namespace {

constexpr const char* kScene = "Car_Drive_Juhang";
// Free driving: every volume judges as in the test, but no penalty stops the time.
constexpr int kFreeDrive = 4;

void BM_CityFrame(benchmark::State& state) {
    bench::SceneRun run(kScene, kFreeDrive);
    run.drive_off(true);  // up the avenue from the start
    for (auto _ : state) run.w.frame(1.0 / 60);
    state.counters["score"] = run.w.find_component<game::SceneJuhang>()->score;
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond);

/// Building the whole scene: plan, scenery, course volumes, heads, car and cockpit.
void BM_CityLoad(benchmark::State& state) {
    bench::SceneRun run(kScene, kFreeDrive);
    auto* scenes = run.w.system<engine::SceneManager>();
    for (auto _ : state) {
        scenes->load(run.w, kScene);
        run.w.frame(1.0 / 60);
    }
}
BENCHMARK(BM_CityLoad)->Unit(benchmark::kMillisecond);

}  // namespace
