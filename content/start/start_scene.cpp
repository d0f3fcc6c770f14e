#include "content/start/start_scene.h"

#include <fmt/format.h>

#include "content/art/cockpit_art.h"
#include "content/kit/scenery.h"
#include "content/kit/ui_parts.h"
#include "engine/audio/clip_library.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/flow/start_menu.h"

namespace content {

namespace ui = engine::ui;
namespace render = engine::render;
using engine::Vec3;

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

/// A lit backdrop: a yard corner with a car, a lamp and a row of cones.
void backdrop(engine::World& w) {
    kit::sun(w, {40, 150, 0});
    kit::ground(w, "Ground", {0, 0, 0}, {120, 120}, render::make_material({0.3f, 0.31f, 0.33f, 1}));
    kit::parked_car(w, nullptr, {0, 0, 0}, 30, {0.82f, 0.1f, 0.12f, 1});
    kit::lamp_post(w, nullptr, {-5, 0, 3});
    auto cone = render::make_material({1, 0.45f, 0.05f, 1});
    for (int i = 0; i < 6; ++i) {
        engine::Object* c = w.create("cone");
        c->set_position({-6.0f + i * 2.5f, 0.35f, -4});
        c->add<render::MeshRenderer>(render::cylinder_mesh(0.18f, 0.7f, 12), cone);
    }
    engine::Object* cam = w.create("MenuCamera");
    cam->set_position({6, 3.2f, -9});
    cam->look_at({0, 0.6f, 0});
    cam->add<render::Camera>()->field_of_view = 50;
}

ui::Button& menu_button(engine::Object& canvas, const char* name, const char* caption, float y) {
    engine::Object& b = kit::placed(canvas, name, {0, 0.5f}, {60, y}, {360, 66});
    kit::image(b, art::panel({0.2f, 0.45f, 0.85f, 1}));
    kit::label(b, "caption", caption, 30);
    return *b.add<ui::Button>();
}

}  // namespace

void build_start_scene(engine::World& w) {
    w.create("StartClock")->add<StartClock>();
    backdrop(w);

    engine::Object& canvas = ui::add_canvas(w, "StartCanvas");
    auto* menu = canvas.add<game::StartMenu>();
    auto* click = w.create("Click", &canvas)->add<engine::AudioSource>();
    click->clip = engine::clips(w).get("switch_click");
    menu->click = click;

    engine::Object& shade = kit::placed(canvas, "TitleShade", {0, 1}, {40, -48}, {560, 150});
    kit::image(shade, art::panel({0.04f, 0.06f, 0.1f, 0.6f})).raycast_target = false;
    engine::Object& title = kit::placed(canvas, "Title", {0, 1}, {60, -60}, {700, 80});
    kit::text(title, "驾考模拟器", 56, {1, 1, 1, 1}, ui::TextAnchor::MiddleLeft);
    engine::Object& sub = kit::placed(canvas, "Subtitle", {0, 1}, {62, -140}, {700, 40});
    kit::text(sub, "场地考试、道路考试与自由练习", 26, {0.85f, 0.88f, 0.92f, 1},
              ui::TextAnchor::MiddleLeft);

    // The keyboard and a controller choose too: the arrows move the focus, Enter starts.
    auto* focus = canvas.add<ui::FocusScope>();
    ui::Button& skills = menu_button(canvas, "SkillsButton", "科目二 场地考试", 110);
    skills.on_click.bind(*menu, "LoadSkills");
    focus->first = &skills;
    menu_button(canvas, "RoadButton", "科目三 道路驾驶考试", 30).on_click.bind(*menu, "LoadRoad");
    menu_button(canvas, "FreeDriveButton", "城市自由驾驶", -50)
        .on_click.bind(*menu, "LoadFreeDrive");
    menu_button(canvas, "ParkingButton", "停车场自由练习", -130)
        .on_click.bind(*menu, "LoadParking");

    // Sound: a volume slider and an on/off toggle.
    engine::Object& volume_label = kit::placed(canvas, "VolumeLabel", {0, 0}, {60, 120}, {120, 40});
    kit::text(volume_label, "音量", 26, {1, 1, 1, 1}, ui::TextAnchor::MiddleLeft);
    engine::Object& track = kit::placed(canvas, "VolumeSlider", {0, 0}, {180, 126}, {260, 28});
    kit::image(track, art::panel({0.1f, 0.1f, 0.12f, 0.9f}));
    auto* slider = track.add<ui::Slider>();
    engine::Object& handle_area = ui::add_element(track, "HandleArea");
    ui::rect_of(handle_area).stretch();
    engine::Object& handle = ui::add_element(handle_area, "Handle", {36, 36});
    kit::image(handle, art::gear_knob());
    slider->handle_rect = &ui::rect_of(handle);
    slider->set_value_without_notify(1);
    slider->on_value_changed.bind(*menu, "SetVolume");

    engine::Object& toggle_obj = kit::placed(canvas, "SoundToggle", {0, 0}, {60, 50}, {220, 48});
    kit::image(toggle_obj, art::panel({0.1f, 0.1f, 0.12f, 0.9f}));
    engine::Object& check = kit::placed(toggle_obj, "Check", {0, 0.5f}, {8, 0}, {32, 32});
    auto& check_img = kit::image(check, art::panel({0.3f, 0.85f, 0.4f, 1}));
    kit::label(toggle_obj, "caption", "声音", 26);
    auto* toggle = toggle_obj.add<ui::Toggle>();
    toggle->graphic = &check_img;
    toggle->set_is_on_without_notify(true);
    toggle->on_value_changed.bind(*menu, "SetSound");
}

}  // namespace content
