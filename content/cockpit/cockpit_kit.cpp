#include "content/cockpit/cockpit_kit.h"

#include "content/art/cockpit_art.h"
#include "content/cockpit/help_panel.h"
#include "content/kit/ui_parts.h"
#include "engine/audio/clip_library.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/cockpit/desktop_controls.h"
#include "game/cockpit/subtitles.h"
#include "game/cockpit/voice_director.h"
#include "game/vehicle/steering_wheel.h"
#include "game/vehicle/virtualjoystick.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Ref;
using engine::Vec2;
using ObjRef = engine::Ref<engine::Object>;
using SoundRef = engine::Ref<engine::AudioSource>;
namespace ui = engine::ui;

using kit::image;
using kit::label;
using kit::text;

namespace {

const Color kWhite{1, 1, 1, 1};

const Color kShade{0.05f, 0.07f, 0.1f, 0.72f};

ui::Button& button(Object& o, engine::Component& target, const char* op) {
    auto* b = o.add<ui::Button>();
    b->on_click.bind(target, op);
    return *b;
}

Object& hint(Object& parent, const char* name, Vec2 anchor, Vec2 pos, float turn_degrees = 0) {
    Object& o = kit::placed(parent, name, anchor, pos, {44, 50});
    image(o, art::hint_arrow()).raycast_target = false;
    o.set_local_euler_angles({0, 0, turn_degrees});
    o.set_active(false);
    return o;
}

engine::AudioSource* sound(engine::World& w, Object& parent, const char* name, const char* clip,
                           bool loop = false) {
    Object* o = w.create(name, &parent);
    auto* s = o->add<engine::AudioSource>();
    s->clip = engine::clips(w).get(clip);
    s->loop = loop;
    return s;
}

struct SwitchSpec {
    const char* object;  // the image's name, after the controller's field
    const char* caption;
    const char* op;  // the controller's operation
    Color lit;
};

}  // namespace

Cockpit build_cockpit(engine::World& w, CarRig& rig) {
    Cockpit out;
    Object* cockpit = w.create("Cockpit");
    auto& g = *cockpit->add<game::GearSwich>();
    out.controller = &g;
    auto& car = *rig.controller;
    g.imt = &car;
    car.imt2 = &g;

    // Car parts the controller switches.
    g.headlightL = rig.headlight_l;
    g.headlightR = rig.headlight_r;
    g.headlightLT = rig.headlight_aim_l;
    g.headlightRT = rig.headlight_aim_r;
    g.LensFL = rig.lens_fl;
    g.LensRL = rig.lens_rl;
    g.LensFR = rig.lens_fr;
    g.LensRR = rig.lens_rr;
    g.wiper1 = rig.wiper1;
    g.wiper2 = rig.wiper2;
    g.safebeltL = rig.belt_l;
    g.safebeltR = rig.belt_r;
    g.safebeltL2 = rig.belt_l2;
    g.safebeltR2 = rig.belt_r2;
    g.safebeltLAni = rig.belt_l_ani;
    g.safebeltRAni = rig.belt_r_ani;
    g.safebeltL2Ani = rig.belt_l2_ani;
    g.safebeltR2Ani = rig.belt_r2_ani;
    g.UpCamera = rig.inside_camera;
    g.DownCamera = rig.outside_camera;
    g.TopCamera = rig.top_camera;
    g.InsideView = rig.inside_view;
    g.MainCar = rig.car;

    // Sounds.
    g.Button1 = sound(w, *cockpit, "Button1", "switch_click");
    g.ArrowSound = sound(w, *cockpit, "ArrowSound", "indicator_tick", true);
    g.carenginAudio = sound(w, *cockpit, "carenginAudio", "engine_crank");
    g.gamjum = sound(w, *cockpit, "gamjum", "penalty_tone");
    g.silkyuck = sound(w, *cockpit, "silkyuck", "disqualify_tone");
    g.ddingdong = sound(w, *cockpit, "ddingdong", "chime");
    g.bbic = sound(w, *cockpit, "bbic", "beep");
    g.Button2 = sound(w, *cockpit, "Button2", "switch_click");
    g.Tok = sound(w, *cockpit, "Tok", "switch_click");
    g.BBangSound = sound(w, *cockpit, "BBangSound", "beep");
    // The examiner's voices; the voice director starts each as its step begins.
    struct Voice {
        SoundRef game::GearSwich::*field;
        const char* name;
        const char* clip;
    };
    const Voice voices[] = {
        {&game::GearSwich::safebeltAudio, "safebeltAudio", "voice_engine_start"},
        {&game::GearSwich::engin10sec, "engin10sec", "voice_engine_start_again"},
        {&game::GearSwich::geartest, "geartest", "voice_gear_check"},
        {&game::GearSwich::geartest1jong, "geartest1jong", "voice_gear_check_manual"},
        {&game::GearSwich::junjolight, "junjolight", "voice_lights"},
        {&game::GearSwich::sanglight, "sanglight", "voice_high_beam"},
        {&game::GearSwich::halight, "halight", "voice_low_beam"},
        {&game::GearSwich::arrowlightleft, "arrowlightleft", "voice_signal_left"},
        {&game::GearSwich::arrowlight, "arrowlight", "voice_signal_right"},
        {&game::GearSwich::arrowlightoff, "arrowlightoff", "voice_signal_off"},
        {&game::GearSwich::wiperson, "wiperson", "voice_wipers_on"},
        {&game::GearSwich::wipersoff, "wipersoff", "voice_wipers_off"},
        {&game::GearSwich::start1, "start1", "voice_start_ready"},
        {&game::GearSwich::start2, "start2", "voice_start"},
        {&game::GearSwich::dolbal, "dolbal", "voice_emergency"},
        {&game::GearSwich::dolbalend, "dolbalend", "voice_emergency_over"},
        {&game::GearSwich::endment1, "endment1", "voice_finish"},
        {&game::GearSwich::endment2, "endment2", "voice_pass"},
        {&game::GearSwich::endment3, "endment3", "voice_fail"},
        {&game::GearSwich::endmentJu, "endmentJu", "voice_finish"},
    };
    Object* voice_box = w.create("Voices", cockpit);
    for (const Voice& v : voices) g.*v.field = sound(w, *voice_box, v.name, v.clip);
    auto* director = cockpit->add<game::VoiceDirector>();
    director->cockpit = &g;
    g.voices = director;

    // The canvases: CanvasUP for the driver's view, CanvasDOWN for the outside view.
    Object& up = ui::add_canvas(w, "CanvasUP", 1);
    Object& down = ui::add_canvas(w, "CanvasDOWN", 1);
    down.set_active(false);
    g.CanvasUP = &up;
    g.CanvasDOWN = &down;
    out.canvas_up = &up;

    // Instruction line, count-down, score.
    Object& bar = kit::placed(up, "HelpBar", {0.5f, 1}, {0, -8}, {760, 58});
    image(bar, art::panel(kShade)).raycast_target = false;
    g.helptext = &label(bar, "helptext", "", 28);
    Object& timer = kit::placed(up, "TimerBox", {0.5f, 1}, {440, -8}, {110, 58});
    image(timer, art::panel(kShade)).raycast_target = false;
    g.timertext = &label(timer, "timertext", "", 30, {1, 0.8f, 0.2f, 1});
    Object& score = kit::placed(up, "ScoreBox", {0, 1}, {16, -8}, {150, 58});
    image(score, art::panel(kShade)).raycast_target = false;
    label(score, "ScoreCaption", "得分", 20, {0.8f, 0.85f, 0.9f, 1}, ui::TextAnchor::MiddleLeft);
    g.scoretext = &label(score, "scoretext", std::to_string(g.score), 32, kWhite,
                         ui::TextAnchor::MiddleRight);
    for (Object* o : score.children()) ui::rect_of(*o).set_size_delta({-24, 0});  // off the corners

    // The switch row.
    const SwitchSpec switches[] = {
        {"keyobject", "钥匙", "keysw", {0.95f, 0.75f, 0.15f, 1}},
        {"safeobject", "安全带", "safebeltswf", {0.25f, 0.75f, 0.35f, 1}},
        {"sidegearobject", "手刹", "sidegearsw", {0.25f, 0.75f, 0.35f, 1}},
        {"lightobject", "近光灯", "lightSW", {0.3f, 0.8f, 0.4f, 1}},
        {"lightupobject", "远光灯", "lightupSW", {0.25f, 0.5f, 0.95f, 1}},
        {"wiperobject", "雨刮器", "wiperSW", {0.3f, 0.8f, 0.4f, 1}},
        {"dangerobject", "危险报警灯", "dangerSW", {0.95f, 0.3f, 0.2f, 1}},
    };
    Ref<ui::Image>* images[] = {&g.keyobject,     &g.safeobject,  &g.sidegearobject, &g.lightobject,
                                &g.lightupobject, &g.wiperobject, &g.dangerobject};
    ui::SpriteRef* on_sprites[] = {&g.keyon,     &g.safeon,  &g.sidegearon, &g.lighton,
                                   &g.lightupon, &g.wiperon, &g.dangeron};
    ui::SpriteRef* off_sprites[] = {&g.keyoff,     &g.safeoff,  &g.sidegearoff, &g.lightoff,
                                    &g.lightupoff, &g.wiperoff, &g.dangeroff};
    // The switches hang from the top-left corner, the turn signals from the top-right one,
    // so that on a screen of any shape both rows stay whole and apart.
    const float row_y = -112, edge = 16, step = 118;
    auto row_at = [&](Object& o, size_t slot, bool right) {
        const float x = right ? -edge - slot * step : edge + slot * step;
        auto& r = ui::rect_of(o);
        r.set_anchors({right ? 1.0f : 0.0f, 1}, {right ? 1.0f : 0.0f, 1});
        r.set_pivot({right ? 1.0f : 0.0f, 1});
        r.set_anchored_position({x, row_y});
    };
    // A hint arrow centred above the control in `slot` of its row.
    auto hint_over = [&](const char* name, size_t slot, bool right) -> Object& {
        const float x = right ? -edge - slot * step - 28 : edge + slot * step + 28;
        return hint(up, name, {right ? 1.0f : 0.0f, 1}, {x, row_y + 48});
    };
    for (size_t i = 0; i < std::size(switches); ++i) {
        const SwitchSpec& s = switches[i];
        Object& o = ui::add_element(up, s.object, {100, 100});
        row_at(o, i, false);
        *on_sprites[i] = art::switch_face(true, s.lit);
        *off_sprites[i] = art::switch_face(false, s.lit);
        *images[i] = &image(o, *off_sprites[i]);
        button(o, g, s.op);
        kit::caption(o, s.caption, 20);
    }
    g.arrowlon = art::signal_arrow(true, true);
    g.arrowloff = art::signal_arrow(true, false);
    g.arrowron = art::signal_arrow(false, true);
    g.arrowroff = art::signal_arrow(false, false);
    Object& left = ui::add_element(up, "arrow1", {100, 100});
    row_at(left, 1, true);
    g.arrow1 = &image(left, g.arrowloff);
    button(left, g, "allowlightSW");
    Object& right = ui::add_element(up, "arrow2", {100, 100});
    row_at(right, 0, true);
    g.arrow2 = &image(right, g.arrowroff);
    button(right, g, "allowlightSW2");
    // Hint arrows above the controls they name.
    g.pointer1 = &hint_over("pointer1", 0, false);
    g.pointer2 = &hint_over("pointer2", 0, false);
    g.pointer3 = &hint_over("pointer3", 2, false);
    g.pointer4 = &hint_over("pointer4", 3, false);
    g.pointer5 = &hint_over("pointer5", 4, false);
    g.pointer6 = &hint_over("pointer6", 5, false);
    g.pointer12 = &hint_over("pointer12", 6, false);
    g.pointer11 = &hint_over("pointer11", 1, true);
    g.pointer10 = &hint_over("pointer10", 0, true);

    // Speed read-out.
    Object& speed = kit::placed(up, "SpeedBox", {0.5f, 0}, {0, 16}, {190, 84});
    image(speed, art::panel(kShade)).raycast_target = false;
    g.speedtext = &label(speed, "speedtext", "0", 44, kWhite, ui::TextAnchor::MiddleCenter);
    Object& unit = kit::placed(speed, "SpeedUnit", {1, 0}, {-8, 4}, {60, 28});
    text(unit, "km/h", 18, {0.8f, 0.85f, 0.9f, 1}, ui::TextAnchor::LowerRight);

    // Subtitles, the examiner's words: bottom centre, between the wheel and the pedals,
    // above the speed read-out. Nothing else may be laid over this band.
    Object& band = kit::placed(up, "SubtitleBand", {0.5f, 0}, {0, 160}, {400, 84});
    image(band, art::panel(kShade)).raycast_target = false;
    auto* subtitles = cockpit->add<game::Subtitles>();
    subtitles->band = &band;
    subtitles->line = &label(band, "subtitle", "", 22);
    ui::rect_of(subtitles->line->object()).set_size_delta({-20, -6});
    subtitles->voices = voice_box;
    band.set_active(false);

    // Steering wheel, bottom left.
    Object& wheel_obj = kit::placed(up, "SteeringWheel", {0, 0}, {30, 24}, {330, 330});
    auto& wheel_img = image(wheel_obj, art::steering_wheel());
    ui::rect_of(wheel_obj).set_pivot({0.5f, 0.5f});
    ui::rect_of(wheel_obj).set_anchored_position({30 + 165, 24 + 165});
    auto* steering = wheel_obj.add<game::SteeringWheel>();
    steering->UI_Element = &wheel_img;
    car.imt3 = steering;

    // Pedals, bottom right.
    Object& accel = kit::placed(up, "AccelBTn", {1, 0}, {-24, 24}, {100, 200});
    car.AccelBTn = &image(accel, art::accelerator_pedal());
    Object& brake = kit::placed(up, "BrakeBTn", {1, 0}, {-148, 24}, {170, 140});
    car.BrakeBTn = &image(brake, art::brake_pedal());
    Object& clutch = kit::placed(up, "CluchiBTn", {1, 0}, {-342, 24}, {150, 130});
    car.CluchiBTn = &image(clutch, art::brake_pedal());
    kit::caption(clutch, "离合", 22);
    kit::caption(brake, "刹车", 22);
    kit::caption(accel, "油门", 22);
    g.CluchiObj = &clutch;
    auto bind_pedal = [&](Object& o, const char* down_op, const char* up_op) {
        auto* t = o.add<ui::EventTrigger>();
        t->on(ui::PointerEventKind::Down).bind(car, down_op);
        t->on(ui::PointerEventKind::Up).bind(car, up_op);
    };
    bind_pedal(accel, "accelenter", "accelexit");
    bind_pedal(brake, "brakeenter", "brakeexit");
    bind_pedal(clutch, "cluchienter", "cluchiexit");
    g.pointer9 = &hint(up, "pointer9", {1, 0}, {-148 - 62, 24 + 150});
    g.pointer92 = &hint(up, "pointer92", {1, 0}, {-342 - 52, 24 + 140});

    // Automatic lever: P at the top, D at the bottom.
    Object& lever_group = kit::placed(up, "AutoGearObj", {1, 0}, {-30, 232}, {130, 262});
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
    car.SliderT = &track;
    car.SliderObj = lever;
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
    g.pointer7 = &hint(up, "pointer7", {1, 0}, {-170, 232 + 110}, 90);
    g.pointer8 = &hint(up, "pointer8", {1, 0}, {-170, 232 + 215}, 90);
    // Left of the lever and of the stick, which may show in its place.
    Object& gear_message = kit::placed(up, "GearMessage", {1, 0}, {-240, 300}, {260, 44});
    image(gear_message, art::panel(kShade)).raycast_target = false;
    label(gear_message, "text", "踩下刹车才能换档", 22, {1, 0.85f, 0.3f, 1});
    gear_message.set_active(false);
    g.GearMessage = &gear_message;

    // Manual stick over the same place, covered unless the clutch is held.
    Object& stick = kit::placed(up, "StickGearObj", {1, 0}, {-30, 262}, {200, 200});
    g.StickGearObj = &stick;
    Object& gate = ui::add_element(stick, "bgImg");
    ui::rect_of(gate).stretch();
    ui::rect_of(gate).set_pivot({0, 0});
    auto& gate_img = image(gate, art::gear_gate());
    auto* joystick = gate.add<game::virtualjoystick>();
    joystick->bgImg = &gate_img;
    Object& knob = ui::add_element(gate, "joystickImg", {60, 60});
    ui::rect_of(knob).set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    joystick->joystickImg = &image(knob, art::gear_knob());
    joystick->AutoSlider = lever;
    Object& cover = ui::add_element(stick, "SliderTBack2");
    ui::rect_of(cover).stretch();
    image(cover, art::panel({0, 0, 0, 0.55f}));
    label(cover, "text", "踩住离合器换档", 22);
    car.SliderTBack2 = &cover;
    car.imt6 = joystick;
    g.imt6 = joystick;

    // The penalty panel.
    Object& panel = kit::placed(up, "PanelAnim", {0.5f, 0.5f}, {0, 0}, {660, 360});
    image(panel, art::panel({0.08f, 0.1f, 0.14f, 0.95f}));
    Object& message = kit::placed(panel, "gamjumtxt", {0.5f, 1}, {0, -30}, {600, 150});
    g.gamjumtxt = &text(message, "", 30);
    Object& points = kit::placed(panel, "gamjumtxt2", {0.5f, 1}, {0, -180}, {600, 60});
    g.gamjumtxt2 = &text(points, "", 40, {1, 0.35f, 0.3f, 1});
    const char* captions[] = {"确认", "重新开始", "再考一次"};
    ObjRef* panel_buttons[] = {&g.ButtonCh1, &g.ButtonCh2, &g.ButtonCh3};
    for (int i = 0; i < 3; ++i) {
        Object& b = kit::placed(panel,
                                i == 0   ? "ButtonCh1"
                                : i == 1 ? "ButtonCh2"
                                         : "ButtonCh3",
                                {0.5f, 0}, {-200.0f + i * 200, 24}, {180, 70});
        image(b, art::panel({0.2f, 0.45f, 0.85f, 1}));
        kit::caption(b, captions[i], 28);
        *panel_buttons[i] = &b;
    }
    auto& confirm = button(*g.ButtonCh1.get(), g, "gamjumokwin");
    button(*g.ButtonCh2.get(), g, "playagainbtn");
    button(*g.ButtonCh3.get(), g, "homebtn");
    // The panel owns the keys while it is up; Escape confirms when confirming is offered.
    panel.add<ui::FocusScope>()->back = &confirm;
    panel.set_active(false);
    g.PanelAnim = &panel;

    // The skip-voice button, centred below the switch row.
    Object& skip = kit::placed(up, "AudioSkip", {0.5f, 1}, {0, -222}, {160, 48});
    image(skip, art::panel({0.2f, 0.45f, 0.85f, 1}));
    kit::caption(skip, "跳过语音", 22);
    button(skip, g, "AudioStop");
    skip.set_active(false);
    g.AudioSkip = &skip;

    // Keyboard and game controller drive the same controls.
    auto* desk = cockpit->add<game::DesktopControls>();
    desk->cockpit = &g;
    desk->car = &car;
    desk->wheel = steering;
    desk->stick = joystick;
    desk->help_panel = &build_help_panel(up);
    desk->subtitles = subtitles;
    return out;
}

}  // namespace content
