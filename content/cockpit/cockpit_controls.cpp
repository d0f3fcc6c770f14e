// The cockpit's controls: the switch row with its hint arrows, the steering wheel, the
// pedals, the automatic lever and the manual stick.
#include "content/art/cockpit_art.h"
#include "content/car/car_handles.h"
#include "content/cockpit/cockpit_parts.h"
#include "content/kit/ui_parts.h"
#include "engine/ui/build.h"
#include "engine/ui/pointer.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/vehicle/steering_wheel.h"
#include "game/vehicle/virtualjoystick.h"

namespace content::cockpit {

using engine::Color;
using engine::Object;
using engine::Ref;
namespace ui = engine::ui;

using kit::image;
using kit::label;
using kit::text;

namespace {

struct SwitchSpec {
    const char* object;  // the image's name, after the controller's field
    const char* caption;
    const char* op;  // the controller's operation
    Color lit;
    Ref<ui::Image> game::GearSwich::*image;
    ui::SpriteRef game::GearSwich::*on;
    ui::SpriteRef game::GearSwich::*off;
};

using G = game::GearSwich;
const SwitchSpec kSwitches[] = {
    {"keyobject", "钥匙", "keysw", {0.95f, 0.75f, 0.15f, 1}, &G::keyobject, &G::keyon, &G::keyoff},
    {"safeobject",
     "安全带",
     "safebeltswf",
     {0.25f, 0.75f, 0.35f, 1},
     &G::safeobject,
     &G::safeon,
     &G::safeoff},
    {"sidegearobject",
     "手刹",
     "sidegearsw",
     {0.25f, 0.75f, 0.35f, 1},
     &G::sidegearobject,
     &G::sidegearon,
     &G::sidegearoff},
    {"lightobject",
     "近光灯",
     "lightSW",
     {0.3f, 0.8f, 0.4f, 1},
     &G::lightobject,
     &G::lighton,
     &G::lightoff},
    {"lightupobject",
     "远光灯",
     "lightupSW",
     {0.25f, 0.5f, 0.95f, 1},
     &G::lightupobject,
     &G::lightupon,
     &G::lightupoff},
    {"wiperobject",
     "雨刮器",
     "wiperSW",
     {0.3f, 0.8f, 0.4f, 1},
     &G::wiperobject,
     &G::wiperon,
     &G::wiperoff},
    {"dangerobject",
     "危险报警灯",
     "dangerSW",
     {0.95f, 0.3f, 0.2f, 1},
     &G::dangerobject,
     &G::dangeron,
     &G::dangeroff},
};

// The switches hang from the top-left corner, the turn signals from the top-right one, so
// that on a screen of any shape both rows stay whole and apart.
constexpr float kRowY = -112, kEdge = 16, kSlot = 118;

void row_at(Object& o, size_t slot, bool right) {
    const float x = right ? -kEdge - slot * kSlot : kEdge + slot * kSlot;
    auto& r = ui::rect_of(o);
    r.set_anchors({right ? 1.0f : 0.0f, 1}, {right ? 1.0f : 0.0f, 1});
    r.set_pivot({right ? 1.0f : 0.0f, 1});
    r.set_anchored_position({x, kRowY});
}

/// A hint arrow centred above the control in `slot` of its row.
Object* hint_over(Object& up, const char* name, size_t slot, bool right) {
    const float x = right ? -kEdge - slot * kSlot - 28 : kEdge + slot * kSlot + 28;
    return &hint(up, name, {right ? 1.0f : 0.0f, 1}, {x, kRowY + 48});
}

}  // namespace

void switch_row(const Parts& p) {
    auto& g = p.g;
    for (size_t i = 0; i < std::size(kSwitches); ++i) {
        const SwitchSpec& s = kSwitches[i];
        Object& o = ui::add_element(p.up, s.object, {100, 100});
        row_at(o, i, false);
        g.*s.on = art::switch_face(true, s.lit);
        g.*s.off = art::switch_face(false, s.lit);
        g.*s.image = &image(o, g.*s.off);
        button(o, g, s.op);
        kit::caption(o, s.caption, 20);
    }
    g.arrowlon = art::signal_arrow(true, true);
    g.arrowloff = art::signal_arrow(true, false);
    g.arrowron = art::signal_arrow(false, true);
    g.arrowroff = art::signal_arrow(false, false);
    Object& left = ui::add_element(p.up, "arrow1", {100, 100});
    row_at(left, 1, true);
    g.arrow1 = &image(left, g.arrowloff);
    button(left, g, "allowlightSW");
    Object& right = ui::add_element(p.up, "arrow2", {100, 100});
    row_at(right, 0, true);
    g.arrow2 = &image(right, g.arrowroff);
    button(right, g, "allowlightSW2");
    // Hint arrows above the controls they name.
    g.pointer1 = hint_over(p.up, "pointer1", 0, false);
    g.pointer2 = hint_over(p.up, "pointer2", 0, false);
    g.pointer3 = hint_over(p.up, "pointer3", 2, false);
    g.pointer4 = hint_over(p.up, "pointer4", 3, false);
    g.pointer5 = hint_over(p.up, "pointer5", 4, false);
    g.pointer6 = hint_over(p.up, "pointer6", 5, false);
    g.pointer12 = hint_over(p.up, "pointer12", 6, false);
    g.pointer11 = hint_over(p.up, "pointer11", 1, true);
    g.pointer10 = hint_over(p.up, "pointer10", 0, true);
}

game::SteeringWheel& steering_wheel(const Parts& p) {
    // Bottom left.
    Object& wheel_obj = kit::placed(p.up, "SteeringWheel", {0, 0}, {30, 24}, {330, 330});
    auto& wheel_img = image(wheel_obj, art::steering_wheel());
    ui::rect_of(wheel_obj).set_pivot({0.5f, 0.5f});
    ui::rect_of(wheel_obj).set_anchored_position({30 + 165, 24 + 165});
    auto* steering = wheel_obj.add<game::SteeringWheel>();
    // A car's wheel turns one and a half turns each way: the front wheels reach 29.5°, which
    // takes the yard's crossroads and garage (at 200° they reach 10.9°, a 13 m radius).
    steering->maximumSteeringAngle = 540;
    steering->UI_Element = &wheel_img;
    p.car.imt3 = steering;
    wire_handles(p.car, wheel_img);
    return *steering;
}

void pedals(const Parts& p) {
    // Bottom right.
    auto& car = p.car;
    Object& accel = kit::placed(p.up, "AccelBTn", {1, 0}, {-24, 24}, {100, 200});
    car.AccelBTn = &image(accel, art::accelerator_pedal());
    Object& brake = kit::placed(p.up, "BrakeBTn", {1, 0}, {-148, 24}, {170, 140});
    car.BrakeBTn = &image(brake, art::brake_pedal());
    Object& clutch = kit::placed(p.up, "CluchiBTn", {1, 0}, {-342, 24}, {150, 130});
    car.CluchiBTn = &image(clutch, art::brake_pedal());
    kit::caption(clutch, "离合", 22);
    kit::caption(brake, "刹车", 22);
    kit::caption(accel, "油门", 22);
    p.g.CluchiObj = &clutch;
    auto bind_pedal = [&](Object& o, const char* down_op, const char* up_op) {
        auto* t = o.add<ui::EventTrigger>();
        t->on(ui::PointerEventKind::Down).bind(car, down_op);
        t->on(ui::PointerEventKind::Up).bind(car, up_op);
    };
    bind_pedal(accel, "accelenter", "accelexit");
    bind_pedal(brake, "brakeenter", "brakeexit");
    bind_pedal(clutch, "cluchienter", "cluchiexit");
    p.g.pointer9 = &hint(p.up, "pointer9", {1, 0}, {-148 - 62, 24 + 150});
    p.g.pointer92 = &hint(p.up, "pointer92", {1, 0}, {-342 - 52, 24 + 140});
}

ui::Slider& auto_lever(const Parts& p) {
    // P at the top, D at the bottom.
    auto& g = p.g;
    Object& lever_group = kit::placed(p.up, "AutoGearObj", {1, 0}, {-30, 232}, {130, 262});
    g.AutoGearObj = &lever_group;
    Object& back = ui::add_element(lever_group, "LeverBack");
    ui::rect_of(back).stretch();
    image(back, art::panel(kShade)).raycast_target = false;
    Object& track = kit::placed(lever_group, "SliderT", {1, 0.5f}, {-22, 0}, {44, 220});
    image(track, art::panel({0.1f, 0.1f, 0.12f, 1}));
    auto* lever = track.add<ui::Slider>();
    lever->min_value = 0;
    lever->max_value = 3;
    lever->whole_numbers = true;
    lever->direction = ui::SliderDirection::TopToBottom;
    Object& handle_area = ui::add_element(track, "HandleArea");
    ui::rect_of(handle_area).stretch();
    Object& handle = ui::add_element(handle_area, "Handle", {64, 52});
    image(handle, art::gear_knob());
    lever->handle_rect = &ui::rect_of(handle);
    // The slider stretches its handle across the track: 8 wider than the 44 track, as tall,
    // so the round knob stays round.
    ui::rect_of(handle).set_size_delta({8, 52});
    lever->set_value_without_notify(0);
    g.slider = lever;
    p.car.SliderT = &track;
    p.car.SliderObj = lever;
    const char* letters[] = {"P", "R", "N", "D"};
    Ref<ui::Text>* letter_fields[] = {&g.textp, &g.textr, &g.textn, &g.textd};
    for (int i = 0; i < 4; ++i) {
        // Beside the handle's four stops, inside the lever's panel.
        Object& l = kit::placed(lever_group, letters[i], {0, 1}, {8, -10.0f - i * 70.0f}, {56, 40});
        *letter_fields[i] =
            &text(l, letters[i], 34,
                  i == 0 ? Color{0.2f, 0.85f, 0.3f, 1} : Color{0.55f, 0.55f, 0.55f, 1});
    }
    auto* lever_trigger = track.add<ui::EventTrigger>();
    lever_trigger->on(ui::PointerEventKind::Down).bind(g, "GearMsg");
    lever_trigger->on(ui::PointerEventKind::Up).bind(g, "ValueChangeCheck2");
    g.pointer7 = &hint(p.up, "pointer7", {1, 0}, {-170, 232 + 110}, 90);
    g.pointer8 = &hint(p.up, "pointer8", {1, 0}, {-170, 232 + 215}, 90);
    // Left of the lever and of the stick, which may show in its place.
    Object& gear_message = kit::placed(p.up, "GearMessage", {1, 0}, {-240, 300}, {260, 44});
    image(gear_message, art::panel(kShade)).raycast_target = false;
    label(gear_message, "text", "踩下刹车才能换档", 22, {1, 0.85f, 0.3f, 1});
    gear_message.set_active(false);
    g.GearMessage = &gear_message;
    return *lever;
}

game::virtualjoystick& manual_stick(const Parts& p, ui::Slider& lever) {
    // Over the lever's place, covered unless the clutch is held.
    Object& stick = kit::placed(p.up, "StickGearObj", {1, 0}, {-30, 262}, {200, 200});
    p.g.StickGearObj = &stick;
    Object& gate = ui::add_element(stick, "bgImg");
    ui::rect_of(gate).stretch();
    ui::rect_of(gate).set_pivot({0, 0});
    auto& gate_img = image(gate, art::gear_gate());
    auto* joystick = gate.add<game::virtualjoystick>();
    joystick->bgImg = &gate_img;
    Object& knob = ui::add_element(gate, "joystickImg", {60, 60});
    ui::rect_of(knob).set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    joystick->joystickImg = &image(knob, art::gear_knob());
    joystick->AutoSlider = &lever;
    Object& cover = ui::add_element(stick, "SliderTBack2");
    ui::rect_of(cover).stretch();
    image(cover, art::panel({0, 0, 0, 0.55f}));
    label(cover, "text", "踩住离合器换档", 22);
    p.car.SliderTBack2 = &cover;
    p.car.imt6 = joystick;
    p.g.imt6 = joystick;
    return *joystick;
}

}  // namespace content::cockpit
