// UI text cost per frame: 200 Chinese strings on a 1280 × 720 canvas, glyphs already in
// the atlas. "Steady" keeps the texts (their layouts are reused), "Changing" swaps every
// text each frame, so all 200 are laid out again from the cached glyphs.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/ui/build.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

const char* const kLines[] = {
    "请系好安全带。",
    "踩下刹车并换档。",
    "踩下离合器并换档。",
    "踩下制动器，将档位换至D。",
    "每小时超过70的任何资格都将被取消资格。",
    "将学校门前的速度降低到30公斤以下",
    "儿童保护关闭。",
    "如果没有人，您甚至可以在红灯处右转。",
    "停在最右边的车道。",
    "踩黄轮子线减分。",
};

struct TextScene {
    World world;
    ui::UiSystem& ui = ui::install_ui(world);
    std::vector<ui::Text*> texts;

    TextScene() {
        Object& canvas = ui::add_canvas(world, "Canvas");
        for (int i = 0; i < 200; ++i) {
            Object& o = ui::add_element(canvas, fmt::format("text{}", i), {400, 36});
            ui::rect_of(o).anchored_position = {(i % 3 - 1) * 420.0f, 340.0f - (i / 3) * 10.0f};
            auto* t = o.add<ui::Text>();
            t->text = kLines[i % 10];
            t->font_size = 24 + (i % 3) * 4;
            texts.push_back(t);
        }
        world.frame(1.0 / 60);
        set_texts(1);  // both sets of strings have been rendered once
        ui.rebuild(world);
        set_texts(0);
        ui.rebuild(world);
    }
    void set_texts(int shift) {
        for (size_t i = 0; i < texts.size(); ++i) texts[i]->text = kLines[(i + shift) % 10];
    }
};

void BM_TextFrame_Steady(benchmark::State& state) {
    TextScene s;
    size_t quads = 0;
    for (auto _ : state) {
        s.ui.rebuild(s.world);
        quads = s.ui.draw_list(s.world).quads.size();
        benchmark::DoNotOptimize(quads);
    }
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_TextFrame_Steady)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_TextFrame_Changing(benchmark::State& state) {
    TextScene s;
    int shift = 0;
    for (auto _ : state) {
        s.set_texts(shift ^= 1);
        s.ui.rebuild(s.world);
        benchmark::DoNotOptimize(s.ui.draw_list(s.world).quads.data());
    }
}
BENCHMARK(BM_TextFrame_Changing)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
