// What loading each scene costs: the start scene, the main menu and every driving scene,
// built as the game builds them (each iteration replaces the scene before). Counters:
// `build_ms`, the load itself (every builder, the batch's on_create and on_enable);
// `first_frame_ms`, the frame after it (every on_start, the first physics steps); `load_ms`,
// both; `peak_mb`, the process's peak resident memory over the load and a second of frames
// after it (the peak is reset before each load); `scene_mb`, how far that peak rose above the
// memory resident before the load; `rss_mb`, resident memory at the end. The process peak
// grows with what earlier rows left (caches, the GL driver): run one row alone
// (`--benchmark_filter=yard/`) for a scene's own peak in a fresh process. Headless;
// the `_window` rows draw through the GL renderer offscreen, their first frame uploading the
// scene's meshes and textures (without a display, run under xvfb-run -a, they are skipped).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "app/game.h"
#include "bench/offscreen_window.h"
#include "engine/platform/shell.h"
#include "engine/platform/window.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

/// A line "Name:   123 kB" of /proc/self/status in megabytes; 0 when unreadable.
double status_mb(const char* name) {
    std::ifstream f("/proc/self/status");
    std::string key;
    while (f >> key) {
        if (key == std::string(name) + ":") {
            double kb = 0;
            f >> kb;
            return kb / 1024;
        }
        f.ignore(1 << 12, '\n');
    }
    return 0;
}

/// Starts a fresh peak of resident memory (Linux: "5" to clear_refs).
void reset_peak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LoadScene(benchmark::State& state, const char* scene, int scene_check, bool windowed) {
    std::string error;
    if (windowed && !bench::offscreen_window(error)) {
        state.SkipWithError(("no display (run under xvfb-run -a): " + error).c_str());
        return;
    }
    engine::World w;
    jiakao::Options o;
    o.prefs = ":memory:";
    o.headless = !windowed;
    if (!jiakao::set_up_world(w, o, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::render::gl::GlRenderer* gl = nullptr;
    if (windowed) {
        auto owned = std::make_unique<engine::render::gl::GlRenderer>();
        gl = owned.get();
        gl->set_offscreen(kWidth, kHeight, engine::render::render_settings(w).msaa_samples);
        engine::render::render_system(w).set_backend(std::move(owned));
        engine::platform::set_screen_size(w, engine::Vec2(kWidth, kHeight));
    }
    auto* scenes = w.system<engine::SceneManager>();
    if (scene_check) engine::store::prefs(w).set_int("SceneCheck", scene_check);
    double build = 0, first = 0, peak = 0, rise = 0, rss = 0;
    for (auto _ : state) {
        scenes->load(w, "MiddleScene_Parking");  // an empty scene between, not timed
        w.frame(1.0 / 60);
        scenes->load(w, "StartScene");
        reset_peak();
        const double before = status_mb("VmRSS");
        const auto t0 = std::chrono::steady_clock::now();
        scenes->load(w, scene);
        const double b = ms_since(t0);
        const auto t1 = std::chrono::steady_clock::now();
        w.frame(1.0 / 60);
        if (gl) gl->finish();
        const double f = ms_since(t1);
        state.SetIterationTime((b + f) / 1000);
        for (int i = 0; i < 60; ++i) w.frame(1.0 / 60);
        build += b;
        first += f;
        peak = std::max(peak, status_mb("VmHWM"));
        rise = std::max(rise, status_mb("VmHWM") - before);
        rss = status_mb("VmRSS");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_ms"] = build / n;
    state.counters["first_frame_ms"] = first / n;
    state.counters["load_ms"] = (build + first) / n;
    state.counters["peak_mb"] = peak;
    state.counters["scene_mb"] = rise;
    state.counters["rss_mb"] = rss;
    if (windowed) engine::render::render_system(w).set_backend(nullptr);
}

#define LOAD_SCENE(name, scene, scene_check)                                 \
    BENCHMARK_CAPTURE(BM_LoadScene, name, scene, scene_check, false)         \
        ->UseManualTime()                                                    \
        ->Iterations(5)                                                      \
        ->Unit(benchmark::kMillisecond);                                     \
    BENCHMARK_CAPTURE(BM_LoadScene, name##_window, scene, scene_check, true) \
        ->UseManualTime()                                                    \
        ->Iterations(3)                                                      \
        ->Unit(benchmark::kMillisecond)
LOAD_SCENE(start, "StartScene", 0);
LOAD_SCENE(menu, "New_first_Scene", 0);
LOAD_SCENE(yard, "Car_Drive_Ginung", 1);
LOAD_SCENE(city_road_test, "Car_Drive_Juhang", 2);
LOAD_SCENE(city_free_drive, "Car_Drive_Juhang", 4);
LOAD_SCENE(parking, "Parking", 0);
LOAD_SCENE(highway, "HighWay", 5);

}  // namespace
