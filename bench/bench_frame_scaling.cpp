// Headless frame cost (physics, UI and the frame loop together, 60 frames a second) against
// what a scene holds: cars driving on wheels, canvases of controls, trigger volumes the cars
// cross. Each family varies one count and keeps the others small: 1 car, 1 canvas, 100
// volumes. "touch" 1 moves a finger over the canvases every frame; 0 leaves the UI alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/physics/physics.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "tests/physics/test_car.h"

namespace {

using engine::Object;
using engine::Vec3;

constexpr float kLength = 1000;  // metres of flat ground along +Z
constexpr float kLane = 4;       // metres between lanes
constexpr float kSpeed = 10;     // metres per second

/// Counts what a rule volume hears, as the game's rule components would.
struct RuleVolume : engine::Component {
    int heard = 0;
    void on_trigger_enter(Object&) override { ++heard; }
    void on_trigger_stay(Object&) override { ++heard; }
    void on_trigger_leave(Object&) override { ++heard; }
};

struct Scene {
    engine::World w;
    engine::ui::UiSystem& ui = engine::ui::install_ui(w);
    std::vector<physics_test::Car> cars;
    int lanes = 1;
    int frame = 0;
    bool touch = false;

    Scene(int car_count, int canvases, int volumes, bool moving_finger) : touch(moving_finger) {
        engine::install_physics(w);
        ui.draw_every_frame = ui.run_gui = false;  // as the headless game
        lanes = std::max(1, car_count / 10);
        const float half_width = lanes * kLane;
        Object* g = w.create("Ground");
        g->add<engine::MeshCollider>()->set_mesh({{-half_width, 0, -20},
                                                  {half_width, 0, -20},
                                                  {half_width, 0, kLength + 20},
                                                  {-half_width, 0, kLength + 20}},
                                                 {0, 2, 1, 0, 3, 2});
        for (int i = 0; i < car_count; ++i)
            cars.push_back(physics_test::build_test_car(w, start_of(i)));
        for (int i = 0; i < volumes; ++i) {
            Object* v = w.create("RuleVolume");
            v->set_position({lane_x(i % lanes), 1,
                             kLength * (i / lanes + 0.5f) / ((volumes + lanes - 1) / lanes)});
            auto* b = v->add<engine::BoxCollider>();
            b->size = {3, 2, 0.3f};
            b->is_trigger = true;
            v->add<RuleVolume>();
        }
        for (int c = 0; c < canvases; ++c) {
            Object& canvas = engine::ui::add_canvas(w, fmt::format("Canvas{}", c), c);
            for (int i = 0; i < 60; ++i) {
                Object& e = engine::ui::add_element(canvas, fmt::format("control{}", i), {80, 40});
                engine::ui::rect_of(e).anchored_position = {(i % 10) * 100.0f - 450,
                                                            (i / 10) * 60.0f - 150};
                e.add<engine::ui::Image>();
                if (i % 3 == 0) e.add<engine::ui::Button>();
            }
        }
        for (int i = 0; i < 60; ++i) step();  // settle and pull away
    }
    float lane_x(int lane) const { return (lane - (lanes - 1) / 2.0f) * kLane; }
    Vec3 start_of(int i) const {
        return {lane_x(i % lanes), 0.02f, 10 + (i / lanes) * (kLength - 40) / 12};
    }
    void drive(physics_test::Car& c) {
        const float speed = glm::dot(c.body->velocity(), c.root->forward());
        c.motor(std::clamp(200 * (kSpeed - speed), -150.0f, 150.0f));
        const Vec3 p = c.root->position();
        if (p.z > kLength - 20) {
            c.body->teleport({p.x, 0.02f, 10}, engine::Quat(1, 0, 0, 0));
            c.body->set_velocity({0, 0, speed});
        }
    }
    void step() {
        for (auto& c : cars) drive(c);
        if (touch)  // a finger sliding over the controls
            w.input().touch(1, {100 + (frame % 600) * 1.8f, 300},
                            frame == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved);
        ++frame;
        w.frame(1.0 / 60);
    }
};

void run(benchmark::State& state, int cars, int canvases, int volumes, bool touch) {
    Scene s(cars, canvases, volumes, touch);
    for (auto _ : state) s.step();
    float speed = 0;  // they do drive
    for (auto& c : s.cars) speed += c.forward_speed() / static_cast<float>(s.cars.size());
    state.counters["mean_speed_m_s"] = speed;
    state.counters["cars"] = cars;
    state.counters["canvases"] = canvases;
    state.counters["volumes"] = volumes;
}

void BM_FrameByCars(benchmark::State& state) {
    run(state, static_cast<int>(state.range(0)), 1, 100, false);
}
BENCHMARK(BM_FrameByCars)
    ->Arg(1)
    ->Arg(10)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Unit(benchmark::kMicrosecond);

void BM_FrameByCanvases(benchmark::State& state) {
    run(state, 1, static_cast<int>(state.range(0)), 100, state.range(1) != 0);
}
BENCHMARK(BM_FrameByCanvases)
    ->ArgsProduct({{1, 2, 4, 8}, {0, 1}})
    ->ArgNames({"canvases", "touch"})
    ->Unit(benchmark::kMicrosecond);

void BM_FrameByVolumes(benchmark::State& state) {
    run(state, 1, 1, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_FrameByVolumes)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
