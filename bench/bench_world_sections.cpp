// What each free-drive section costs and that dropping it gives its memory back. In the
// free-drive city (its own blocks dropped first, as a boundary does), every iteration loads
// the section, runs a frame, drops it and runs a frame. Counters: `build_ms`, the load;
// `section_mb`, how far the heap in use rose with the section loaded; `left_kb`, how much
// of that was still in use after the drop (0 when everything the section made is freed);
// `peak_mb`, the process's peak resident memory with the section loaded (the peak is reset
// before the load). Headless, so the heap holds the meshes' vertices (no GPU copies).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <fstream>
#include <string>

#include "bench/scene_run.h"
#include "game/flow/world_sections.h"

namespace {

double heap_bytes() {
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);  // small blocks in use and large mapped ones
}

double peak_mb() {
    std::ifstream f("/proc/self/status");
    std::string key;
    while (f >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            f >> kb;
            return kb / 1024;
        }
        f.ignore(1 << 12, '\n');
    }
    return 0;
}

void BM_Section(benchmark::State& state, const char* name) {
    bench::SceneRun run("Car_Drive_Juhang", 4);
    engine::World& w = run.w;
    game::sections::drop_city(w);
    w.frame(1.0 / 60);
    // One load and drop first: caches made once a process (shared materials) stay out of it.
    game::sections::drop(w, game::sections::load(w, name));
    w.frame(1.0 / 60);
    double build_ms = 0, section = 0, left = 0, peak = 0;
    for (auto _ : state) {
        const double before = heap_bytes();
        std::ofstream("/proc/self/clear_refs") << "5";
        const auto t0 = std::chrono::steady_clock::now();
        engine::Object* s = game::sections::load(w, name);
        build_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
        w.frame(1.0 / 60);
        section += heap_bytes() - before;
        peak = std::max(peak, peak_mb());
        game::sections::drop(w, s);
        w.frame(1.0 / 60);
        left += heap_bytes() - before;
    }
    const double n = double(state.iterations());
    state.counters["build_ms"] = build_ms / n;
    state.counters["section_mb"] = section / n / (1024 * 1024);
    state.counters["left_kb"] = left / n / 1024;
    state.counters["peak_mb"] = peak;
}

}  // namespace

BENCHMARK_CAPTURE(BM_Section, city, "CityOnOff")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Section, city_highway, "CityHighWay")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_Section, summer, "SummerM")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Section, winter, "WinterM")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Section, yard, "GinungMap")->Unit(benchmark::kMillisecond)->Iterations(5);
