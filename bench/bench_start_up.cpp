// How long the game takes to show its first picture: the start-up of a windowed run as the
// game does it (the world set up and its first scene built while the display and GL driver
// load, then the sound device, the window with its GL context, the renderer), then the first
// frame drawn and shown. Each iteration runs in a
// fresh child process, so nothing made once a process (programs, painted pictures, glyphs) is
// left over; only the exec of the program itself is not counted. Counters, medians over the
// iterations: `setup_ms`, the world and its scene beside the display's loading; `window_ms`,
// the sound device, window, context and renderer; `first_frame_ms`, the first frame until its
// picture is swapped; `total_ms`, all three; and of the first frame, the programs built and the
// time that took, the textures uploaded and the time uploads took. The `_cold` rows turn the GL
// driver's shader cache off, as on the first run after installing. Without a display (run it under
// xvfb-run -a) they are skipped.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/game.h"
#if JIAKAO_HAS_ENGINE_AUDIO_OPENAL
#include "engine/audio_openal/openal_backend.h"
#endif
#include "engine/platform/shell.h"
#include "engine/render/render_system.h"

namespace {

namespace r = engine::render;
using Clock = std::chrono::steady_clock;

struct Times {
    double setup_ms = 0, window_ms = 0, first_frame_ms = 0, total_ms = 0;
    r::FrameStats first;
    bool ok = false;
};

// Notes when the first frame begins.
struct FirstFrameProbe : engine::System {
    Clock::time_point begun{};
    void begin_frame(engine::World&) override {
        if (begun == Clock::time_point{}) begun = Clock::now();
    }
};

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// In the child: the windowed start-up of the game's main, stopped after the first picture.
Times start_up(const char* scene) {
    Times t;
    const auto t0 = Clock::now();
    engine::World w;
    jiakao::Options o;
    o.prefs = ":memory:";
    o.scene = scene;
    std::string error;
    bool built = false;
    std::thread build([&] { built = jiakao::set_up_world(w, o, error); });
    engine::platform::prepare_display();  // as the game's main does, while the scene is built
    build.join();
    if (!built) return t;
    const auto t1 = Clock::now();
    auto* probe = w.add_system<FirstFrameProbe>();
#if JIAKAO_HAS_ENGINE_AUDIO_OPENAL
    engine::use_best_audio(w);
#endif
    engine::platform::WindowOptions window;
    window.msaa_samples = r::render_settings(w).msaa_samples;
    Clock::time_point shown{};
    window.keep_running = [&] {
        shown = Clock::now();
        if (auto* b = r::render_system(w).backend()) t.first = b->stats();
        return false;
    };
    if (engine::platform::run_windowed(w, window) != 0 || shown == Clock::time_point{}) return t;
    t.setup_ms = ms(t0, t1);
    t.window_ms = ms(t1, probe->begun);
    t.first_frame_ms = ms(probe->begun, shown);
    t.total_ms = ms(t0, shown);
    t.ok = true;
    return t;
}

Times in_child(const char* scene, bool cold) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (cold) setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        const Times t = start_up(scene);
        const ssize_t n = write(fds[1], &t, sizeof t);
        _exit(n == sizeof t ? 0 : 1);
    }
    close(fds[1]);
    Times t;
    if (pid < 0 || read(fds[0], &t, sizeof t) != sizeof t) t = {};
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return t;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartUp(benchmark::State& state, const char* scene, bool cold) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    std::vector<double> setup, window, first, total, built, build_ms, uploads, upload_ms;
    for (auto _ : state) {
        const Times t = in_child(scene, cold);
        if (!t.ok) {
            state.SkipWithError("the game did not show a picture");
            return;
        }
        state.SetIterationTime(t.total_ms / 1000);
        setup.push_back(t.setup_ms);
        window.push_back(t.window_ms);
        first.push_back(t.first_frame_ms);
        total.push_back(t.total_ms);
        built.push_back(t.first.programs_built);
        build_ms.push_back(t.first.program_ms);
        uploads.push_back(t.first.textures_uploaded);
        upload_ms.push_back(t.first.upload_ms);
    }
    state.counters["setup_ms"] = median(setup);
    state.counters["window_ms"] = median(window);
    state.counters["first_frame_ms"] = median(first);
    state.counters["total_ms"] = median(total);
    state.counters["programs"] = median(built);
    state.counters["program_ms"] = median(build_ms);
    state.counters["textures"] = median(uploads);
    state.counters["upload_ms"] = median(upload_ms);
}

#define START_UP(name, scene)                               \
    BENCHMARK_CAPTURE(BM_StartUp, name, scene, false)       \
        ->UseManualTime()                                   \
        ->Iterations(7)                                     \
        ->Unit(benchmark::kMillisecond);                    \
    BENCHMARK_CAPTURE(BM_StartUp, name##_cold, scene, true) \
        ->UseManualTime()                                   \
        ->Iterations(7)                                     \
        ->Unit(benchmark::kMillisecond)
START_UP(start, "");
START_UP(yard, "Car_Drive_Ginung");
START_UP(parking, "Parking");

}  // namespace
