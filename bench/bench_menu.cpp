// The main menu: what loading it costs, headless (the city's scenery, the carousel, the
// camera; the first load in a process also paints the menu's pictures) and through the GL
// renderer offscreen at 1280 × 720 up to its first picture finished on the GPU (uploads and
// programs included). Without a display the second is skipped (run it under xvfb-run -a).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/offscreen_window.h"
#include "bench/scene_run.h"
#include "engine/platform/shell.h"
#include "engine/platform/window.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/render_system.h"

namespace {

constexpr const char* kMenu = "New_first_Scene";

double since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

/// Loads the menu and runs its first frame; counter `first_ms` is the process's first load.
void BM_MenuLoad(benchmark::State& state) {
    const auto t0 = std::chrono::steady_clock::now();
    bench::SceneRun run(kMenu);
    state.counters["first_ms"] = since(t0);
    auto* scenes = run.w.system<engine::SceneManager>();
    for (auto _ : state) {
        scenes->load(run.w, kMenu);
        run.w.frame(1.0 / 60);
    }
}
BENCHMARK(BM_MenuLoad)->Unit(benchmark::kMillisecond);

void BM_MenuLoadToFirstPicture(benchmark::State& state) {
    std::string error;
    engine::platform::Window* window = bench::offscreen_window(error);
    if (!window) {
        state.SkipWithError(("no display (run under xvfb-run -a): " + error).c_str());
        return;
    }
    bench::SceneRun run(kMenu);
    auto owned = std::make_unique<engine::render::gl::GlRenderer>();
    auto& gl = *owned;
    gl.set_offscreen(1280, 720, engine::render::render_settings(run.w).msaa_samples);
    engine::render::render_system(run.w).set_backend(std::move(owned));
    engine::platform::set_screen_size(run.w, {1280, 720});
    auto* scenes = run.w.system<engine::SceneManager>();
    for (auto _ : state) {
        scenes->load(run.w, kMenu);
        run.w.frame(1.0 / 60);
        gl.finish();
    }
    engine::render::render_system(run.w).set_backend(nullptr);
}
BENCHMARK(BM_MenuLoadToFirstPicture)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
