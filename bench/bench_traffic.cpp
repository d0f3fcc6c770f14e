// The road-test city headless with its traffic running: the cost of a frame with every traffic
// car on physics (none left to the managers), every signal head, stop wall and course volume
// and the examiner, for 10, 30, 60 and 120 cars (more than the scene's 30 are added on its
// loops between the others).
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "content/city/city_traffic.h"
#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"
#include "game/traffic/ai_managers.h"

namespace {

constexpr const char* kScene = "Car_Drive_Juhang";

struct TrafficRun {
    engine::World w;
    explicit TrafficRun(int cars) {
        jiakao::Options o;
        o.prefs = ":memory:";
        o.scene = kScene;
        o.headless = true;
        std::string error;
        jiakao::set_up_world(w, o, error);
        // Free driving: every volume judges as in the test, but no penalty stops the time.
        engine::store::prefs(w).set_int("SceneCheck", 4);
        w.system<engine::SceneManager>()->load(w, kScene);
        content::city::CityTraffic t;
        t.root = w.find("Traffic");
        t.cars = w.find_components<game::AICAR>(true);
        engine::Object* player = w.find("Car");
        const auto loops = content::city::traffic_loops();
        // Between the scene's cars: halves, then quarters of the gaps.
        for (int split = 2; int(t.cars.size()) < cars && split <= 4; split *= 2)
            for (const auto& loop : loops) {
                const size_t n = loop.cars.size();
                const float step = content::city::loop_length(loop.points) / float(n);
                for (size_t i = 0; i < n && int(t.cars.size()) < cars; ++i)
                    for (int k = 1; k < split; k += 2)
                        content::city::add_traffic_car(
                            w, t, loop, loop.cars[i],
                            step * (0.35f + float(i) + float(k) / float(split)), player);
            }
        // Every car runs: the managers stand down, the first `cars` are shown.
        for (auto* m : w.find_components<game::AICARM>(true)) m->set_enabled(false);
        for (auto* s : w.find_components<game::ScripOnOff>(true)) s->set_enabled(false);
        int shown = 0;
        for (game::AICAR* c : w.find_components<game::AICAR>(true)) {
            c->object().set_active(shown++ < cars);
        }
        for (int i = 0; i < 60; ++i) w.frame(1.0 / 60);
    }
};

void BM_TrafficCityFrame(benchmark::State& state) {
    TrafficRun run(int(state.range(0)));
    for (auto _ : state) run.w.frame(1.0 / 60);
    state.counters["cars"] = double(state.range(0));
}
BENCHMARK(BM_TrafficCityFrame)
    ->Arg(10)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
