/*
 * Carries the skills test from the seat-belt voice to the finish box as seven tables of rules. A
 * rule that moves the step on lets rows below it act in the same pass, so the order of rows
 * matters. `mytimer10` times the phases after the engine start, `timesvar` counts missed windows,
 * `AniImsi` records how far the hints have got, and `gamjumsw` is 1 after a fault so that the
 * wrong-device checks rest. The timed rows of equipment_check.cpp take over at steps such as
 * `HeadlightsOn` and `WipersOn`.
 */
#include "game/exam/skills_rules.h"

#include "game/cockpit/cockpit_switches.h"
#include "game/cockpit/gear_swich.h"
#include "game/exam/equipment_check.h"
#include "game/host/host_calls.h"

namespace game::exam {

namespace {

using S = ExamStep;
using G = GearSwich;
using R = Rule<GearSwich, ExamStep>;

const char* const kAfterVoiceLine = "指导语音结束后，请按照说明进行操作。";
const char* const kStartEngineLine = "请启动引擎。";
const char* const kGearPenaltyLine = "这是对不遵守换档指令的推论。";
const char* const kLowBeamPenaltyLine = "这是对不遵守近光灯指令的惩罚。";
const char* const kEmergencyPenaltyLine = "因不遵守紧急指示而被扣分";
const char* const kReleaseAndShiftLine = "松开驻车制动器并将档位换至D。";

// What the rules read.
bool manual(const G& g) {
    return g.manual_car();
}
int stick_gear(const G& g) {
    const auto* stick = g.imt6.get();
    // An unlinked stick reads as 0, which `shifted_back` takes for neutral.
    return stick ? stick->stick_gear() : 0;
}
bool shifted_forward(const G& g) {
    // The stick must match `asked_gear` exactly: with 1 asked, a reading of 2 fails. An automatic
    // car has to reach D.
    return manual(g) ? stick_gear(g) == g.asked_gear : g.lever() == kLeverD;
}
bool shifted_back(const G& g) {
    return manual(g) ? stick_gear(g) == 0 : g.lever() == kLeverP;
}
bool brake_held(const G& g) {
    const auto* car = g.imt.get();
    // With no car linked the brake counts as released, so the emergency stop runs into its
    // penalty.
    return car && car->brake_held();
}
bool ready_to_go(const G& g) {
    return g.sidegearswnum == 1 && g.lever() == kLeverD;
}
// Drives the missed-window rows of the engine start: when `mytimer5sec` runs out with the key
// still off, `timesvar` goes up by one and 5 s are given again; once it is 3, the next miss raises
// code 47.
bool key_off(const G& g) {
    return g.keyswnum == 0;
}
bool wrong_device(const G& g) {
    // Outside the guarded ranges the mask is 0, so this is false whatever the player touches.
    return (devices_in_use(g) & forbidden_devices(g.step())) != 0;
}

// What the rules do besides the common effects.
void hold_at_P(G& g) {
    Switches{g}.put_lever_at_P();
}
void hide_pedal_arrow(G& g) {
    // The arrow differs by car, which a rule's fixed `hides` list cannot express, so rules call
    // this as or from their last action.
    G::hide(manual(g) ? g.pointer92 : g.pointer9);
}
void panel_child(G& g, const char* name, bool on) {
    if (engine::Object* panel = g.world().find("Panel"))
        if (engine::Object* c = panel->find_child(name)) c->set_active(on);
}

// clang-format off
const R kEngineStart[] = {
    // The seat-belt voice begins.
    {.steps = at(S::Seated), .when = [](const G& g) { return G::playing(g.safebeltAudio); },
     .moves = true, .next = S::StartEngine, .line = kAfterVoiceLine},
    // The voice over, the key off: the starter is asked for, the first time with hints.
    {.steps = at(S::StartEngine), .quiet = {&G::safebeltAudio},
     .when = [](const G& g) { return key_off(g) && g.AniImsi == 0; },
     .hides = {&G::pointer1, &G::pointer3, &G::pointer4, &G::pointer5, &G::pointer6,
               &G::AudioSkip},
     .shows = {&G::pointer2}, .sets = {{{&G::keyready, 1}, {&G::AniImsi, 1}}},
     .line = kStartEngineLine},
    {.steps = at(S::StartEngine), .quiet = {&G::safebeltAudio}, .when = key_off,
     .tick = &G::mytimer5sec},
    {.steps = at(S::StartEngineAgain), .quiet = {&G::engin10sec}, .tick = &G::mytimer5sec},
    // Three windows of 5 s, then out.
    {.steps = either(S::StartEngine, S::StartEngineAgain),
     .when = [](const G& g) { return g.mytimer5sec <= 0 && key_off(g) && g.timesvar <= 2; },
     .hides = {&G::AudioSkip}, .moves = true, .next = S::StartEngineAgain,
     .timer = &G::mytimer5sec, .seconds = 5, .line = kStartEngineLine, .clears = true,
     .then = [](G& g) { g.timesvar += 1; }},
    {.steps = either(S::StartEngine, S::StartEngineAgain), .quiet = {&G::silkyuck},
     .when = [](const G& g) { return g.mytimer5sec <= 0 && key_off(g) && g.timesvar == 3; },
     .code = 47, .sets = {{{&G::timesvar, 4}}}, .moves = true, .next = S::NotStarted,
     .line = "您没有启动引擎的资格。", .clears = true},
    // The engine cranks.
    {.steps = either(S::StartEngine, S::StartEngineAgain),
     .when = [](const G& g) {
         // Says the line but leaves the step alone, so the row after it still sees the same step
         // in this pass. A `timesvar` of 4 marks the engine start as settled, lost or done, and
         // stops both rows.
         return g.timesvar <= 3 && g.keyswnum == 1 && G::playing(g.carenginAudio);
     },
     .line = "引擎已经启动。"},
    {.steps = either(S::StartEngine, S::StartEngineAgain),
     .when = [](const G& g) {
         // `AniImsi` 1 means the starter has been asked for; before that, a turned key does not
         // move the step. It becomes 2 here, which the hints of `PullAway` wait for, and
         // `timesvar` becomes 4, which ends the engine-start windows.
         return g.timesvar <= 3 && g.keyswnum == 1 && G::playing(g.carenginAudio) &&
                g.AniImsi == 1;
     },
     .hides = {&G::AudioSkip}, .sets = {{{&G::AniImsi, 2}, {&G::timesvar, 4}}}, .moves = true,
     .next = S::EngineStarted, .timer = &G::mytimer10, .seconds = 10, .clears = true},
    // The starter silent: on to the gear check.
    {.steps = at(S::EngineStarted), .quiet = {&G::carenginAudio},
     .when = [](const G& g) { return g.keyswnum == 1; },
     .hides = {&G::pointer1, &G::pointer2, &G::pointer3, &G::pointer4, &G::pointer5,
               &G::pointer6, &G::AudioSkip},
     .moves = true, .next = S::GearVoice, .timer = &G::mytimer10, .seconds = 5,
     .line = kAfterVoiceLine, .clears = true},
};

/// The gear check ends at once with a penalty.
constexpr R gear_fault(bool (*when)(const G&), int code) {
    // The row can fire at any step, so the condition alone must limit it. The voice is stopped
    // before the code is raised, and the switches are reset after the step has moved to
    // `GearDone`. The closing row of `kGearCheck` then waits for the `gamjum` voice to end and
    // clears `gamjumsw`.
    return {.steps = any_step<S>(), .when = when,
            .first = [](G& g) { G::stop(g.geartest); }, .hides = {&G::AudioSkip},
            .code = code, .sets = {{{&G::gamjumsw, 1}}}, .moves = true, .next = S::GearDone,
            .line = kGearPenaltyLine, .clears = true, .reset_switches = true};
}

// One 10 s count-down covers both shifts, since moving to `ShiftBack` does not refill the timer:
// shifting forward after 4 s leaves 6 s to shift back. A missed forward shift enters `ShiftBack`
// with the timer already at or below 0, and the `ShiftBack` rows further down see that in the same
// pass, so the lever has to be dealt with before they are reached.
const R kGearCheck[] = {
    // Shifted while the voice speaks.
    gear_fault([](const G& g) {
        return (G::playing(g.geartest) || G::playing(g.geartest1jong)) && g.lever() != kLeverP;
    }, 1),
    // Another device touched (automatic cars, the full test or the check alone).
    gear_fault([](const G& g) {
        // The mask is taken at `GearVoice`, not at the current step, because the check also runs
        // while the starter sounds, when the step may lie outside the guarded range and its own
        // mask would be 0. `gamjumsw` stays 1 after the fine until the closing row, so a device
        // left on is not fined again on the next pass.
        return !manual(g) && (g.Buttoncheck == 100 || g.Buttoncheck == 0) && g.gamjumsw == 0 &&
               (G::playing(g.carenginAudio) || g.step() == S::GearVoice ||
                g.step() == S::ShiftForward || g.step() == S::ShiftBack) &&
               (devices_in_use(g) & forbidden_devices(S::GearVoice)) != 0;
    }, 2),
    {.steps = from(S::GearDone, S::HeadlightVoice),
     .when = [](const G& g) { return !manual(g); }, .then = hold_at_P},
    // The voice over: shift forward.
    {.steps = at(S::GearVoice), .quiet = {&G::geartest, &G::geartest1jong}, .needs_time = true,
     .when = manual, .hides = {&G::AudioSkip}, .shows = {&G::pointer92}, .moves = true,
     .next = S::ShiftForward, .timer = &G::mytimer10, .seconds = 10,
     .line = "按住离合器的同时可以换档。", .clears = true},
    {.steps = at(S::GearVoice), .quiet = {&G::geartest, &G::geartest1jong}, .needs_time = true,
     .when = [](const G& g) { return !manual(g); }, .hides = {&G::AudioSkip},
     .shows = {&G::pointer7, &G::pointer9}, .moves = true, .next = S::ShiftForward,
     .timer = &G::mytimer10, .seconds = 10, .line = "踩刹车时可以换档。", .clears = true},
    {.steps = from(S::ShiftForward, S::ShiftBack), .needs_time = true,
     .when = [](const G& g) { return g.mytimer10 >= 0; }, .tick = &G::mytimer10},
    // Not shifted forward in time.
    {.steps = at(S::ShiftForward),
     .when = [](const G& g) { return g.mytimer10 <= 0 && !shifted_forward(g); },
     .code = 3, .sets = {{{&G::gamjumvar, 1}}}, .moves = true, .next = S::ShiftBack,
     .line = kGearPenaltyLine, .clears = true,
     .then = [](G& g) { hold_at_P(g); hide_pedal_arrow(g); }},
    // Shifted forward.
    {.steps = at(S::ShiftForward),
     .when = [](const G& g) { return g.mytimer10 > 0 && shifted_forward(g) && manual(g); },
     .shows = {&G::pointer92}, .moves = true, .next = S::ShiftBack,
     .line = "请将齿轮换回空档。"},
    {.steps = at(S::ShiftForward),
     .when = [](const G& g) { return g.mytimer10 > 0 && shifted_forward(g) && !manual(g); },
     .hides = {&G::pointer7}, .shows = {&G::pointer8, &G::pointer9}, .moves = true,
     .next = S::ShiftBack, .line = "请将齿轮换回P。"},
    // Not shifted back in time.
    {.steps = at(S::ShiftBack),
     .when = [](const G& g) { return g.mytimer10 <= 0 && !shifted_back(g); },
     .first = [](G& g) { g.force_to_P(); }, .hides = {&G::pointer7, &G::pointer8}, .code = 3,
     .sets = {{{&G::gamjumvar, 1}}}, .moves = true, .next = S::ShiftBackMissed,
     .line = kGearPenaltyLine, .clears = true, .then = hide_pedal_arrow},
    // Shifted back.
    {.steps = at(S::ShiftBack),
     .when = [](const G& g) { return g.mytimer10 > 0 && shifted_back(g); },
     .hides = {&G::pointer7, &G::pointer8}, .moves = true, .next = S::GearDone, .clears = true,
     .then = hide_pedal_arrow},
    // The check closed (after a time-out penalty the shift back is skipped).
    {.steps = from(S::ShiftBack, S::GearDone), .quiet = {&G::gamjum}, .needs_time = true,
     .when = [](const G& g) { return g.step() == S::GearDone || g.gamjumvar == 1; },
     .hides = {&G::AudioSkip, &G::pointer7, &G::pointer8, &G::pointer9},
     .sets = {{{&G::gamjumsw, 0}}}, .moves = true, .next = S::HeadlightVoice,
     .line = kAfterVoiceLine, .clears = true},
};

// Only hands over: it gives `mytimer10` 5 s and moves to `HeadlightsOn`, which the timed row in
// equipment_check.cpp judges. While time stands still the row holds back, even with the voice
// over.
const R kHeadlightVoice[] = {
    {.steps = at(S::HeadlightVoice), .quiet = {&G::junjolight}, .needs_time = true,
     .hides = {&G::AudioSkip}, .shows = {&G::pointer4}, .moves = true, .next = S::HeadlightsOn,
     .timer = &G::mytimer10, .seconds = 5, .line = "打开大灯。", .clears = true},
};

// Both headlight faults call this before the step moves on, so that these lamp instructions do not
// speak into the signal phase.
void stop_lamp_voices(G& g) {
    for (auto* v : {&g.junjolight, &g.halight, &g.sanglight}) G::stop(*v);
}

/// Acting out of turn or touching another device ends the phase.
constexpr R phase_fault(Steps<S> steps, SoundRef G::*quiet, bool (*when)(const G&),
                        void (*first)(G&), int code, S next, const char* line,
                        ObjRef G::*hint1, ObjRef G::*hint2) {
    // A null `quiet` puts no voice in the way, as `run` skips empty places. `first` acts before
    // the code is raised, and the switches are reset only after the step has changed. The 1 in
    // `gamjumsw` rests the wrong-device checks until a later row clears it.
    return {.steps = steps, .quiet = {quiet}, .when = when, .first = first,
            .hides = {hint1, hint2}, .code = code, .sets = {{{&G::gamjumsw, 1}}},
            .moves = true, .next = next, .line = line, .reset_switches = true};
}

// The low-beam and lights-off steps share the 5 s set on entering `LowBeamOn`: back on the low
// beam after 2 s leaves 3 s to put out both lamps. The late row for the low beam stands above the
// tick, so it judges the time before this pass's tick. The device faults follow the headlight
// judgements, so a step finished in this pass is already checked against the devices of the new
// step.
const R kEquipment[] = {
    // The low beam not switched back on in time.
    {.steps = at(S::LowBeamOn), .quiet = {&G::halight},
     .when = [](const G& g) { return g.lightsw == 0 && g.mytimer10 < 0; },
     .hides = {&G::pointer3, &G::pointer4}, .code = 3, .moves = true, .next = S::SignalChime,
     .line = kLowBeamPenaltyLine, .then = [](G& g) { g.lightupSW(); }},
    // Back on the low beam: now lights off, the count-down going on.
    {.steps = at(S::LowBeamOn), .quiet = {&G::halight},
     .when = [](const G& g) { return g.lightsw == 1; }, .moves = true,
     .next = S::HeadlightsOff, .line = "关闭大灯。", .clears = true},
    {.steps = either(S::LowBeamOn, S::HeadlightsOff), .quiet = {&G::halight},
     .tick = &G::mytimer10, .shows = {&G::pointer4}},
    // Lights off in time.
    {.steps = at(S::HeadlightsOff), .quiet = {&G::halight},
     .when = [](const G& g) { return g.lightsw == 0 && g.lightupsw == 0 && g.mytimer10 > 0; },
     .hides = {&G::pointer4}, .moves = true, .next = S::SignalChime, .clears = true},
    // A lamp still lit when the time runs out (the high beam judged like the low beam).
    {.steps = at(S::HeadlightsOff), .quiet = {&G::ddingdong},
     .when = [](const G& g) { return (g.lightsw == 1 || g.lightupsw == 1) && g.mytimer10 < 0; },
     .hides = {&G::pointer4, &G::pointer5}, .code = 3, .moves = true, .next = S::SignalChime,
     .line = kLowBeamPenaltyLine,
     .then = [](G& g) { g.lightsw == 1 ? g.lightSW() : g.lightupSW(); }},
    // A lamp switched on while the voice speaks.
    phase_fault(at(S::HeadlightVoice), &G::gamjum,
                [](const G& g) {
                    return G::playing(g.junjolight) && (g.lightsw == 1 || g.lightupsw == 1);
                },
                stop_lamp_voices, 1, S::SignalChime, kLampPenaltyLine, &G::pointer4,
                &G::pointer5),
    // Another device touched.
    phase_fault(from(S::HeadlightVoice, S::HeadlightsOff), &G::gamjum,
                [](const G& g) { return g.gamjumsw == 0 && wrong_device(g); },
                [](G& g) { g.force_to_P(); stop_lamp_voices(g); }, 2, S::SignalChime,
                kLampPenaltyLine, &G::pointer4, &G::pointer5),
    // The signal asked for.
    {.steps = at(S::SignalChime), .quiet = {&G::ddingdong, &G::gamjum},
     .when = [](const G& g) { return g.arrowlight1 == 0 && g.arrowlight2 == 0; },
     .moves = true, .next = S::SignalOn, .timer = &G::mytimer10, .seconds = 5,
     .line = "语音提示结束后，打开转向指示灯。", .clears = true,
     .then = [](G& g) {
         if (g.randomvar != 0) return;
         hold_at_P(g);
         // Lets the wrong-device checks run again after a fault in an earlier phase.
         g.gamjumsw = 0;
     }},
    {.steps = at(S::SignalDone), .quiet = {&G::bbic}, .moves = true, .next = S::SignalOff,
     .line = "关闭转向灯。", .clears = true},
    // A signal voice still speaking, or another device touched.
    phase_fault(any_step<S>(), nullptr,
                [](const G& g) {
                    const bool any_signal = g.arrowlight1 == 1 || g.arrowlight2 == 1;
                    // A voice asking for a state that already holds means the player acted too
                    // early: no signal lit while `arrowlightoff` speaks, or one lit while an
                    // asking voice speaks. This part heeds neither the step nor `gamjumsw`; both
                    // limit only the wrong-device part below.
                    const bool out_of_turn =
                        (G::playing(g.arrowlightoff) && !any_signal) ||
                        ((G::playing(g.arrowlightleft) || G::playing(g.arrowlight)) && any_signal);
                    return out_of_turn || (g.step() >= S::SignalChime &&
                                           g.step() <= S::SignalOff && g.gamjumsw == 0 &&
                                           wrong_device(g));
                },
                [](G& g) {
                    g.force_to_P();
                    // Silencing the voices ends the out-of-turn condition, which reads only voices
                    // and signals; left playing, they could bring a second fine on the next pass.
                    for (auto* v : {&g.arrowlightleft, &g.arrowlight, &g.arrowlightoff})
                        G::stop(*v);
                },
                1, S::WiperChime, kSignalPenaltyLine, &G::pointer10, &G::pointer11),
    // The wipers asked for.
    {.steps = at(S::WiperChime), .quiet = {&G::ddingdong, &G::gamjum}, .needs_time = true,
     .first = hold_at_P, .sets = {{{&G::gamjumsw, 0}}}, .moves = true, .next = S::WipersOn,
     .timer = &G::mytimer10, .seconds = 5, .line = "语音命令结束后，打开雨刮器。"},
    {.steps = at(S::WipersOnDone), .quiet = {&G::bbic},
     .when = [](const G& g) { return g.wipersw2 == 1; }, .moves = true, .next = S::WipersOff,
     .timer = &G::mytimer10, .seconds = 5, .line = "语音提示结束后，关闭雨刮器。",
     .clears = true},
    // A wiper voice still speaking, or another device touched.
    phase_fault(any_step<S>(), nullptr,
                [](const G& g) {
                    // Unlike its signal counterpart this heeds `gamjumsw`, so after a fault it
                    // stays quiet until a later row clears the flag. Wipers on during `wiperson`,
                    // or off during `wipersoff`, is too early.
                    const bool out_of_turn =
                        g.gamjumsw == 0 && ((G::playing(g.wiperson) && g.wipersw2 == 1) ||
                                            (G::playing(g.wipersoff) && g.wipersw2 == 0));
                    return out_of_turn || (g.step() >= S::WipersOn && g.step() <= S::WipersOff &&
                                           g.gamjumsw == 0 && wrong_device(g));
                },
                [](G& g) {
                    g.force_to_P();
                    G::stop(g.wiperson);
                    G::stop(g.wipersoff);
                },
                2, S::EquipmentDone, kWiperPenaltyLine, &G::pointer6, nullptr),
    // The end of the check: the verdict of the check alone, or on to the start.
    {.steps = at(S::EquipmentDone), .when = [](const G& g) { return g.Buttoncheck == 0; },
     .moves = true, .next = S::Verdict, .then = [](G& g) { g.invoke("EndInvoke", 0.1f); }},
    {.steps = at(S::EquipmentDone), .quiet = {&G::ddingdong, &G::gamjum},
     .when = [](const G& g) { return g.Buttoncheck != 0; }, .first = hold_at_P,
     .hides = {&G::AudioSkip}, .sets = {{{&G::gamjumsw, 0}}}, .moves = true,
     .next = S::StartVoice, .line = "听完语音提示后按照指示做吧"},
};

bool start_window(const G& g) {
    // A `timesvar` of 4 closes the window for good, and the timer test lets the count-down stop
    // just past 0. The two hint rows also need `AniImsi` 2 and set it to 3, so a later window does
    // not show the arrows again.
    return g.timesvar != 4 && g.mytimer10 >= 0;
}

// `timesvar` starts at 1 with 10 s on the timer. Misses at 1 and 2 raise it to 2 and 3 and give 10
// s again; a miss at 3 raises code 47 and sets 4, after which no `PullAway` row of this table
// matches. Refilling the timer in the retry row keeps the row below it from acting in the same
// pass when `timesvar` has just become 3.
const R kStart[] = {
    // Release the parking brake and shift, three windows of 10 s.
    {.steps = at(S::StartVoice), .quiet = {&G::start1}, .when = manual,
     .sets = {{{&G::timesvar, 1}}}, .moves = true, .next = S::PullAway, .timer = &G::mytimer10,
     .seconds = 10, .line = "松开驻车制动器并将档位更改为1。", .clears = true,
     .then = [](G& g) { G::hide(g.AudioSkip); }},
    {.steps = at(S::StartVoice), .quiet = {&G::start1},
     .when = [](const G& g) { return !manual(g); }, .sets = {{{&G::timesvar, 1}}},
     .moves = true, .next = S::PullAway, .timer = &G::mytimer10, .seconds = 10,
     .line = kReleaseAndShiftLine, .clears = true, .then = [](G& g) { G::hide(g.AudioSkip); }},
    // The hints once, and the count-down.
    {.steps = at(S::PullAway), .quiet = {&G::start2}, .needs_time = true,
     .when = [](const G& g) { return start_window(g) && g.AniImsi == 2 && manual(g); },
     .shows = {&G::pointer3, &G::pointer92}, .sets = {{{&G::AniImsi, 3}}}},
    {.steps = at(S::PullAway), .quiet = {&G::start2}, .needs_time = true,
     .when = [](const G& g) { return start_window(g) && g.AniImsi == 2 && !manual(g); },
     .shows = {&G::pointer3, &G::pointer7, &G::pointer9}, .sets = {{{&G::AniImsi, 3}}}},
    {.steps = at(S::PullAway), .quiet = {&G::start2}, .needs_time = true, .when = start_window,
     .tick = &G::mytimer10, .tick_clamped = true},
    // A window missed: asked again.
    {.steps = at(S::PullAway), .quiet = {&G::gamjum},
     .when = [](const G& g) { return g.mytimer10 <= 0 && g.timesvar <= 2 && !ready_to_go(g); },
     .timer = &G::mytimer10, .seconds = 10, .line = kReleaseAndShiftLine, .clears = true,
     .then = [](G& g) { g.timesvar += 1; }},
    // The third missed: out.
    {.steps = at(S::PullAway), .quiet = {&G::silkyuck},
     .when = [](const G& g) { return g.mytimer10 <= 0 && g.timesvar == 3 && !ready_to_go(g); },
     .first = [](G& g) { panel_child(g, "pointer6", false); panel_child(g, "pointer7", false); },
     .hides = {&G::pointer3, &G::pointer7, &G::pointer9}, .code = 47,
     .sets = {{{&G::timesvar, 4}}}, .line = "因未遵守3个订单而被取消比赛资格。", .clears = true,
     .then = [](G& g) { ad_manager_call(g.world(), "ShowGameOver"); }},
    // Away: now the left signal.
    {.steps = at(S::PullAway), .quiet = {&G::bbic},
     .when = [](const G& g) { return ready_to_go(g) && g.timesvar <= 3 && g.mytimer10 > 0; },
     .hides = {&G::pointer3, &G::pointer7, &G::pointer9}, .shows = {&G::pointer11},
     .moves = true, .next = S::CourseDrive, .line = "打开左转向灯。", .clears = true},
};

// The drill gives 2 s to brake, then a fresh 3 s for the hazard lights: braking after 1.5 s does
// not carry the 0.5 s left over. Each tick stands above the judgements of its step and stops once
// the timer has passed 0. A miss at either point costs code 4 and joins the good path at
// `EmergencyDone`.
const R kDrill[] = {
    {.steps = at(S::CourseDrive), .when = [](const G& g) { return g.arrowlight1 == 1; },
     .hides = {&G::pointer11}},
    // The emergency called: brake.
    {.steps = either(S::CourseDrive, S::StartVoice), .quiet = {&G::ddingdong},
     .when = [](const G& g) { return g.DolBalVar == 1; },
     .first = [](G& g) { panel_child(g, "pointer12", true); panel_child(g, "pointer9", true); },
     .shows = {&G::pointer12, &G::pointer9}, .moves = true, .next = S::EmergencyBrake,
     .timer = &G::mytimer10, .seconds = 2, .line = "停下制动器，然后打开应急灯。"},
    // Moved off while the start voice speaks.
    {.steps = any_step<S>(), .quiet = {&G::start2},
     .when = [](const G& g) {
         // Hearing `start1` marks the moment, so the row needs no step of its own. `gamjumsw`
         // limits it to one fine, as the parking brake may still be released on the next pass.
         return G::playing(g.start1) && g.gamjumsw == 0 &&
                (g.sidegearswnum == 1 || g.lever() != kLeverP);
     },
     .hides = {&G::pointer5}, .code = 1, .sets = {{{&G::gamjumsw, 1}}},
     .line = "语音提示结束后，请进行操作。",
     .then = [](G& g) {
         Switches{g}.devices_off(false);  // everything but the parking brake; the engine runs on
         // A key left at 0 would make the stall row below raise code 17 once the step reaches
         // `PullAway`.
         g.keyswnum = 1;
     }},
    // The engine stalled (once in 10 s).
    {.steps = from(S::PullAway, S::HazardOffAndGo),
     .when = [](const G& g) { return key_off(g) && g.AniImsi2 == 0; }, .code = 17,
     .sets = {{{&G::AniImsi2, 1}}}, .line = "启动发动机。",
     .then = [](G& g) { g.invoke("EnginChk", 10); }},
    // 2 s to brake.
    {.steps = at(S::EmergencyBrake), .when = [](const G& g) { return g.mytimer10 >= 0; },
     .tick = &G::mytimer10},
    {.steps = at(S::EmergencyBrake),
     .when = [](const G& g) { return g.mytimer10 <= 0 && !brake_held(g); },
     .hides = {&G::pointer12, &G::pointer9}, .code = 4, .moves = true, .next = S::EmergencyDone,
     .line = kEmergencyPenaltyLine, .clears = true},
    // Braked: now the hazard lights.
    {.steps = at(S::EmergencyBrake),
     .when = [](const G& g) { return g.mytimer10 > 0 && brake_held(g); }, .moves = true,
     .next = S::EmergencyHazard, .timer = &G::mytimer10, .seconds = 3,
     .line = "打开紧急闪光灯。", .clears = true},
    // 3 s for the hazard lights.
    {.steps = at(S::EmergencyHazard), .when = [](const G& g) { return g.mytimer10 >= 0; },
     .tick = &G::mytimer10},
    {.steps = at(S::EmergencyHazard),
     .when = [](const G& g) {
         // Judged only when the time is up, so letting go of the brake and pressing it again
         // within the 3 s costs nothing. At that point either one missing is enough for the
         // penalty.
         return g.mytimer10 <= 0 && (!brake_held(g) || g.dangerlight == 0);
     },
     .hides = {&G::pointer12, &G::pointer9}, .code = 4, .moves = true, .next = S::EmergencyDone,
     .timer = &G::mytimer10, .seconds = 0, .line = kEmergencyPenaltyLine},
    {.steps = at(S::EmergencyHazard),
     .when = [](const G& g) {
         // Both must hold in the same pass. At exactly 0 this still passes, because the row above
         // needs one of them missing.
         return g.dangerlight == 1 && brake_held(g) && g.mytimer10 >= 0;
     },
     .hides = {&G::pointer12, &G::pointer9}, .moves = true, .next = S::EmergencyDone,
     .line = "", .clears = true},
    // Hazard lights off and drive on.
    {.steps = at(S::EmergencyDone), .quiet = {&G::ddingdong, &G::gamjum},
     .when = [](const G& g) { return g.dangerlight == 1; }, .shows = {&G::pointer12},
     .moves = true, .next = S::HazardOffAndGo, .line = "关闭应急灯，然后启动。",
     .clears = true},
    {.steps = at(S::HazardOffAndGo), .quiet = {&G::dolbalend},
     .when = [](const G& g) { return g.dangerlight == 0 && !brake_held(g); },
     .hides = {&G::pointer12}, .moves = true, .next = S::DrillDone, .line = ""},
};

bool finish_signal_given(const G& g) {
    // `pointer10` doubles as a once-only flag: both rows using this test hide it, so the parking
    // instruction is not repeated while the step stays at `FinishSignal`. Lighting both signals
    // does not count.
    return g.endboxc == 1 && g.arrowlight2 == 1 && g.arrowlight1 == 0 && g.pointer10 &&
           g.pointer10->active_self();
}

// `EmergencyDone` is accepted as well as `DrillDone`, because a player who never put the hazard
// lights on stays there: the drill row leading on needs them lit. If the right signal alone is
// already on in the box, the arrow is shown and hidden again within one pass and the parking
// instruction follows at once.
const R kFinish[] = {
    // In the finish box: the right signal.
    {.steps = either(S::EmergencyDone, S::DrillDone),
     .when = [](const G& g) { return g.endboxc == 1; }, .shows = {&G::pointer10},
     .moves = true, .next = S::FinishSignal, .timer = &G::mytimer10, .seconds = 30,
     .line = "右转闪烁并停止。"},
    // Signalled: parking brake and P (first gear or reverse).
    {.steps = at(S::FinishSignal),
     .when = [](const G& g) { return finish_signal_given(g) && manual(g); },
     .hides = {&G::pointer10}, .shows = {&G::pointer3, &G::pointer8, &G::pointer9},
     .line = "关闭驻车制动器并将档位更改为1或R。"},
    {.steps = at(S::FinishSignal),
     .when = [](const G& g) { return finish_signal_given(g) && !manual(g); },
     .hides = {&G::pointer10}, .shows = {&G::pointer3, &G::pointer8, &G::pointer9},
     .line = "关闭驻车制动器并将档位更改为P"},
};
// clang-format on

}  // namespace

// Built at the first call and shared by later ones, so the reference can be kept. The tables are
// matched to `SkillsTables` by position, so adding or moving one has to be done in both places.
const SkillsTables& skills_tables() {
    static const SkillsTables tables{kEngineStart, kGearCheck, kHeadlightVoice, kEquipment,
                                     kStart,       kDrill,     kFinish};
    return tables;
}

}  // namespace game::exam
