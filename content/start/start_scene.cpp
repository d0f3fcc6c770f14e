/*
 * Assembles the opening scene in one pass: a clock object, the yard backdrop with its camera, the
 * title canvas, then the publisher's canvas. The clock is the one part here with behaviour of its
 * own; once started it runs a repeating call and a routine side by side, each changing its own
 * counter and writing to the world's log. The backdrop and title are built once and keep no
 * pointers for later use.
 */
#include "content/start/start_scene.h"

#include <fmt/format.h>

#include "content/art/cockpit_art.h"
#include "content/kit/scenery.h"
#include "content/kit/ui_parts.h"
#include "content/start/start_canvas.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"

namespace content {

namespace ui = engine::ui;
namespace render = engine::render;

// The operation names registered here are the strings on_start passes to the timers, so a rename
// has to change both places.
void StartClock::describe(engine::TypeBuilder<StartClock>& t) {
    t.field("ticks", &StartClock::ticks)
        .field("countdown", &StartClock::countdown)
        .op("Tick", &StartClock::Tick, engine::FromOutside)
        .op("CountDown", &StartClock::CountDown);
}

void StartClock::on_start() {
    invoke_repeating("Tick", 1, 1);
    start_routine("CountDown");
}

void StartClock::Tick() {
    ++ticks;
    world().log().line(fmt::format("tick {}", ticks));
}

engine::Routine StartClock::CountDown() {
    while (countdown > 0) {
        world().log().line(fmt::format("countdown {}", countdown));
        co_await engine::seconds(0.5);
        --countdown;
    }
    world().log().line("countdown done");
}

namespace {

/// A lit yard corner: a car in a marked bay, a second one behind, a lamp and a row of cones.
void backdrop(engine::World& w) {
    kit::sun(w, {32, 140, 0});
    kit::ground(w, "Ground", {0, 0, 0}, {160, 160}, render::make_material({0.3f, 0.31f, 0.33f, 1}));
    auto paint = render::make_material({0.95f, 0.95f, 0.92f, 1}, nullptr, "Unlit", "paint");
    auto yellow = render::make_material({0.95f, 0.8f, 0.15f, 1}, nullptr, "Unlit", "yellow paint");
    engine::Object* lines = w.create("Lines");
    // These sides lie 3.2 apart around the car at the origin; the next line closes the far end,
    // leaving the bay open towards the camera.
    for (float x : {-1.6f, 1.6f}) kit::paint_line(w, lines, {x, 0, -3}, {x, 0, 3}, 0.12f, paint);
    kit::paint_line(w, lines, {-1.6f, 0, 3}, {1.6f, 0, 3}, 0.12f, paint);
    kit::paint_line(w, lines, {-12, 0, -4.5f}, {12, 0, -4.5f}, 0.15f, yellow);
    kit::parked_car(w, nullptr, {0, 0, 0}, 0, {0.82f, 0.1f, 0.12f, 1});
    kit::parked_car(w, nullptr, {-5, 0, 6}, 15, {0.9f, 0.9f, 0.92f, 1});
    kit::lamp_post(w, nullptr, {3.5f, 0, 5});
    auto cone = render::make_material({1, 0.45f, 0.05f, 1});
    for (int i = 0; i < 6; ++i) {
        engine::Object* c = w.create("cone");
        // Centres run from x 3.2 to 11.2 in steps of 1.6, and y is half the cone's 0.7 height so
        // that it stands on the ground.
        c->set_position({3.2f + i * 1.6f, 0.35f, 1.5f});
        c->add<render::MeshRenderer>(render::cylinder_mesh(0.18f, 0.7f, 12), cone);
    }
    engine::Object* cam = w.create("MenuCamera");
    cam->set_position({5.5f, 2.6f, -8});
    cam->look_at({-1.5f, 0.6f, 1});
    cam->add<render::Camera>()->field_of_view = 50;
}

/// The title over the backdrop, and the reminder every start screen carries.
void title(engine::World& w) {
    engine::Object& canvas = ui::add_canvas(w, "StartCanvas");
    // Offsets run down from the top-left corner: the shade spans 48 to 198, behind the title at 60
    // to 140 and the subtitle at 140 to 180. Moving either text means moving the shade too.
    engine::Object& shade = kit::placed(canvas, "TitleShade", {0, 1}, {40, -48}, {560, 150});
    kit::image(shade, art::panel({0.04f, 0.06f, 0.1f, 0.6f})).raycast_target = false;
    engine::Object& name = kit::placed(canvas, "Title", {0, 1}, {60, -60}, {700, 80});
    kit::text(name, "驾考模拟器", 56, {1, 1, 1, 1}, ui::TextAnchor::MiddleLeft);
    engine::Object& sub = kit::placed(canvas, "Subtitle", {0, 1}, {62, -140}, {700, 40});
    kit::text(sub, "场地考试、道路考试与自由练习", 26, {0.85f, 0.88f, 0.92f, 1},
              ui::TextAnchor::MiddleLeft);
    engine::Object& note = kit::placed(canvas, "HealthNote", {0.5f, 0}, {0, 24}, {900, 32});
    kit::text(note, "健康游戏提醒：请合理安排游戏时间。", 20, {0.9f, 0.9f, 0.9f, 0.85f});
}

}  // namespace

void build_start_scene(engine::World& w) {
    w.create("StartClock")->add<StartClock>();
    backdrop(w);
    title(w);
    build_start_canvas(w);
}

}  // namespace content
