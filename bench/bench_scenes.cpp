// Per-frame cost of whole driving scenes, headless: game logic, UI and physics together.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/game.h"
#include "game/cockpit/gear_swich.h"
#include "game/vehicle/car_controle_script_android.h"

namespace {

struct SceneRun {
    engine::World w;
    explicit SceneRun(const char* scene) {
        jiakao::Options o;
        o.prefs = ":memory:";
        o.scene = scene;
        o.headless = true;
        std::string error;
        jiakao::set_up_world(w, o, error);
        for (int i = 0; i < 30; ++i) w.frame(1.0 / 60);
    }
    game::GearSwich& cockpit() { return *w.find_component<game::GearSwich>(); }
    /// Belt, key, parking brake released, D: the car creeps (or drives) and the examiner runs.
    void drive_off(bool accelerate) {
        auto& g = cockpit();
        if (g.scrollp) g.scrollp->set_active(false);
        g.safebeltswf();
        g.keyready = 1;
        g.keysw();
        g.sidegearsw();
        auto& car = *w.find_component<game::CarControleScriptAndroid>();
        car.brakeenter();
        g.set_lever(game::kLeverD);
        car.brakeexit();
        if (accelerate) car.accelenter();
    }
};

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
