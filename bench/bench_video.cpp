// The cost of the title movie (640 × 360 at 24 a second): opening it (checking every page and
// reading its headers and length), decoding one picture, and turning one picture into RGBA
// for its texture. A picture is due every 41.7 ms.
#include <benchmark/benchmark.h>

#include "engine/audio/asset_root.h"
#include "engine/video/movie.h"

namespace {

using engine::video::Movie;

std::unique_ptr<Movie> intro(benchmark::State& state) {
    auto opened = engine::video::load_movie(engine::asset_root() / "video/intro.ogv");
    if (!opened.movie) state.SkipWithError(opened.error.c_str());
    return std::move(opened.movie);
}

void BM_OpenMovie(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(intro(state));
}
BENCHMARK(BM_OpenMovie)->Unit(benchmark::kMicrosecond);

void BM_DecodePicture(benchmark::State& state) {
    auto m = intro(state);
    if (!m) return;
    for (auto _ : state) {
        if (!m->next_frame()) {
            m->rewind();
            m->next_frame();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodePicture)->Unit(benchmark::kMicrosecond);

void BM_PictureToRgba(benchmark::State& state) {
    auto m = intro(state);
    if (!m) return;
    for (int i = 0; i < 48; ++i) m->next_frame();
    std::vector<uint8_t> rgba;
    for (auto _ : state) {
        m->picture(rgba);
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PictureToRgba)->Unit(benchmark::kMicrosecond);

}  // namespace
