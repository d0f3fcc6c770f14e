// The road-test city headless: the cost of a frame with the examiner, every signal head and
// every course volume, the car driving up the avenue from the start; and the cost of loading
// the scene.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/scene_juhang.h"
#include "game/vehicle/car_controle_script_android.h"

namespace {

constexpr const char* kScene = "Car_Drive_Juhang";

struct CityRun {
    engine::World w;
    CityRun() {
        jiakao::Options o;
        o.prefs = ":memory:";
        o.scene = kScene;
        o.headless = true;
        std::string error;
        jiakao::set_up_world(w, o, error);
        // Free driving: every volume judges as in the test, but no penalty stops the time.
        engine::store::prefs(w).set_int("SceneCheck", 4);
        w.system<engine::SceneManager>()->load(w, kScene);
        for (int i = 0; i < 30; ++i) w.frame(1.0 / 60);
    }
    /// Belt, key, parking brake off, D and the accelerator: the car drives off north.
    void drive_off() {
        auto& g = *w.find_component<game::GearSwich>();
        g.safebeltswf();
        g.keyready = 1;
        g.keysw();
        g.sidegearsw();
        auto& car = *w.find_component<game::CarControleScriptAndroid>();
        car.brakeenter();
        g.set_lever(game::kLeverD);
        car.brakeexit();
        car.accelenter();
    }
};

void BM_CityFrame(benchmark::State& state) {
    CityRun run;
    run.drive_off();
    for (auto _ : state) run.w.frame(1.0 / 60);
    state.counters["score"] = run.w.find_component<game::SceneJuhang>()->score;
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond);

/// Building the whole scene: plan, scenery, course volumes, heads, car and cockpit.
void BM_CityLoad(benchmark::State& state) {
    CityRun run;
    auto* scenes = run.w.system<engine::SceneManager>();
    for (auto _ : state) {
        scenes->load(run.w, kScene);
        run.w.frame(1.0 / 60);
    }
}
BENCHMARK(BM_CityLoad)->Unit(benchmark::kMillisecond);

}  // namespace
