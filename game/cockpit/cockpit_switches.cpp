/*
 * Works the driver's switches: key, belt, parking brake, lever, headlights, wipers and signals.
 * `keyswnum` is the gate they share: at 1 a device may go on, at 0 a press can only put it off,
 * which `devices_off` uses to clear them together. The key in turn needs the belt flag that
 * `safebeltswf` sets. The parking brake gates the lever: `updategear` passes the lever's position
 * to the car only while `sidegearswnum` is 1. Signals and hazard lights blink by named routines,
 * which are stopped before their lenses are darkened.
 */
#include "game/cockpit/cockpit_switches.h"

namespace game {

namespace {
struct EngineSound {
    EngineRecording recording;
    const char* op;  ///< shows the car's engine-sound object
};
constexpr EngineSound kEngineSounds[] = {{EngineRecording::Bugatti, "EngineSoundOn3"},
                                         {EngineRecording::Lambor, "EngineSoundOn"},
                                         {EngineRecording::Ferrari, "EngineSoundOn2"},
                                         {EngineRecording::LaFerrari, "EngineSoundOn4"}};
const engine::Color kLabelOn{0.2f, 0.85f, 0.3f, 1};
const engine::Color kLabelOff{0.55f, 0.55f, 0.55f, 1};
}  // namespace

// Turns the key on only if it is off, the belt is fastened and `keyready` is 1. Any other press
// takes the path below and leaves the key off, so pressing with the belt undone also sets the hold
// brake and puts the devices off.
void Switches::keysw() {
    g.click();
    if (g.keyswnum == 0 && g.safeswnum == 1 && g.keyready == 1) {
        hide_pointers_1_to_6();
        if (engine::Object* panel = g.world().find("Panel"))
            for (const char* n : {"safebeltL", "safebeltR", "safebeltL2", "safebeltR2"})
                if (engine::Object* c = panel->find_child(n)) c->set_active(false);
        g.set_sprite(g.keyobject, g.keyon);
        // The super cars' own engine sounds start once the starter is through.
        const EngineRecording recording = car_facts(g.SaveData2).engine_recording;
        // A recording without a row in the table starts no sound here.
        for (auto [r, op] : kEngineSounds)
            if (r == recording) g.invoke(op, 3);
        g.keyswnum = 1;
        g.set_lever(kLeverP);
        g.play(g.carenginAudio);
        return;
    }
    g.set_sprite(g.keyobject, g.keyoff);
    for (auto* o : {&g.EngineSound_Lambor, &g.EngineSound_Ferrari, &g.EngineSound_Bugatti,
                    &g.EngineSound_LaFerrari})
        g.show(*o, false);
    g.keyswnum = 0;
    // Set here too, because `sidegearsw` returns early when `sidegearswnum` is already 0.
    if (auto* car = g.imt.get()) car->set_hold_brake(400);
    devices_off(true);
}

void Switches::devices_off(bool parking_brake) {
    // With the key off each switch can only switch its device off.
    const int key = g.keyswnum;
    g.keyswnum = 0;
    if (parking_brake) sidegearsw();
    // Both beams are called because each call darkens only its own switch image and clears only
    // its own copy.
    beam_switch(false);
    beam_switch(true);
    wiperSW();
    dangerSW();
    g.allowlightSW();
    g.allowlightSW2();
    // Puts back the caller's value: the 0 above served only to force the switches off.
    g.keyswnum = key;
}

// Leaves the key on whatever it was before, without touching its image or the engine sounds.
void Switches::switch_reset() {
    devices_off(true);
    g.keyswnum = 1;
}

// `safebeltsw` and `safeswnum` change together; the first decides what the next press does, the
// second is what `keysw` asks for. Undoing the belt later does not turn the key off.
void Switches::safebeltswf() {
    g.click();
    if (g.safebeltsw == 1) {
        belt_models(false);
        g.safebeltsw = 0;
        g.set_sprite(g.safeobject, g.safeoff);
        g.safeswnum = 0;
        return;
    }
    g.set_sprite(g.safeobject, g.safeon);
    g.safebeltsw = 1;
    g.safeswnum = 1;
    if (g.step() == ExamStep::Seated) {
        g.play(g.safebeltAudio);
        g.show(g.AudioSkip, false);
    }
    belt_models(true);
    hide_pointers_1_to_6();
}

// Fastening shows and plays one pair of models, unfastening the other; `SafebeltOff` hides both
// pairs 6 seconds later.
void Switches::belt_models(bool fastening) {
    g.show(g.safebeltL2, !fastening);
    g.show(g.safebeltR2, !fastening);
    g.show(g.safebeltL, fastening);
    g.show(g.safebeltR, fastening);
    // Every pending call by name goes, the end of the test's included.
    g.cancel_invoke();
    // Queued after the cancel, which would otherwise drop it. A second press within the 6 seconds
    // thus starts the wait anew.
    g.invoke("SafebeltOff", 6);
    play_belt(fastening ? g.safebeltLAni : g.safebeltL2Ani);
    play_belt(fastening ? g.safebeltRAni : g.safebeltR2Ani);
}

void Switches::SafebeltOff() {
    for (auto* o : {&g.safebeltL, &g.safebeltR, &g.safebeltL2, &g.safebeltR2}) g.show(*o, false);
}

// Going to 1 needs the key; going back to 0 does not, so `devices_off` can do it with the key at
// 0.
void Switches::sidegearsw() {
    if (g.sidegearswnum == 0) {
        if (g.keyswnum != 1) return;
        g.set_sprite(g.sidegearobject, g.sidegearon);
        // Set before `updategear`, which does nothing while this is 0.
        g.sidegearswnum = 1;
        g.show(g.pointer3, false);
        updategear();
        return;
    }
    g.sidegearswnum = 0;
    g.set_sprite(g.sidegearobject, g.sidegearoff);
    if (auto* car = g.imt.get()) car->set_hold_brake(400);
}

// Turns the lever's position into hold brake, creep and direction. While `sidegearswnum` is 0 it
// returns at once, so the hold of 400 stays; a lever moved meanwhile takes effect when
// `sidegearsw` calls this.
void Switches::updategear() {
    auto* car = g.imt.get();
    if (g.sidegearswnum == 0 || !car) return;
    const bool manual = g.manual_car();
    switch (g.lever()) {
        case kLeverP:
            car->set_creep(0);
            // An automatic is held in P; a manual car gets no hold from the lever.
            car->set_hold_brake(manual ? 0.0f : 300.0f);
            car->set_reverse(false);
            break;
        case kLeverR:
            car->set_hold_brake(0);
            car->set_build_up(0.8f);
            car->set_reverse(true);
            // Negative creep goes backwards, so an automatic backs slowly in R and rolls forward
            // in D, while a manual car does neither.
            car->set_creep(manual ? 0.0f : -0.07f);
            break;
        case kLeverN:
            car->set_creep(0);
            car->set_hold_brake(0);
            car->set_reverse(false);
            break;
        case kLeverD:
            car->set_hold_brake(0);
            car->set_reverse(false);
            car->set_build_up(0.8f);
            g.show(g.pointer7, false);
            g.show(g.pointer9, false);
            g.show(g.pointer92, false);
            car->set_creep(manual ? 0.0f : 0.1f);
            break;
        default:
            break;
    }
}

void Switches::colour_lever_labels() {
    const int at = g.lever();
    // The order has to match the lever positions, since the index is compared with `lever()`. A
    // position outside 0..3 greys all four labels.
    const Ref<ui::Text>* labels[] = {&g.textp, &g.textr, &g.textn, &g.textd};
    for (int i = 0; i < 4; ++i)
        if (auto* t = labels[i]->get()) t->color = i == at ? kLabelOn : kLabelOff;
}

// Called when the slider moves, as bound in `Session::started`. An automatic put in P or R without
// the brake is sent to N. N itself is not refused, so the correction cannot set off another.
void Switches::ValueChangeCheck() {
    const int at = g.lever();
    colour_lever_labels();
    g.click();
    auto* car = g.imt.get();
    if (!g.manual_car() && car && !car->brake_held() && (at == kLeverP || at == kLeverR)) {
        g.set_lever(kLeverN);
        g.say("踩下刹车并换档。");
    }
}

// Only tells the player: the lever stays where it is, and manual cars get the message too.
void Switches::ValueChangeCheck2() {
    auto* car = g.imt.get();
    if (car && !car->brake_held() && (g.lever() == kLeverP || g.lever() == kLeverR))
        g.say("踩下刹车并换档。");
}

void Switches::GearMsg() {
    auto* car = g.imt.get();
    // Without a car the message is still shown.
    if (car && car->brake_held()) return;
    g.say(g.manual_car() ? "踩下离合器并换档。" : "踩下制动器，将档位换至D。");
}

namespace {
/// A headlight beam: its flag and copy, its switch's image and sprites, its range and aim.
struct Beam {
    int GearSwich::*on;
    int GearSwich::*copy;
    Ref<ui::Image> GearSwich::*image;
    ui::SpriteRef GearSwich::*lit;
    ui::SpriteRef GearSwich::*dark;
    float range, aim_degrees;
};
const Beam kLowBeam{&GearSwich::lightsw,
                    &GearSwich::lightswnum,
                    &GearSwich::lightobject,
                    &GearSwich::lighton,
                    &GearSwich::lightoff,
                    15,
                    65};
const Beam kHighBeam{&GearSwich::lightupsw,
                     &GearSwich::lightupswnum,
                     &GearSwich::lightupobject,
                     &GearSwich::lightupon,
                     &GearSwich::lightupoff,
                     20,
                     50};
}  // namespace

// Lights its beam only if that beam is off and the key is on; any other press puts the headlights
// out. Pressing high while low is lit changes over in one press, because high's own flag is still
// 0.
void Switches::beam_switch(bool high) {
    const Beam& own = high ? kHighBeam : kLowBeam;
    const Beam& other = high ? kLowBeam : kHighBeam;
    g.click();
    if (g.*own.on == 0 && g.keyswnum == 1) {  // on, the other beam off
        head_lights(true, own.range, own.aim_degrees);
        g.*own.on = 1;
        g.*other.on = 0;
        g.set_sprite(g.*own.image, g.*own.lit);
        g.set_sprite(g.*other.image, g.*other.dark);
        g.*own.copy = 1;
        g.*other.copy = 0;
        return;
    }
    // The aim of -1 leaves the lamps pointing as they were.
    head_lights(false, 15, -1);
    g.lightsw = 0;
    g.lightupsw = 0;
    // The other image needs no change: with the key on, this point is reached only when this beam
    // was the lit one, and `devices_off` calls for both.
    g.set_sprite(g.*own.image, g.*own.dark);
    g.*own.copy = 0;
}

void Switches::wiperSW() {
    g.click();
    if (g.wipersw2 == 1) {
        g.show(g.wiper1, false);
        g.show(g.wiper2, false);
        g.set_sprite(g.wiperobject, g.wiperoff);
        g.wipersw2 = 0;
        // Becomes 1 on switching off as well as on, so it does not tell whether the wipers run;
        // `wipersw2` does.
        g.wiperswnum = 1;
    } else if (g.keyswnum == 1) {
        g.show(g.wiper1, true);
        g.show(g.wiper2, true);
        g.set_sprite(g.wiperobject, g.wiperon);
        g.wipersw2 = 1;
        g.wiperswnum = 1;
    }
}

// Sweeps both wipers by the first one's angle. `wipersw` is the direction: 0 out until z passes
// 0.9, 1 back until z falls below 0.
void Switches::wiper_step() {
    auto* w1 = g.wiper1.get();
    if (!w1) return;
    // In units of the quaternion's z, not degrees: a frame of 0.02 s moves it by 0.026.
    const float step = 1.3f * g.world().clock().delta();
    auto sweep = [&](float by) {
        for (auto* w : {&g.wiper1, &g.wiper2})
            if (auto* o = w->get()) {
                engine::Quat q = o->local_rotation();
                q.z += by;
                o->set_local_rotation(q);
            }
    };
    const float z1 = w1->local_rotation().z;
    if (z1 < 0.9f && g.wipersw == 0) {
        sweep(step);
    } else if (z1 > 0.9f) {
        g.wipersw = 1;
    }
    // Read again because the sweep above may have moved it. When the direction has just turned,
    // the way back begins in the same frame.
    const float z2 = w1->local_rotation().z;
    if (z2 > 0 && g.wipersw == 1) {
        sweep(-step);
    } else if (z2 < 0) {
        g.wipersw = 0;
    }
}

// Leaves the switch image and the sound to the caller. The routine is stopped first, so that it
// cannot light the lenses again.
void Switches::signal_off(int side) {
    if (side == 1) {
        g.arrowlight1 = 0;
        g.stop_routine("allowlight");
    } else {
        g.arrowlight2 = 0;
        g.stop_routine("allowlight2");
    }
    lenses(side, false);
}

void Switches::signal_switch(int side) {
    g.click();
    int& own = side == 1 ? g.arrowlight1 : g.arrowlight2;
    const Ref<ui::Image>& own_image = side == 1 ? g.arrow1 : g.arrow2;
    const Ref<ui::Image>& other_image = side == 1 ? g.arrow2 : g.arrow1;
    const ui::SpriteRef& own_off = side == 1 ? g.arrowloff : g.arrowroff;
    if (own == 1) {
        if (g.dangerlight == 1) return;  // not cancelled under the hazard lights
        signal_off(side);
        g.set_sprite(own_image, own_off);
        if (auto* s = g.ArrowSound.get()) s->stop();
        return;
    }
    // Hazard lights own the lenses, so no single signal starts under them, nor without the key.
    if (g.dangerlight == 1 || g.keyswnum == 0) return;
    g.play(g.ArrowSound);
    // The other side goes off first, so the two never signal together through this switch.
    signal_off(side == 1 ? 2 : 1);
    own = 1;
    g.start_routine(side == 1 ? "allowlight" : "allowlight2");
    g.set_sprite(own_image, side == 1 ? g.arrowlon : g.arrowron);
    g.set_sprite(other_image, side == 1 ? g.arrowroff : g.arrowloff);
}

void Switches::dangerSW() {
    g.click();
    g.play(g.ArrowSound);
    // With the key off this branch is taken whatever the flag says, so `devices_off` cannot turn
    // the hazard lights on.
    if (g.dangerlight == 1 || g.keyswnum == 0) {
        if (auto* s = g.ArrowSound.get()) s->stop();
        g.set_sprite(g.dangerobject, g.dangeroff);
        g.dangerlight = 0;
        g.stop_routine("dangerlightF");
        lenses(0, false);
        return;
    }
    g.set_sprite(g.dangerobject, g.dangeron);
    // The hazard routine takes over the lenses from a running signal. That signal does not come
    // back when the hazard lights go off, as its flag is cleared here.
    g.arrowlight1 = 0;
    g.arrowlight2 = 0;
    g.stop_routine("allowlight");
    g.stop_routine("allowlight2");
    lenses(0, false);
    g.dangerlight = 1;
    g.start_routine("dangerlightF");
    g.set_sprite(g.arrow1, g.arrowloff);
    g.set_sprite(g.arrow2, g.arrowroff);
}

// Side 1 is left, 2 right; 0 passes both tests below and sets all four lenses.
void Switches::lenses(int side, bool on) {
    auto set = [on](const Ref<render::MeshRenderer>& r) {
        if (auto* m = r.get()) m->set_enabled(on);
    };
    if (side != 2) {  // left (or both)
        set(g.LensFL);
        set(g.LensRL);
    }
    if (side != 1) {  // right (or both)
        set(g.LensFR);
        set(g.LensRR);
    }
}

void Switches::head_lights(bool on, float range, float aim_degrees) {
    for (auto* l : {&g.headlightL, &g.headlightR})
        if (auto* light = l->get()) {
            light->set_enabled(on);
            light->range = range;
        }
    // The range is already set by now; a negative aim skips only the turning.
    if (aim_degrees < 0) return;
    for (auto* a : {&g.headlightLT, &g.headlightRT})
        if (auto* o = a->get()) {
            engine::Vec3 e = o->local_euler_angles();
            o->set_local_euler_angles({aim_degrees, e.y, e.z});
        }
}

void Switches::play_belt(const Ref<engine::Animator>& a) {
    auto* anim = a.get();
    // `front()` on an empty list is undefined, so a controller without states has to stop here.
    if (!anim || !anim->controller || anim->controller->states.empty()) return;
    anim->speed = 1;
    anim->play(anim->controller->states.front().name);
}

void Switches::hide_pointers_1_to_6() {
    for (auto* p : {&g.pointer1, &g.pointer2, &g.pointer3, &g.pointer4, &g.pointer5, &g.pointer6})
        g.show(*p, false);
}

void Switches::put_lever_at_P() {
    // Held quietly: the examiner moves the lever itself, so the brake check of a
    // player's move does not apply.
    if (auto* s = g.slider.get(); s && g.lever() != kLeverP) {
        s->set_value_without_notify(static_cast<float>(kLeverP));
        // A quiet set does not run `ValueChangeCheck`, which would otherwise colour the labels.
        colour_lever_labels();
    }
}

void Switches::force_to_P() {
    auto* car = g.imt.get();
    auto* s = g.slider.get();
    if (s) s->interactable = true;
    // The brake is pressed for the move because `ValueChangeCheck` would send an automatic from P
    // to N without it.
    if (car) car->press_brake();
    g.set_lever(kLeverP);
    if (car) car->release_brake();
    // The slider is left locked, even if it was free before.
    if (s) s->interactable = false;
}

void Switches::signals_off_by_switch() {
    for (int side : {1, 2}) {
        // Under hazard lights both flags are 0, so the loop passes over both sides and the hazard
        // lights and their sound go on.
        if ((side == 1 ? g.arrowlight1 : g.arrowlight2) == 0) continue;
        signal_off(side);
        if (auto* a = g.ArrowSound.get()) a->stop();
    }
    g.set_sprite(g.arrow1, g.arrowloff);
    g.set_sprite(g.arrow2, g.arrowroff);
}

}  // namespace game
