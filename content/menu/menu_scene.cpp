#include "content/menu/menu_scene.h"

#include <vector>

#include "content/art/cockpit_art.h"
#include "content/kit/loading_screen_kit.h"
#include "content/kit/scenery.h"
#include "content/kit/sound_switch_kit.h"
#include "content/kit/ui_parts.h"
#include "content/menu/garage_kit.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"
#include "engine/ui/selectable.h"

namespace content {

namespace ui = engine::ui;
namespace render = engine::render;

namespace {

/// A yard corner in the evening light with a row of parked cars.
void backdrop(engine::World& w) {
    kit::sun(w, {25, 210, 0});
    kit::ground(w, "Ground", {0, 0, 0}, {160, 160}, render::make_material({0.3f, 0.31f, 0.33f, 1}));
    const engine::Color paints[] = {{0.82f, 0.1f, 0.12f, 1},
                                    {0.9f, 0.9f, 0.92f, 1},
                                    {0.12f, 0.3f, 0.7f, 1},
                                    {0.1f, 0.1f, 0.11f, 1}};
    for (int i = 0; i < 4; ++i)
        kit::parked_car(w, nullptr, {-6.0f + 4.0f * i, 0, 2}, 20, paints[i]);
    kit::lamp_post(w, nullptr, {-9, 0, 5});
    kit::lamp_post(w, nullptr, {9, 0, 5});
    engine::Object* cam = w.create("MenuCamera");
    cam->set_position({9, 3.5f, -10});
    cam->look_at({0, 0.8f, 2});
    cam->add<render::Camera>()->field_of_view = 50;
}

/// A mode's button: its caption and the loading screen's handler it calls.
struct ModeButton {
    const char* name;
    const char* caption;
    const char* handler;
};

constexpr ModeButton kModes[] = {
    {"SkillsButton", "技能考试", "Pu1"},    {"RoadButton", "道路驾驶考试", "Pu2"},
    {"FreeDriveButton", "自由驾驶", "Pu4"}, {"ParkingButton", "停车场", "PuParking"},
    {"HighWayButton", "高速公路", "Pu5"},
};

}  // namespace

void build_menu_scene(engine::World& w) {
    backdrop(w);
    engine::Object& canvas = ui::add_canvas(w, "MenuCanvas");

    engine::Object& shade = kit::placed(canvas, "TitleShade", {0, 1}, {40, -40}, {520, 120});
    kit::image(shade, art::panel({0.04f, 0.06f, 0.1f, 0.6f})).raycast_target = false;
    engine::Object& title = kit::placed(canvas, "Title", {0, 1}, {64, -56}, {480, 90});
    kit::text(title, "驾考模拟器", 56, {1, 1, 1, 1}, ui::TextAnchor::MiddleLeft);

    auto* focus = canvas.add<ui::FocusScope>();
    std::vector<ui::Button*> buttons;
    float y = 150;
    for (const ModeButton& m : kModes) {
        engine::Object& b = kit::placed(canvas, m.name, {0, 0.5f}, {64, y}, {360, 66});
        kit::image(b, art::panel({0.2f, 0.45f, 0.85f, 1}));
        kit::caption(b, m.caption, 30);
        buttons.push_back(b.add<ui::Button>());
        if (!focus->first) focus->first = buttons.back();
        y -= 82;
    }
    kit::add_sound_switch(w, canvas, {1, 0}, {-40, 40});
    add_garage(w, {.camera = w.find("MenuCamera"),
                   .main_menu = &canvas,
                   .title = &title,
                   .stage = {-16, 0, 14}});
    // Made last, the loading screen covers the menu while it shows.
    game::LoadingScreen& loading = kit::add_loading_screen(w, canvas);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->on_click.bind(loading, kModes[i].handler);
}

}  // namespace content
