// The after-test report's cost: painting the card the panel shows (the course map with a
// numbered mark a fault, the score chart, the losses by station, the head) and the card with
// the fault list as the file holds it, for a skills test and a road test with twelve faults;
// then the PNG and the text written into a fresh folder.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <fmt/format.h>

#include "content/report/course_plans.h"
#include "content/report/report_card.h"
#include "game/report/report_files.h"

namespace {

using namespace game::report;

Attempt attempt_on(const CoursePlan& plan, Test test) {
    Attempt a;
    a.test = test;
    a.date = "2026-12-25 08:00:00";
    a.outcome = Outcome::Fail;
    a.length_s = 480;
    int score = 100;
    for (int i = 0; i < 12; ++i) {
        const engine::Vec2 where =
            glm::mix(plan.min, plan.max, engine::Vec2(0.2f + 0.05f * i, 0.1f + 0.07f * i));
        const Zone* z = plan.zone_at(where);
        score -= 5;
        a.faults.push_back({35.0f * i + 10, 14, "踩黄轮子线减分。", 5, where,
                            z ? z->name : plan.elsewhere, z ? z->item : -1, score, false});
    }
    a.score = score;
    return a;
}

/// The card as the panel builds it: painted, then handed over as a texture.
void BM_ReportCard(benchmark::State& state) {
    const bool road = state.range(0) == 1;
    const CoursePlan& plan = road ? content::report::city_plan() : content::report::yard_plan();
    const Attempt a = attempt_on(plan, road ? Test::Road : Test::Skills);
    content::report::paint_card(a, plan, false);  // the glyphs into the atlas once
    for (auto _ : state) {
        content::report::Card card = content::report::paint_card(a, plan, false);
        benchmark::DoNotOptimize(card.picture.texture("card").get());
    }
}
BENCHMARK(BM_ReportCard)->ArgName("road")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// The first card of a course in a run: its frame (panels, map, axes) painted too.
void BM_ReportCardFirst(benchmark::State& state) {
    const CoursePlan* plans[] = {&content::report::yard_plan(), &content::report::city_plan()};
    const Attempt a[] = {attempt_on(*plans[0], Test::Skills), attempt_on(*plans[1], Test::Road)};
    int n = 0;
    for (auto _ : state) {
        ++n;
        content::report::Card card = content::report::paint_card(a[n % 2], *plans[n % 2], false);
        benchmark::DoNotOptimize(card.picture.texture("card").get());
    }
}
BENCHMARK(BM_ReportCardFirst)->Unit(benchmark::kMillisecond);

/// The card with the fault list, as the file holds it.
void BM_FileCard(benchmark::State& state) {
    const CoursePlan& plan = content::report::yard_plan();
    const Attempt a = attempt_on(plan, Test::Skills);
    for (auto _ : state) {
        content::report::Card card = content::report::paint_card(a, plan, true);
        benchmark::DoNotOptimize(content::report::card_pixels(card.picture).data());
    }
}
BENCHMARK(BM_FileCard)->Unit(benchmark::kMillisecond);

void BM_SaveReport(benchmark::State& state) {
    namespace fs = std::filesystem;
    const CoursePlan& plan = content::report::yard_plan();
    const Attempt a = attempt_on(plan, Test::Skills);
    const content::report::Card card = content::report::paint_card(a, plan, true);
    const std::vector<uint8_t> pixels = content::report::card_pixels(card.picture);
    const fs::path dir = fs::temp_directory_path() / "jiakao_bench_report";
    fs::remove_all(dir);
    int n = 0;
    for (auto _ : state) {
        const Saved s = save_report(dir.string(), fmt::format("{}", n++), pixels,
                                    card.picture.width(), card.picture.height(), text_lines(a));
        if (!s.error.empty()) state.SkipWithError(s.error.c_str());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveReport)->Unit(benchmark::kMillisecond);

}  // namespace
