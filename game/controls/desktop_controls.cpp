#include "game/controls/desktop_controls.h"

#include <cmath>

#include "engine/ui/focus.h"
#include "engine/ui/selectable.h"
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/subtitles.h"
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
constexpr float kTriggerOn = 0.35f;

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
    // Pedals let go come before pedals pressed, so that lifting the brake and pressing the
    // accelerator in one frame drives off as it does a frame apart.
    struct Pedal {
        bool held;
        bool& was;
        void (CarControleScriptAndroid::*press)();
        void (CarControleScriptAndroid::*release)();
    };
    Pedal pedals[] = {
        {in.key("W") || in.key("Up") || in.controller_axis("RightTrigger") > kTriggerOn, accel_,
         &CarControleScriptAndroid::accelenter, &CarControleScriptAndroid::accelexit},
        {in.key("S") || in.key("Down") || in.controller_axis("LeftTrigger") > kTriggerOn, brake_,
         &CarControleScriptAndroid::brakeenter, &CarControleScriptAndroid::brakeexit},
        {in.key("C") || in.key("PadLeftShoulder"), clutch_, &CarControleScriptAndroid::cluchienter,
         &CarControleScriptAndroid::cluchiexit},
    };
    for (bool pressing : {false, true})
        for (Pedal& p : pedals)
            if (p.held == pressing) pedal(p.held, p.was, p.press, p.release);
    steer();
    switches();
    gears();
    if (in.key_pressed("F2"))
        if (auto* h = help_panel.get()) h->set_active(!h->active_self());
    if (in.back_pressed()) go_back();
    if (in.key_pressed("T"))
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

void DesktopControls::steer() {
    auto* w = wheel.get();
    if (!w || w->CarControlChk) return;
    auto& in = world().input();
    const float keys = (in.key("D") || in.key("Right") ? 1.0f : 0.0f) -
                       (in.key("A") || in.key("Left") ? 1.0f : 0.0f);
    const float pad = in.controller_axis("LeftStickX");
    const bool held = keys != 0 || std::fabs(pad) > 0.12f;
    if (held) {
        if (std::fabs(pad) > 0.12f) {
            w->wheelAngle = pad * w->maximumSteeringAngle;
        } else {
            w->wheelAngle += keys * wheel_turn_speed * world().clock().unscaled_delta();
        }
        w->wheelAngle =
            std::clamp(w->wheelAngle, -w->maximumSteeringAngle, w->maximumSteeringAngle);
    }
    // Only a wheel the keys hold is let go by them: a finger on the wheel keeps it.
    if (held != steering_) w->wheelBeingHeld = held;
    steering_ = held;
}

void DesktopControls::switches() {
    auto* g = cockpit.get();
    if (!g) return;
    auto& in = world().input();
    const std::pair<const char*, Ref<ui::Image> GearSwich::*> keys[] = {
        {"I", &GearSwich::keyobject},
        {"B", &GearSwich::safeobject},
        {"Space", &GearSwich::sidegearobject},
        {"L", &GearSwich::lightobject},
        {"K", &GearSwich::lightupobject},
        {"V", &GearSwich::wiperobject},
        {"H", &GearSwich::dangerobject},
        {"Q", &GearSwich::arrow1},
        {"E", &GearSwich::arrow2},
    };
    for (const auto& [key, field] : keys)
        if (in.key_pressed(key)) press_switch(g->*field);
}

void DesktopControls::gears() {
    auto* g = cockpit.get();
    if (!g) return;
    auto& in = world().input();
    if (g->manual_car()) {
        auto* s = stick.get();
        auto* c = car.get();
        auto* cover = c ? c->SliderTBack2.get() : nullptr;
        if (!s || (cover && cover->active_in_hierarchy())) return;  // the clutch uncovers it
        for (int slot = 0; slot <= 6; ++slot)
            if (in.key_pressed(std::to_string(slot))) s->shift_to(slot);
        return;
    }
    int wanted = -1;
    for (int i = 0; i < 4; ++i)
        if (in.key_pressed(std::to_string(i + 1))) wanted = i;
    if (in.key_pressed("PageUp")) wanted = std::max(g->lever() - 1, 0);
    if (in.key_pressed("PageDown")) wanted = std::min(g->lever() + 1, 3);
    if (wanted < 0) return;
    // What touching the lever does: the hint on press, the move, the hint on release.
    g->GearMsg();
    if (auto* lever = g->slider.get(); lever && lever->is_interactable() && lever->enabled())
        lever->set_value(static_cast<float>(wanted));
    g->ValueChangeCheck2();
}

}  // namespace game
