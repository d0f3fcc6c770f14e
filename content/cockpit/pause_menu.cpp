#include "content/cockpit/pause_menu.h"

#include "content/art/cockpit_art.h"
#include "content/cockpit/cockpit_parts.h"
#include "content/kit/ui_parts.h"
#include "content/settings/settings_panel_kit.h"
#include "engine/audio/audio.h"
#include "engine/ui/build.h"
#include "engine/ui/focus.h"
#include "engine/ui/toggle.h"
#include "game/cockpit/scene_juhang.h"
#include "game/settings/settings.h"
#include "game/vehicle/steering_wheel.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

const Color kButton{0.2f, 0.45f, 0.85f, 1};
const Color kOff{0.25f, 0.28f, 0.33f, 1};
const Color kOn{0.2f, 0.62f, 0.32f, 1};

const char* restart_op(Restart again) {
    switch (again) {
        case Restart::Parking:
            return "playagainbtnParking";
        case Restart::Highway:
            return "playagainbtnHighway";
        case Restart::Test:
            break;
    }
    return "playagainbtn";
}

Object& hidden(Object& o) {
    o.set_active(false);
    return o;
}

/// A menu button calling `op` of the controller.
ui::Button& menu_button(Object& panel, game::GearSwich& g, const char* name, const char* caption,
                        float y, const char* op) {
    Object& b = kit::placed(panel, name, {0.5f, 0.5f}, {0, y}, {360, 62});
    kit::image(b, art::panel(kButton));
    kit::caption(b, caption, 28);
    hidden(b);
    return cockpit::button(b, g, op);
}

/// An on/off control of the menu: green while on.
ui::Toggle& menu_toggle(Object& panel, const char* name, const char* caption, float x, bool on) {
    Object& o = kit::placed(panel, name, {0.5f, 0.5f}, {x, -168}, {140, 56});
    kit::image(o, art::panel(kOff));
    Object& lit = ui::add_element(o, "On");
    ui::rect_of(lit).stretch();
    auto& lit_image = kit::image(lit, art::panel(kOn));
    lit_image.raycast_target = false;
    kit::caption(o, caption, 24);
    auto* t = o.add<ui::Toggle>();
    t->graphic = &lit_image;
    t->set_is_on_without_notify(on);
    hidden(o);
    return *t;
}

void build_menu(engine::World& w, Object& canvas, game::GearSwich& g, Restart again,
                game::SteeringWheel* wheel) {
    Object& panel = ui::add_element(canvas, "Panel");
    ui::rect_of(panel).stretch();

    Object& back = kit::placed(panel, "menuback", {0.5f, 0.5f}, {0, 0}, {520, 500});
    kit::image(back, art::panel({0.05f, 0.07f, 0.1f, 0.95f}));
    Object& title = kit::placed(back, "title", {0.5f, 1}, {0, -14}, {400, 56});
    kit::text(title, "暂停", 34);
    hidden(back);

    auto& resume = menu_button(panel, g, "CONTINUEButton", "继续", 150, "continuebtn");
    menu_button(panel, g, "AGAINButton", "重新开始", 78, restart_op(again));
    menu_button(panel, g, "HOMEButton", "返回首页", 6, "homebtn");
    menu_button(panel, g, "EXITButton", "退出游戏", -66, "escapebtn");
    g.CONTINUEButton = &resume.object();

    // Steering by the on-screen wheel or by tilting, one of the two; the sound on or off.
    const bool tilt = wheel && wheel->CarControlChk;
    auto* steering = panel.add<ui::ToggleGroup>();
    ui::Toggle& by_wheel = menu_toggle(panel, "HandleControl", "方向盘", -160, !tilt);
    ui::Toggle& by_tilt = menu_toggle(panel, "TiltControl", "重力感应", 0, tilt);
    by_wheel.group = steering;
    by_tilt.group = steering;
    engine::Ref<game::SteeringWheel> wheel_ref(wheel);
    by_wheel.on_value_changed.add([wheel_ref](bool on) {
        if (auto* s = wheel_ref.get(); s && on) s->WheelSelect();
    });
    by_tilt.on_value_changed.add([wheel_ref](bool on) {
        if (auto* s = wheel_ref.get(); s && on) s->TiltSelect();
    });
    using game::settings::Setting;
    engine::World* world = &w;
    ui::Toggle& sound =
        menu_toggle(panel, "SoundControl", "声音", 160, game::settings::get(w, Setting::Sound));
    sound.on_value_changed.add(
        [world](bool on) { game::settings::set(*world, Setting::Sound, on ? 1 : 0); });

    // The settings, from the menu's top right corner; the sound switch shows what they leave.
    auto& settings = kit::add_settings_panel(w, canvas);
    kit::add_settings_opener(back, "SettingsOpen", "设置", {1, 1}, {-12, -10}, {100, 46}, settings);
    kit::follow_sound_setting(settings, sound);

    // While the menu shows it owns the keys: back resumes.
    auto* scope = panel.add<ui::FocusScope>();
    scope->first = &resume;
    scope->back = &resume;
    scope->set_enabled(false);
}

}  // namespace

void add_pause_menu(engine::World& w, const Cockpit& cockpit, Restart again) {
    if (!cockpit.controller || !cockpit.canvas_up) {
        w.log().event("error", "the pause menu needs the cockpit's controller and canvas");
        return;
    }
    game::GearSwich& g = *cockpit.controller;
    Object& controls = *cockpit.canvas_up;
    // The menu on a canvas of its own over the car's controls or the motorbike's.
    Object& canvas = ui::add_canvas(w, "PauseCanvas", 2);

    // The pause button in the top bar between the score and the instruction line; the
    // camera button, which steps through the car's views, left of the speed read-out.
    Object& pause = kit::placed(canvas, "PauseButton", {0, 1}, {176, -8}, {76, 58});
    kit::image(pause, art::panel(kButton));
    kit::caption(pause, "暂停", 24);
    ui::Button& pause_button = cockpit::button(pause, g, "pause");
    Object& camera = kit::placed(controls, "CameraButton", {0.5f, 0}, {-190, 16}, {96, 68});
    kit::image(camera, art::panel(kButton));
    kit::caption(camera, "视角", 24);
    cockpit::button(camera, g, "SWCamera");

    build_menu(w, canvas, g, again, controls.get_in_children<game::SteeringWheel>(true));

    // The back key on a penalty panel presses the pause button, which leaves the panel up.
    const game::SceneJuhang* road = g.imt4.get();
    for (const game::ObjRef& panel : {g.PanelAnim, road ? road->PanelAnim : game::ObjRef{}})
        if (auto* scope = panel ? panel->get<ui::FocusScope>() : nullptr)
            scope->back = &pause_button;

    Object& fade = ui::add_element(canvas, "FadeInEnd");
    ui::rect_of(fade).stretch();
    kit::image(fade, art::panel({0, 0, 0, 1}));
    hidden(fade);
    g.FadeInEnd = &fade;
}

}  // namespace content
