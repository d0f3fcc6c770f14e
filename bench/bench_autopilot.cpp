// The autopilot: what one of its frames costs, and a whole skills test it drives headless
// (game time to the verdict, and how many times faster than real time it runs); the same for
// the road test.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/game.h"
#include "game/autopilot/autopilot.h"
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/scene_juhang.h"
#include "game/exam/road_step.h"

namespace {

constexpr double kFrame = 1.0 / 60;  // the headless default

struct Drive {
    engine::World w;
    game::Autopilot* pilot = nullptr;
    explicit Drive(const char* scene = "Car_Drive_Ginung") {
        jiakao::Options o;
        o.prefs = ":memory:";
        o.scene = scene;
        o.headless = true;
        std::string error;
        jiakao::set_up_world(w, o, error);
        w.frame(kFrame);
        pilot = game::Autopilot::of_player(w);
        pilot->set_enabled(true);
    }
    game::GearSwich& cockpit() { return *w.find_component<game::GearSwich>(); }
    bool verdict() {
        auto* b = cockpit().ButtonCh3.get();
        return b && b->active_in_hierarchy();
    }
};

/// The autopilot's own update on the ring road, reading the examiner, following its leg.
void BM_AutopilotUpdate(benchmark::State& state) {
    Drive d;
    while (d.pilot->leg < d.pilot->route().find("east_ring_down")) d.w.frame(kFrame);
    for (auto _ : state) d.pilot->update();
}
BENCHMARK(BM_AutopilotUpdate)->Unit(benchmark::kMicrosecond);

/// A whole skills test driven by the autopilot at `state.range(0)` frames a second of game
/// time (60 is the headless default; 30 still gives every fixed step of 0.02 s).
void BM_AutopilotSkillsTest(benchmark::State& state) {
    const double frame = 1.0 / static_cast<double>(state.range(0));
    double game_seconds = 0, real_seconds = 0;
    int score = 0;
    for (auto _ : state) {
        Drive d;
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (!d.verdict() && frames * frame < 900) {
            d.w.frame(frame);
            ++frames;
        }
        real_seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game_seconds = frames * frame;
        score = d.cockpit().score;
    }
    state.counters["game_s"] = game_seconds;
    state.counters["x_real_time"] = game_seconds / real_seconds;
    state.counters["score"] = score;
}
BENCHMARK(BM_AutopilotSkillsTest)->Arg(60)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The autopilot's own update on the road, on the avenue before the school zone.
void BM_AutopilotRoadUpdate(benchmark::State& state) {
    Drive d("Car_Drive_Juhang");
    while (d.pilot->leg < d.pilot->route().find("school")) d.w.frame(kFrame);
    for (auto _ : state) d.pilot->update();
}
BENCHMARK(BM_AutopilotRoadUpdate)->Unit(benchmark::kMicrosecond);

/// A whole road test driven by the autopilot to its end, at 60 frames a second.
void BM_AutopilotRoadTest(benchmark::State& state) {
    double game_seconds = 0, real_seconds = 0;
    int score = 0;
    for (auto _ : state) {
        Drive d("Car_Drive_Juhang");
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (d.cockpit().audiovar != static_cast<int>(game::RoadStep::Over) &&
               frames * kFrame < 900) {
            d.w.frame(kFrame);
            ++frames;
        }
        real_seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game_seconds = frames * kFrame;
        if (auto* road = d.cockpit().imt4.get()) score = road->score;
    }
    state.counters["game_s"] = game_seconds;
    state.counters["x_real_time"] = game_seconds / real_seconds;
    state.counters["score"] = score;
}
BENCHMARK(BM_AutopilotRoadTest)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
