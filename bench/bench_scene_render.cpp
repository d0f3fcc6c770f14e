// What drawing the game's own scenes costs: the start screen, then the skills yard, the
// parking lot and the city at each quality level and the highway at low and high, drawn
// offscreen at 1280 × 720 through the GL renderer, each iteration one world frame finished on
// the GPU. Counters: wall time and CPU time of the whole process per frame (a software GL's
// threads included), both as medians, and the frames a second they make; of the last frame,
// the draw calls (the shadow pass's among them), the instances they drew and the triangles.
// Without a display (run it under xvfb-run -a) they are skipped. Also the cost of a
// frame's signature, by which the window leaves out unchanged frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "app/game.h"
#include "bench/offscreen_window.h"
#include "engine/platform/shell.h"
#include "engine/platform/window.h"
#include "engine/render/frame_signature.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "game/cockpit/gear_swich.h"
#include "game/vehicle/car_extras.h"

namespace {

namespace r = engine::render;

constexpr int kWidth = 1280, kHeight = 720;

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

/// Where the player looks from: behind the car, or the driver's seat with or without the
/// mirror camera painting the three mirror pictures.
enum class Seat { Behind, Driver, DriverNoMirrors };

void BM_DrawScene(benchmark::State& state, const char* scene, const char* quality,
                  Seat seat = Seat::Behind) {
    std::string error;
    if (!bench::offscreen_window(error)) {
        state.SkipWithError(("no display (run under xvfb-run -a): " + error).c_str());
        return;
    }
    engine::World w;
    jiakao::Options o;
    o.prefs = ":memory:";
    o.scene = scene;
    o.quality = quality;
    if (!jiakao::set_up_world(w, o, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (auto* ui = engine::ui::ui_system(w)) ui->run_gui = true;
    auto owned = std::make_unique<r::gl::GlRenderer>();
    r::gl::GlRenderer& gl = *owned;
    gl.set_offscreen(kWidth, kHeight, r::render_settings(w).msaa_samples);
    r::render_system(w).set_backend(std::move(owned));
    engine::platform::set_screen_size(w, engine::Vec2(kWidth, kHeight));
    for (int i = 0; i < 30; ++i) w.frame(1.0 / 60);  // programs, uploads, glyphs
    if (seat != Seat::Behind)
        if (auto* g = w.find_component<game::GearSwich>())
            for (int i = 0; i < 3; ++i) g->SWCamera();  // behind, front, above, the seat
    if (seat == Seat::DriverNoMirrors)
        if (auto* m = w.find_component<game::MirrorCamera>()) {
            m->set_enabled(false);
            if (m->Camev) m->Camev->set_enabled(false);
        }
    if (seat != Seat::Behind)
        for (int i = 0; i < 30; ++i) w.frame(1.0 / 60);
    gl.finish();

    std::vector<double> wall, cpu;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = process_cpu_seconds();
        w.frame(1.0 / 60);
        gl.finish();
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        wall.push_back(s * 1000);
        cpu.push_back((process_cpu_seconds() - c0) * 1000);
    }
    state.counters["wall_ms"] = median(wall);
    state.counters["cpu_ms"] = median(cpu);
    state.counters["cameras"] = gl.stats().cameras;
    state.counters["draw_calls"] = gl.stats().draw_calls;
    state.counters["instances"] = gl.stats().instances;
    state.counters["triangles"] = gl.stats().triangles;
    state.counters["ui_quads"] = gl.stats().ui_quads;
    state.counters["shadow_draw_calls"] = gl.stats().shadow_draw_calls;
    state.counters["fps"] = 1000 / std::max(median(wall), 1e-6);
    state.counters["samples"] = gl.offscreen_samples();
    r::render_system(w).set_backend(nullptr);
}

// The start screen, then each driving scene at every quality level.
#define DRAW_SCENE(name, scene, quality)                  \
    BENCHMARK_CAPTURE(BM_DrawScene, name, scene, quality) \
        ->UseManualTime()                                 \
        ->Iterations(120)                                 \
        ->Unit(benchmark::kMillisecond)
DRAW_SCENE(start, "", "high");
DRAW_SCENE(menu_medium, "New_first_Scene", "medium");
DRAW_SCENE(yard_low, "Car_Drive_Ginung", "low");
DRAW_SCENE(yard_medium, "Car_Drive_Ginung", "medium");
DRAW_SCENE(yard_high, "Car_Drive_Ginung", "high");
DRAW_SCENE(parking_low, "Parking", "low");
DRAW_SCENE(parking_medium, "Parking", "medium");
DRAW_SCENE(parking_high, "Parking", "high");
DRAW_SCENE(city_low, "Car_Drive_Juhang", "low");
DRAW_SCENE(city_medium, "Car_Drive_Juhang", "medium");
DRAW_SCENE(city_high, "Car_Drive_Juhang", "high");
DRAW_SCENE(highway_low, "HighWay", "low");
DRAW_SCENE(highway_high, "HighWay", "high");

// The driver's seat in the city, with and without the mirror pictures.
#define DRAW_SEAT(name, quality, seat)                                       \
    BENCHMARK_CAPTURE(BM_DrawScene, name, "Car_Drive_Juhang", quality, seat) \
        ->UseManualTime()                                                    \
        ->Iterations(120)                                                    \
        ->Unit(benchmark::kMillisecond)
DRAW_SEAT(city_seat_low_no_mirrors, "low", Seat::DriverNoMirrors);
DRAW_SEAT(city_seat_low, "low", Seat::Driver);
DRAW_SEAT(city_seat_high_no_mirrors, "high", Seat::DriverNoMirrors);
DRAW_SEAT(city_seat_high, "high", Seat::Driver);

/// What the windowed loop pays each frame to know whether the picture changed: the yard's
/// signature, headless (its draw list built once beforehand).
void BM_YardSignature(benchmark::State& state) {
    engine::World w;
    jiakao::Options o;
    o.prefs = ":memory:";
    o.scene = "Car_Drive_Ginung";
    o.headless = true;
    std::string error;
    if (!jiakao::set_up_world(w, o, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) w.frame(1.0 / 60);
    for (auto _ : state) benchmark::DoNotOptimize(r::frame_signature(w));
}
BENCHMARK(BM_YardSignature)->Unit(benchmark::kMicrosecond);

}  // namespace
