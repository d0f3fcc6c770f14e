/*
 * Builds the cockpit: one object with the GearSwich controller, joined to the car's own
 * controller, the cameras, the sounds and the controls on screen. build_cockpit first wires the
 * rig and the audio, then makes the canvases and passes one Parts bundle to the builders, which
 * make their elements and store them in the controllers' fields. Buttons reach the controller
 * through operations given by name. Some builders return what a later step needs: the lever goes
 * to the stick, and the wheel, stick and subtitles go to the component for keyboard and game
 * controller.
 */
#include "content/cockpit/cockpit_kit.h"

#include "content/art/cockpit_art.h"
#include "content/car/car_extras_kit.h"
#include "content/cockpit/cockpit_parts.h"
#include "content/cockpit/help_panel.h"
#include "content/cockpit/interiors.h"
#include "content/kit/ui_parts.h"
#include "content/sound/car_sounds.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/listener.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/cockpit/subtitles.h"
#include "game/cockpit/voice_director.h"
#include "game/controls/desktop_controls.h"
#include "game/vehicle/steering_wheel.h"
#include "game/vehicle/virtualjoystick.h"

namespace content {

namespace cockpit {

using engine::Color;
using engine::Object;
using engine::Vec2;
using SoundRef = engine::Ref<engine::AudioSource>;
namespace ui = engine::ui;

using kit::image;
using kit::label;
using kit::text;

// The operation is given as text, which the compiler can't check: a rename in the component has to
// be carried into the strings passed here.
ui::Button& button(Object& o, engine::Component& target, const char* op) {
    auto* b = o.add<ui::Button>();
    b->on_click.bind(target, op);
    return *b;
}

// Made hidden; the caller keeps the result in one of the controller's fields, the handle for
// showing it later. The picture is no pointer target, so an arrow that lies over a control doesn't
// take its presses.
Object& hint(Object& parent, const char* name, Vec2 anchor, Vec2 pos, float turn_degrees) {
    Object& o = kit::placed(parent, name, anchor, pos, {44, 50});
    image(o, art::hint_arrow()).raycast_target = false;
    o.set_local_euler_angles({0, 0, turn_degrees});
    o.set_active(false);
    return o;
}

namespace {

const Color kWhite{1, 1, 1, 1};

// The source sits on a child object of its own under `parent`, with its clip fetched by name from
// the world's library. Nothing is started here; whoever holds the returned source does that.
engine::AudioSource* sound(engine::World& w, Object& parent, const char* name, const char* clip,
                           bool loop = false) {
    Object* o = w.create(name, &parent);
    auto* s = o->add<engine::AudioSource>();
    s->clip = engine::clips(w).get(clip);
    s->loop = loop;
    return s;
}

/// The car's parts the controller switches.
void wire_car_parts(game::GearSwich& g, CarRig& rig) {
    // The handles are copied once: if the rig is given another part later, the controller keeps
    // the old one until it is handed over again.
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
    g.MainCar = rig.car;
}

/// The three views and their ears: the chase camera behind the car (UpCamera), the view from
/// above (TopCamera) and the driver's eyes (DownCamera), with the interior models.
void wire_views(engine::World& w, game::GearSwich& g, CarRig& rig) {
    g.UpCamera = rig.outside_camera;
    g.TopCamera = rig.top_camera;
    g.DownCamera = rig.inside_camera;
    Object& chase = rig.outside_camera->object();
    chase.set_parent(nullptr);  // it follows the car on its own
    // With no parent left to carry the camera along, the script needs the car, its body and the
    // camera given to it.
    auto* follow = chase.add<game::CarCameraScript>();
    follow->car = rig.car;
    follow->CarRigid = rig.controller->rb;
    follow->CarCame = rig.outside_camera;
    g.imt7 = follow;
    g.GOUpCamera = &chase;
    g.GOTopCamera = &rig.top_camera->object();
    // One listener on each camera's object; the controller holds all three, so that the ears can
    // change with the view.
    g.UpCameraAudioL = chase.add<engine::AudioListener>();
    g.TopCameraAudioL = rig.top_camera->object().add<engine::AudioListener>();
    g.DownCameraAudioL = rig.inside_camera->object().add<engine::AudioListener>();
    build_interiors(w, rig, g);
}

/// The controller's sounds and the examiner's voices; returns the object holding the voices.
Object& sounds(engine::World& w, Object& cockpit, game::GearSwich& g) {
    g.Button1 = sound(w, cockpit, "Button1", "switch_click");
    // The one sound here that loops: it repeats until it is stopped, while the others play through
    // once for each start.
    g.ArrowSound = sound(w, cockpit, "ArrowSound", "indicator_tick", true);
    g.carenginAudio = sound(w, cockpit, "carenginAudio", "engine_crank");
    g.gamjum = sound(w, cockpit, "gamjum", "penalty_tone");
    g.silkyuck = sound(w, cockpit, "silkyuck", "disqualify_tone");
    g.ddingdong = sound(w, cockpit, "ddingdong", "chime");
    g.bbic = sound(w, cockpit, "bbic", "beep");
    g.Button2 = sound(w, cockpit, "Button2", "switch_click");
    g.Tok = sound(w, cockpit, "Tok", "switch_click");
    g.BBangSound = sound(w, cockpit, "BBangSound", "beep");
    // The examiner's voices; the voice director starts each as its step begins.
    struct Voice {
        // A pointer to the controller's field, so that one loop can fill them all from the table.
        // `name` repeats the field's name and becomes the object's.
        SoundRef game::GearSwich::*field;
        const char* name;
        const char* clip;
    };
    // Two fields may share a clip: endment1 and endmentJu both have voice_finish, each on a source
    // of its own. A new voice needs a field in the controller and a row here.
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
    // The voices get an object of their own, apart from the effects, because build_cockpit hands
    // it to the subtitles, which are thus given the examiner's words without the clicks and
    // chimes.
    Object* voice_box = w.create("Voices", &cockpit);
    for (const Voice& v : voices) g.*v.field = sound(w, *voice_box, v.name, v.clip);
    auto* director = cockpit.add<game::VoiceDirector>();
    // Director and controller hold each other, so both links have to be set.
    director->cockpit = &g;
    g.voices = director;
    return *voice_box;
}

/// The instruction line, the count-down and the score, along the top.
void top_bar(const Parts& p) {
    auto& g = p.g;
    Object& bar = kit::placed(p.up, "HelpBar", {0.5f, 1}, {0, -8}, {760, 58});
    image(bar, art::panel(kShade)).raycast_target = false;
    g.helptext = &label(bar, "helptext", "", 28);
    // The help bar is 760 wide and ends 380 right of the centre; this box is 110 wide around 440
    // and starts at 385, which leaves 5 between them.
    Object& timer = kit::placed(p.up, "TimerBox", {0.5f, 1}, {440, -8}, {110, 58});
    image(timer, art::panel(kShade)).raycast_target = false;
    g.timertext = &label(timer, "timertext", "", 30, {1, 0.8f, 0.2f, 1});
    Object& score = kit::placed(p.up, "ScoreBox", {0, 1}, {16, -8}, {150, 58});
    image(score, art::panel(kShade)).raycast_target = false;
    label(score, "ScoreCaption", "得分", 20, {0.8f, 0.85f, 0.9f, 1}, ui::TextAnchor::MiddleLeft);
    // Shows the controller's score from the start, whereas the instruction and the count-down
    // begin empty.
    g.scoretext = &label(score, "scoretext", std::to_string(g.score), 32, kWhite,
                         ui::TextAnchor::MiddleRight);
    // Caption and number lie over the same box, one aligned left and the other right. Each is
    // drawn in by 24 in all, which leaves 126 of the box's 150.
    for (Object* o : score.children()) ui::rect_of(*o).set_size_delta({-24, 0});  // off the corners
}

void speed_readout(const Parts& p) {
    Object& speed = kit::placed(p.up, "SpeedBox", {0.5f, 0}, {0, 16}, {190, 84});
    image(speed, art::panel(kShade)).raycast_target = false;
    p.g.speedtext = &label(speed, "speedtext", "0", 44, kWhite, ui::TextAnchor::MiddleCenter);
    // The unit is a text of its own, so `speedtext` holds the number alone and can be rewritten
    // without it.
    Object& unit = kit::placed(speed, "SpeedUnit", {1, 0}, {-8, 4}, {60, 28});
    text(unit, "km/h", 18, {0.8f, 0.85f, 0.9f, 1}, ui::TextAnchor::LowerRight);
}

/// The examiner's words: bottom centre, between the wheel and the pedals, above the speed
/// read-out. Nothing else may be laid over this band.
game::Subtitles& subtitle_band(const Parts& p, Object& voice_box) {
    // Takes the heights from 160 to 244. The speed box below ends at 16 + 84 = 100, so 60 stay
    // free between them.
    Object& band = kit::placed(p.up, "SubtitleBand", {0.5f, 0}, {0, 160}, {400, 84});
    image(band, art::panel(kShade)).raycast_target = false;
    // On the cockpit object and not on the band, so that hiding the band doesn't switch this
    // component off with it.
    auto* subtitles = p.cockpit.add<game::Subtitles>();
    subtitles->band = &band;
    subtitles->line = &label(band, "subtitle", "", 22);
    ui::rect_of(subtitles->line->object()).set_size_delta({-20, -6});
    subtitles->voices = &voice_box;
    band.set_active(false);
    return *subtitles;
}

void penalty_panel(const Parts& p) {
    auto& g = p.g;
    Object& panel = kit::placed(p.up, "PanelAnim", {0.5f, 0.5f}, {0, 0}, {660, 360});
    image(panel, art::panel({0.08f, 0.1f, 0.14f, 0.95f}));
    Object& message = kit::placed(panel, "gamjumtxt", {0.5f, 1}, {0, -30}, {600, 150});
    g.gamjumtxt = &text(message, "", 30);
    // Down the 360 of the panel the message takes 30 to 180, the points 180 to 240 and the buttons
    // 266 to 336, so a taller message box would cover the points.
    Object& points = kit::placed(panel, "gamjumtxt2", {0.5f, 1}, {0, -180}, {600, 60});
    g.gamjumtxt2 = &text(points, "", 40, {1, 0.35f, 0.3f, 1});
    struct Choice {
        const char* name;
        const char* caption;
        game::ObjRef game::GearSwich::*field;
    };
    const Choice choices[] = {{"ButtonCh1", "确认", &game::GearSwich::ButtonCh1},
                              {"ButtonCh2", "重新开始", &game::GearSwich::ButtonCh2},
                              {"ButtonCh3", "再考一次", &game::GearSwich::ButtonCh3}};
    for (int i = 0; i < 3; ++i) {
        // Centres at -200, 0 and 200 with buttons 180 wide leave 20 between neighbours.
        Object& b =
            kit::placed(panel, choices[i].name, {0.5f, 0}, {-200.0f + i * 200, 24}, {180, 70});
        image(b, art::panel({0.2f, 0.45f, 0.85f, 1}));
        kit::caption(b, choices[i].caption, 28);
        // Filled before the three button() calls below, which take the objects back out of these
        // fields.
        g.*choices[i].field = &b;
    }
    button(*g.ButtonCh1.get(), g, "gamjumokwin");
    button(*g.ButtonCh2.get(), g, "playagainbtn");
    button(*g.ButtonCh3.get(), g, "homebtn");
    // The panel owns the keys while it is up; the back key pauses (content/cockpit/pause_menu).
    panel.add<ui::FocusScope>();
    // Hidden only once it is complete; the controller gets it as PanelAnim, through which it can
    // be shown.
    panel.set_active(false);
    g.PanelAnim = &panel;
}

/// The skip-voice button, centred below the switch row.
void skip_button(const Parts& p) {
    // The switch row hangs 112 below the top and is 100 tall, so it ends at 212; starting at 222
    // leaves 10 between.
    Object& skip = kit::placed(p.up, "AudioSkip", {0.5f, 1}, {0, -222}, {160, 48});
    image(skip, art::panel({0.2f, 0.45f, 0.85f, 1}));
    kit::caption(skip, "跳过语音", 22);
    button(skip, p.g, "AudioStop");
    skip.set_active(false);
    p.g.AudioSkip = &skip;
}

}  // namespace

}  // namespace cockpit

Cockpit build_cockpit(engine::World& w, CarRig& rig) {
    using namespace cockpit;
    Object* object = w.create("Cockpit");
    auto& g = *object->add<game::GearSwich>();
    // The rig has to come with its controller, which is dereferenced here without a check.
    auto& car = *rig.controller;
    // The two controllers hold each other. This is done first, so that the builders below get them
    // already linked.
    g.imt = &car;
    car.imt2 = &g;
    wire_car_parts(g, rig);
    // Changes the rig as well: the chase camera loses its parent here and from then on moves by
    // its own script.
    wire_views(w, g, rig);
    add_car_sounds(w, g, rig);
    Object& voice_box = sounds(w, *object, g);

    // The controls on one canvas shown in every view; CanvasUP (the view from behind the car)
    // and CanvasDOWN (the driver's seat) hold what belongs to one view only.
    Object& up = ui::add_canvas(w, "CockpitCanvas", 1);
    g.CanvasUP = &ui::add_canvas(w, "CanvasUP", 1);
    g.CanvasDOWN = &ui::add_canvas(w, "CanvasDOWN", 1);
    // The view from behind the car comes first, so the driver's canvas starts switched off.
    g.CanvasDOWN->set_active(false);

    // What the builders make ends up in `g` and `car`; the bundle only carries the places to put
    // it.
    const Parts p{w, *object, up, g, car};
    top_bar(p);
    switch_row(p);
    speed_readout(p);
    game::Subtitles& subtitles = subtitle_band(p, voice_box);
    game::SteeringWheel& steering = steering_wheel(p);
    pedals(p);
    // Made before the stick, which keeps a pointer to it as its AutoSlider.
    ui::Slider& lever = auto_lever(p);
    game::virtualjoystick& joystick = manual_stick(p, lever);
    penalty_panel(p);
    skip_button(p);
    add_car_extras(w, rig, g, up);

    // Keyboard and game controller drive the same controls.
    auto* desk = object->add<game::DesktopControls>();
    desk->cockpit = &g;
    desk->car = &car;
    desk->wheel = &steering;
    desk->stick = &joystick;
    // The help panel is built at this point, on the canvas shown in every view, and handed
    // straight to the keyboard component.
    desk->help_panel = &build_help_panel(up);
    desk->subtitles = &subtitles;
    // Both pointers lead to things made in `w`, so they are good only as long as the world keeps
    // them.
    return {&g, &up};
}

}  // namespace content
