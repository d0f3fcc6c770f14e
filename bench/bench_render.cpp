// Frame time of the GL renderer: a street of 300 meshes under a sun, lamps and fog, with and
// without a full 1280 × 720 canvas over it, drawn offscreen at 1280 × 720. Each iteration is
// one world frame finished on the GPU; the counters give the median and 90th percentile.
// Without a display (run it under xvfb-run -a) the benchmark is skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/platform/shell.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
namespace r = engine::render;
namespace ui = engine::ui;

// Builds a synthetic street world, optionally lays a UI canvas over it, and times frames of it
// through a GL backend. The benchmark body first obtains a hidden window shared by its runs, then
// fills a fresh world, hands the renderer to that world's render system and runs warm-up frames
// before timing. Scene layout comes from index arithmetic, with no random numbers, so both runs
// draw the same street. The renderer is owned by the world but read through a plain reference, so
// its figures must be taken before the backend is removed.
constexpr int kWidth = 1280, kHeight = 720;

// Fills the world and returns the number of mesh objects, which is 300: 1 ground plane, 210
// buildings, 80 poles and kerbs, and 9 cars. Lights and the camera are not counted.
int add_street(engine::World& w) {
    std::vector<r::MaterialRef> paints;
    for (int i = 0; i < 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        paints.push_back(
            r::make_material(Color(0.5f + 0.4f * t, 0.6f, 0.9f - 0.5f * t, 1),
                             r::checker_texture(fmt::format("facade{}", i), 128, 128, Color(1),
                                                Color(0.7f, 0.7f, 0.75f, 1))));
    }
    int meshes = 0;
    // Keeps the count in step with creation; the building loop below bypasses this helper and must
    // increment the count itself.
    auto put = [&](r::MeshRef m, Vec3 at, r::MaterialRef mat) {
        engine::Object* o = w.create("m");
        o->set_position(at);
        o->add<r::MeshRenderer>(std::move(m), std::move(mat));
        ++meshes;
    };
    put(r::plane_mesh({400, 400}, 8, 8), {0, 0, 0},
        r::make_material(Color(0.35f, 0.37f, 0.35f, 1)));
    const r::MeshRef block = r::box_mesh({8, 1, 8});
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 15; ++j) {
            // Column 7 would stand at x = 0; the nearest remaining columns are centred at x = -12
            // and 12. That leaves 14 × 15 = 210 buildings.
            if (i == 7) continue;  // the street
            engine::Object* o = w.create("building");
            // Heights run from 6 to 25 in whole steps; i = 2, j = 3 gives 6 + 53 % 20 = 19.
            const float h = 6.0f + static_cast<float>((i * 7 + j * 13) % 20);
            o->set_position({(static_cast<float>(i) - 7) * 12, h / 2, static_cast<float>(j) * 12});
            // One box of height 1 is shared by all buildings and stretched to h, which is why the
            // centre sits at h / 2.
            o->set_local_scale({1, h, 1});
            o->add<r::MeshRenderer>(block, paints[static_cast<size_t>(i + j) % paints.size()]);
            ++meshes;
        }
    const r::MeshRef pole = r::cylinder_mesh(0.1f, 5, 12);
    const r::MeshRef kerb =
        r::extrude_mesh({{0.15f, 0}, {0.15f, 0.15f}, {-0.15f, 0.15f}, {-0.15f, 0}},
                        {{0, 0, 0}, {0, 0, 6}, {0.3f, 0, 12}});
    auto grey = r::make_material(Color(0.6f, 0.6f, 0.6f, 1));
    for (int k = 0; k < 40; ++k) {
        const float z = static_cast<float>(k) * 4;
        put(pole, {k % 2 ? 5.0f : -5.0f, 2.5f, z}, grey);
        put(kerb, {k % 2 ? 4.0f : -4.0f, 0, z}, grey);
    }
    const r::MeshRef car = r::box_mesh({1.8f, 1.4f, 4.2f});
    // Tops the scene up to the fixed total. The count is 291 on entry, so nine cars are added, at
    // z = 10, 17 and so on to 66, on alternating sides. Adding objects above reduces the cars, and
    // the 291 in the position must change with it.
    while (meshes < 300) {
        auto paint = r::make_material(Color(0.8f, 0.1f, 0.1f, 1));
        put(car, {meshes % 2 ? 1.8f : -1.8f, 0.7f, static_cast<float>(meshes - 291) * 7 + 10},
            paint);
    }

    engine::Object* sun = w.create("sun");
    sun->set_euler_angles({40, 30, 0});
    sun->add<r::Light>()->type = r::LightType::Directional;
    for (int k = 0; k < 6; ++k) {
        engine::Object* lamp = w.create("lamp");
        lamp->set_position({k % 2 ? 3.0f : -3.0f, 4, static_cast<float>(k) * 15});
        auto* l = lamp->add<r::Light>();
        // The first four lamps are point lights and the last two are spots, so both kinds are
        // exercised.
        l->type = k < 4 ? r::LightType::Point : r::LightType::Spot;
        l->color = Color(1, 0.9f, 0.7f, 1);
        l->range = 20;
    }
    r::render_settings(w).fog = true;

    engine::Object* eye = w.create("camera");
    eye->set_position({0, 1.6f, -8});
    eye->look_at({0, 1.2f, 60});
    eye->add<r::Camera>()->far = 600;
    return meshes;
}

void add_canvas(engine::World& w) {
    ui::install_ui(w);
    engine::Object* canvas = w.create("Canvas");
    canvas->add<ui::Canvas>();
    auto element = [&](const char* name, Vec2 anchor, Vec2 at, Vec2 size) {
        engine::Object* o = w.create(name, canvas);
        auto& rt = ui::rect_of(*o);
        // Both anchors get the same point, so the element keeps the given size instead of
        // stretching with its parent.
        rt.set_anchors(anchor, anchor);
        rt.set_size_delta(size);
        rt.set_anchored_position(at);
        return o;
    };
    engine::Object* back = w.create("back", canvas);
    ui::rect_of(*back).stretch();
    auto* raw = back->add<ui::RawImage>();
    raw->texture = engine::render::solid_texture("shade", 64, 64, Color(1, 1, 1, 1));
    // A quarter-opaque black over the whole canvas, so the overlay has to be blended with the
    // street behind it.
    raw->color = Color(0, 0, 0, 0.25f);
    const auto button =
        engine::render::solid_texture("button", 128, 64, Color(0.2f, 0.5f, 0.9f, 1));
    for (int i = 0; i < 60; ++i) {
        engine::Object* b = element(
            "button", {0, 0},
            {70.0f + static_cast<float>(i % 12) * 100, 60.0f + static_cast<float>(i / 12) * 70},
            {90, 60});
        b->add<ui::RawImage>()->texture = button;
    }
    const char* lines[] = {"请系好安全带", "起步前打左转向灯", "前方路口左转", "考试合格",
                           "减速慢行"};
    for (int i = 0; i < 40; ++i) {
        engine::Object* t = element(
            "text", {0, 1},
            {150.0f + static_cast<float>(i % 4) * 300, -40.0f - static_cast<float>(i / 4) * 36},
            {280, 34});
        auto* text = t->add<ui::Text>();
        text->text = lines[i % 5];
        text->font_size = 26;
    }
}

struct Rig {
    std::unique_ptr<engine::platform::Window> window;
    std::string error;
};

Rig& rig() {
    // Opened once, on the first call, and kept until the process exits. A failed attempt is kept
    // too: the window stays null and the error text remains for every later run to report.
    static Rig r = [] {
        Rig x;
        engine::platform::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.hidden = true;
        o.vsync = false;
        x.window = engine::platform::Window::open(o, x.error);
        return x;
    }();
    return r;
}

void BM_RenderStreet(benchmark::State& state) {
    Rig& g = rig();
    if (!g.window) {
        state.SkipWithError(("no display (run under xvfb-run -a): " + g.error).c_str());
        return;
    }
    auto w = std::make_unique<engine::World>();
    const int meshes = add_street(*w);
    if (state.range(0)) add_canvas(*w);
    auto owned = std::make_unique<r::gl::GlRenderer>();
    r::gl::GlRenderer& gl = *owned;
    gl.set_offscreen(kWidth, kHeight);
    // Ownership passes to the render system here; the reference taken above stays usable only
    // while this backend is installed.
    r::render_system(*w).set_backend(std::move(owned));
    engine::platform::set_screen_size(*w, Vec2(kWidth, kHeight));
    for (int i = 0; i < 10; ++i) w->frame(1.0 / 60);  // programs, uploads, glyphs
    // Drains the warm-up work so that the first timed frame does not wait for it.
    gl.finish();

    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w->frame(1.0 / 60);
        // Inside the timed span on purpose: without it the clock would stop once the commands were
        // submitted, not when they were done.
        gl.finish();
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000);
    }
    std::sort(ms.begin(), ms.end());
    // The indices rely on at least one sample, which the fixed iteration count provides. With 200
    // sorted samples the median is element 100 and the 90th percentile element 180.
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["meshes"] = meshes;
    // Statistics are read once after the loop, not averaged over the iterations, and before the
    // backend is released below.
    state.counters["draw_calls"] = gl.stats().draw_calls;
    state.counters["ui_quads"] = gl.stats().ui_quads;
    r::render_system(*w).set_backend(nullptr);
}

}  // namespace

// The argument arrives as range(0): 0 draws the street alone, 1 adds the canvas. Manual time makes
// the library use the value passed to SetIterationTime.
BENCHMARK(BM_RenderStreet)
    ->ArgName("canvas")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
