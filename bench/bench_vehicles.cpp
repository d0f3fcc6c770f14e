// Loading a driving scene with every body, wheel family and cockpit prop on the player car
// (the bodies' meshes are built once a process, before the first iteration), and building
// the twelve vehicle models for the garage's turntable.
#include <benchmark/benchmark.h>

#include "bench/scene_run.h"
#include "content/car/car_bodies.h"

namespace {

const char* const kScenes[] = {"Car_Drive_Ginung", "Car_Drive_Juhang", "Parking"};

void BM_DrivingSceneLoad(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    bench::SceneRun run(scene);
    auto* scenes = run.w.system<engine::SceneManager>();
    for (auto _ : state) {
        scenes->load(run.w, scene);
        run.w.frame(1.0 / 60);
    }
    state.SetLabel(scene);
}
BENCHMARK(BM_DrivingSceneLoad)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_VehicleModels(benchmark::State& state) {
    engine::World w;
    for (auto _ : state) {
        engine::Object* turntable = w.create("Turntable");
        for (int car = 0; car < 13; ++car) content::build_vehicle_model(w, car, turntable);
        w.destroy_now(*turntable);
    }
}
BENCHMARK(BM_VehicleModels)->Unit(benchmark::kMillisecond);

}  // namespace
