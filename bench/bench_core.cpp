// Engine overhead: a frame of many components, and delayed calls by name.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {

// update only adds the frame's delta to a float, so the frame benchmark weighs mainly the world's
// own cost per component.
class Spinner : public engine::Component {
    JIAKAO_COMPONENT(Spinner)
  public:
    float angle = 0;
    int fired = 0;
    void update() override { angle += world().clock().delta(); }
    void Fire() { ++fired; }
};
void Spinner::describe(engine::TypeBuilder<Spinner>& t) {
    t.op("Fire", &Spinner::Fire);
}

void BM_FrameOf1000Components(benchmark::State& state) {
    engine::World w;
    for (int i = 0; i < 1000; ++i) w.create("s")->add<Spinner>();
    w.frame(1.0 / 60);
    for (auto _ : state) w.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Components);

void BM_ScheduleAndFire10000DelayedCalls(benchmark::State& state) {
    engine::World w;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 100; ++i) spinners.push_back(w.create("s")->add<Spinner>());
    w.frame(1.0 / 60);
    for (auto _ : state) {
        // Call 149 goes to spinner 49 with a delay of 0.49 s, the longest. As 50 divides 100, a
        // spinner's 100 calls share one delay and fall due together. The frames below must outlast
        // 0.49 s, or calls would pile up into the next iteration.
        for (int i = 0; i < 10000; ++i) spinners[i % 100]->invoke("Fire", 0.01f * (i % 50));
        for (int f = 0; f < 32; ++f) w.frame(1.0 / 60);  // 0.53 s: every call has fired
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ScheduleAndFire10000DelayedCalls)->Unit(benchmark::kMillisecond);

}  // namespace
