#include "game/controls/desktop_controls.h"

#include <cmath>

#include "engine/ui/focus.h"
#include "engine/ui/selectable.h"
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/subtitles.h"
#include "game/settings/bindings.h"
#include "game/settings/settings.h"
#include "game/vehicle/car_controle_script_android.h"
#include "game/vehicle/steering_wheel.h"
#include "game/vehicle/virtualjoystick.h"

namespace game {

void DesktopControls::describe(engine::TypeBuilder<DesktopControls>& t) {
    t.field("cockpit", &DesktopControls::cockpit)
        .field("car", &DesktopControls::car)
        .field("wheel", &DesktopControls::wheel)
        .field("stick", &DesktopControls::stick)
        .field("help_panel", &DesktopControls::help_panel)
        .field("subtitles", &DesktopControls::subtitles)
        .field("wheel_turn_speed", &DesktopControls::wheel_turn_speed);
}

namespace {
using settings::Action;
constexpr float kStickDeadZone = 0.12f;
constexpr float kMouseDegreesPerPixel = 1.2f;  ///< wheel turned by the mouse, at sensitivity 1

/// Presses the button on a switch image's object as a click would (only if interactable).
void press_switch(const Ref<ui::Image>& image) {
    if (auto* i = image.get())
        if (auto* b = i->object().get<ui::Button>()) b->press();
}
}  // namespace

void DesktopControls::update() {
    // Behind a panel nothing changes: what the keys held stays held until it closes.
    if (ui::panel_owns_keys(world())) return;
    auto& in = world().input();
    const settings::Bindings& keys = settings::bindings(world());
    // Pedals let go come before pedals pressed, so that lifting the brake and pressing the
    // accelerator in one frame drives off as it does a frame apart.
    struct Pedal {
        bool held;
        bool& was;
        void (CarControleScriptAndroid::*press)();
        void (CarControleScriptAndroid::*release)();
    };
    Pedal pedals[] = {
        {keys.held(in, Action::Accelerate), accel_, &CarControleScriptAndroid::accelenter,
         &CarControleScriptAndroid::accelexit},
        {keys.held(in, Action::Brake), brake_, &CarControleScriptAndroid::brakeenter,
         &CarControleScriptAndroid::brakeexit},
        {keys.held(in, Action::Clutch), clutch_, &CarControleScriptAndroid::cluchienter,
         &CarControleScriptAndroid::cluchiexit},
    };
    for (bool pressing : {false, true})
        for (Pedal& p : pedals)
            if (p.held == pressing) pedal(p.held, p.was, p.press, p.release);
    steer(keys);
    switches(keys);
    gears(keys);
    if (keys.pressed(in, Action::Help))
        if (auto* h = help_panel.get()) h->set_active(!h->active_self());
    if (keys.pressed(in, Action::Pause)) go_back();
    if (keys.pressed(in, Action::SubtitlesToggle))
        if (auto* s = subtitles.get()) s->toggle();
}

void DesktopControls::go_back() {
    // The key list closes first; otherwise the back key pauses (the open menu then owns
    // the keys, and the back key resumes).
    if (auto* h = help_panel.get(); h && h->active_self()) {
        h->set_active(false);
        return;
    }
    if (auto* g = cockpit.get()) g->pause();
}

void DesktopControls::pedal(bool held, bool& was, void (CarControleScriptAndroid::*press)(),
                            void (CarControleScriptAndroid::*release)()) {
    auto* c = car.get();
    if (!c || held == was) return;
    was = held;
    (c->*(held ? press : release))();
}

void DesktopControls::steer(const settings::Bindings& keys) {
    auto* w = wheel.get();
    if (!w || w->CarControlChk) return;
    auto& in = world().input();
    const float factor = settings::steering_factor(world());
    const float dt = world().clock().unscaled_delta();
    // The stick always steers in the keys' mode too, so that a controller works before the
    // player finds the setting; the mouse's mode and the controller's take only their own.
    const settings::SteeringMode mode = settings::steering_mode(world());
    const float pad = keys.level(in, Action::SteerRight, false, true) -
                      keys.level(in, Action::SteerLeft, false, true);
    const bool stick = mode != settings::SteeringMode::MouseDrag && std::fabs(pad) > kStickDeadZone;
    bool held = false;
    if (stick) {
        held = true;
        w->wheelAngle = std::clamp(pad * factor, -1.0f, 1.0f) * w->maximumSteeringAngle;
    } else if (mode == settings::SteeringMode::Keys) {
        const float turn = keys.level(in, Action::SteerRight, true, false) -
                           keys.level(in, Action::SteerLeft, true, false);
        held = turn != 0;
        w->wheelAngle += turn * wheel_turn_speed * factor * dt;
    } else if (mode == settings::SteeringMode::MouseDrag) {
        // The right button held turns the wheel as the mouse moves sideways.
        held = in.mouse_button(1);
        const float x = in.mouse_position().x;
        if (held && steering_) w->wheelAngle += (x - mouse_x_) * kMouseDegreesPerPixel * factor;
        mouse_x_ = x;
    }
    if (held)
        w->wheelAngle =
            std::clamp(w->wheelAngle, -w->maximumSteeringAngle, w->maximumSteeringAngle);
    // Only a wheel the keys hold is let go by them: a finger on the wheel keeps it.
    if (held != steering_) w->wheelBeingHeld = held;
    steering_ = held;
}

void DesktopControls::switches(const settings::Bindings& keys) {
    auto* g = cockpit.get();
    if (!g) return;
    auto& in = world().input();
    const std::pair<Action, Ref<ui::Image> GearSwich::*> switch_of[] = {
        {Action::Ignition, &GearSwich::keyobject},
        {Action::SeatBelt, &GearSwich::safeobject},
        {Action::ParkingBrake, &GearSwich::sidegearobject},
        {Action::LowBeam, &GearSwich::lightobject},
        {Action::HighBeam, &GearSwich::lightupobject},
        {Action::Wipers, &GearSwich::wiperobject},
        {Action::Hazard, &GearSwich::dangerobject},
        {Action::SignalLeft, &GearSwich::arrow1},
        {Action::SignalRight, &GearSwich::arrow2},
    };
    for (const auto& [action, field] : switch_of)
        if (keys.pressed(in, action)) press_switch(g->*field);
}

void DesktopControls::gears(const settings::Bindings& keys) {
    auto* g = cockpit.get();
    if (!g) return;
    auto& in = world().input();
    if (g->manual_car()) {
        auto* s = stick.get();
        auto* c = car.get();
        auto* cover = c ? c->SliderTBack2.get() : nullptr;
        if (!s || (cover && cover->active_in_hierarchy())) return;  // the clutch uncovers it
        for (int slot = 0; slot <= 6; ++slot)
            if (keys.pressed(in, static_cast<Action>(static_cast<int>(Action::Gear0) + slot)))
                s->shift_to(slot);
        return;
    }
    int wanted = -1;
    for (int i = 0; i < 4; ++i)
        if (keys.pressed(in, static_cast<Action>(static_cast<int>(Action::LeverP) + i))) wanted = i;
    if (keys.pressed(in, Action::LeverUp)) wanted = std::max(g->lever() - 1, 0);
    if (keys.pressed(in, Action::LeverDown)) wanted = std::min(g->lever() + 1, 3);
    if (wanted < 0) return;
    // What touching the lever does: the hint on press, the move, the hint on release.
    g->GearMsg();
    if (auto* lever = g->slider.get(); lever && lever->is_interactable() && lever->enabled())
        lever->set_value(static_cast<float>(wanted));
    g->ValueChangeCheck2();
}

}  // namespace game
