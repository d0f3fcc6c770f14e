// The skills-test examiner: a fixed list of guarded rules over the step `audiovar`, run
// every frame in this order, so that several steps may pass in one frame.
#include <cmath>

#include "game/cockpit/gear_swich.h"
#include "game/cockpit/voice_director.h"
#include "game/exam/equipment_check.h"
#include "game/host/host_calls.h"
#include "game/vehicle/car_controle_script_android.h"
#include "game/vehicle/virtualjoystick.h"

namespace game {

namespace {
using S = ExamStep;
using exam::kLampPenaltyLine;
using exam::kSignalPenaltyLine;
using exam::kWiperPenaltyLine;
const char* const kGearPenaltyLine = "这是对不遵守换档指令的推论。";
const char* const kLowBeamPenaltyLine = "这是对不遵守近光灯指令的惩罚。";
const char* const kAfterVoiceLine = "指导语音结束后，请按照说明进行操作。";
const char* const kEmergencyPenaltyLine = "因不遵守紧急指示而被扣分";
}  // namespace

// ---- helpers ---------------------------------------------------------------------

void GearSwich::set_step(ExamStep n) {
    // The rules change step through this call rather than by writing `audiovar`, so the voice
    // director hears of the new step at once. The change takes effect in mid-frame: a rule further
    // down the list already sees the new step.
    audiovar = code(n);
    if (auto* v = voices.get()) v->step_began(audiovar);
}

// Holds only at a time scale of exactly 1. `PenaltyPanel::apply` sets the scale to 0 and
// `gamjumokwin` sets it back, so a rule with this guard waits until the player has confirmed the
// panel.
bool GearSwich::running() const {
    return world().clock().scale() == 1.0f;
}

// The timer itself is never held at zero: 0.01 s left minus a frame of 0.02 s gives -0.01. Rules
// that test for `<= 0` or `< 0` depend on that step below zero, so don't clamp the timer here.
void GearSwich::countdown(float& timer, bool clamp_hundredths) {
    timer -= world().clock().delta();
    show_countdown(timer);
    // Corrects the shown text and `fraction` alone, so that the last frame reads ":00" and not a
    // negative part.
    if (clamp_hundredths && fraction < 0) {
        fraction = 0;
        set_text(timertext, std::to_string(seconds) + ":00");
    }
}

void GearSwich::stop(const SoundRef& s) {
    if (auto* a = s.get()) a->stop();
}

// Both sides are bit sets, so one device in common is enough. The forbidden set follows the
// current step, which is why callers test this before they call `set_step`.
bool GearSwich::wrong_device() const {
    return (exam::devices_in_use(*this) & exam::forbidden_devices(step())) != 0;
}

void GearSwich::put_lever_at_P() {
    // Held quietly: the examiner moves the lever itself, so the brake check of a
    // player's move does not apply.
    if (auto* s = slider.get(); s && lever() != kLeverP) {
        // Because the slider does not notify, the label colours have to be refreshed by hand.
        s->set_value_without_notify(static_cast<float>(kLeverP));
        colour_lever_labels();
    }
}

// The loud counterpart of `put_lever_at_P`: it goes through `set_lever`, so the brake is pressed
// before the move and let go after it to meet the brake check. With a slider present, it ends
// locked whatever its state was before.
void GearSwich::force_to_P() {
    auto* car = imt.get();
    auto* s = slider.get();
    if (s) s->interactable = true;
    if (car) car->brakeenter();
    set_lever(kLeverP);
    if (car) car->brakeexit();
    if (s) s->interactable = false;
}

void GearSwich::signals_off_by_switch() {
    // A side that is already dark is skipped, so `signal_off` runs just for a lit one. The two
    // arrow sprites are reset afterwards in either case.
    for (int side : {1, 2}) {
        if ((side == 1 ? arrowlight1 : arrowlight2) == 0) continue;
        signal_off(side);
        if (auto* a = ArrowSound.get()) a->stop();
    }
    set_sprite(arrow1, arrowloff);
    set_sprite(arrow2, arrowroff);
}

// ---- the rules ---------------------------------------------------------------------

void GearSwich::skills_step() {
    auto* car = imt.get();
    const float dt = world().clock().delta();
    // 1. test clock
    if (!scrollp || !scrollp->active_self()) {
        // Time counts only while `scrollp` is absent or hidden. After the first overrun the clock
        // is set to 5, not to the full time, so code 51 comes back for every further 5 seconds: 12
        // seconds over costs three deductions of 3 points.
        mytimer540 -= dt;
        if (mytimer540 < 0) {
            apply(51);
            say("扣除超过指定的时间。");
            mytimer540 = 5;
        }
    }
    // 2. speed
    if (car && car->currentSpeed >= 21 && SpeedVar2 == 0) {
        apply(16);
        SpeedVar2 = 1;
        say("将速度降低到20以下。");
        invoke("SpeedIvk", 5);
    }
    // 3. the lever stays at P while the seat-belt voice speaks
    if (playing(safebeltAudio)) put_lever_at_P();
    // 4. penalty tone, then freeze
    panel_freeze_step();
    equipment_check_rules();
    start_and_drill_rules();
}

void GearSwich::equipment_check_rules() {
    engine_start_rules();
    gear_check_rules();
    headlight_rules();
    signal_and_wiper_rules();
}

// The seat belt and the engine start.
void GearSwich::engine_start_rules() {
    // The step moves on while the belt voice is still speaking; the next rule then holds back
    // until that voice has ended.
    if (playing(safebeltAudio) && step() == S::Seated) {  // 5
        set_step(S::StartEngine);
        say(kAfterVoiceLine);
    }
    if (step() == S::StartEngine && !playing(safebeltAudio) && keyswnum == 0) {  // 6
        // `AniImsi` makes this a one-time setup, while the countdown below runs on every frame.
        // The 0 to 1 change is also what rule 9 looks for before it accepts the start.
        if (AniImsi == 0) {
            keyready = 1;
            hide(pointer1);
            show(pointer2, true);
            for (auto* p : {&pointer3, &pointer4, &pointer5, &pointer6}) hide(*p);
            say("请启动引擎。");
            AniImsi = 1;
            hide(AudioSkip);
        }
        countdown(mytimer5sec);
    }
    if (step() == S::StartEngineAgain && !playing(engin10sec)) countdown(mytimer5sec);  // 7
    // `timesvar` counts the prompts. From 1, the first two expiries raise it to 2 and 3 and give 5
    // more seconds each; the next one disqualifies with code 47 and sets 4, which shuts out rule 9
    // as well. The step `NotStarted` then keeps this rule from firing again.
    if (mytimer5sec <= 0 && (step() == S::StartEngine || step() == S::StartEngineAgain) &&
        keyswnum == 0) {  // 8
        if (timesvar <= 2) {
            hide(AudioSkip);
            say("请启动引擎。");
            set_text(timertext, "");
            mytimer5sec = 5;
            timesvar += 1;
            set_step(S::StartEngineAgain);
        } else if (timesvar == 3 && !playing(silkyuck)) {
            apply(47);
            timesvar = 4;
            say("您没有启动引擎的资格。");
            set_text(timertext, "");
            set_step(S::NotStarted);
        }
    }
    // The key alone is not enough: the engine sound must be playing too. `AniImsi` becomes 2 here,
    // the value rule 54 needs to show its pointers at the start.
    if ((step() == S::StartEngine || step() == S::StartEngineAgain) && timesvar <= 3 &&
        keyswnum == 1 && playing(carenginAudio)) {  // 9
        say("引擎已经启动。");
        if (AniImsi == 1) {
            set_text(timertext, "");
            mytimer10 = 10;
            AniImsi = 2;
            set_step(S::EngineStarted);
            timesvar = 4;
            hide(AudioSkip);
        }
    }
    // Cannot pass in the same frame as rule 9, since that one needs the engine sound playing and
    // this one needs it over.
    if (step() == S::EngineStarted && keyswnum == 1 && !playing(carenginAudio)) {  // 10
        for (auto* p : {&pointer1, &pointer2, &pointer3, &pointer4, &pointer5, &pointer6}) hide(*p);
        hide(AudioSkip);
        set_step(S::GearVoice);
        say(kAfterVoiceLine);
        set_text(timertext, "");
        mytimer10 = 5;
    }
}

// The gear check.
void GearSwich::gear_check_rules() {
    auto* stick = imt6.get();
    const bool manual = manual_car();
    const int stick_gear = stick ? stick->GearNum : 0;

    // Moving the lever before the voice has finished costs code 1 and skips the whole shifting
    // exercise by going straight to `GearDone`. `gamjumsw` is set so that rule 12 does not add a
    // second deduction for the same mistake.
    if ((playing(geartest) || playing(geartest1jong)) && lever() != kLeverP) {  // 11
        hide(AudioSkip);
        gamjumsw = 1;
        stop(geartest);
        apply(1);
        set_step(S::GearDone);
        say(kGearPenaltyLine);
        set_text(timertext, "");
        switch_reset();
    }
    // The forbidden set is that of `GearVoice` and not of the current step, because the rule also
    // applies while the engine sound plays, when the step may still be an earlier one.
    if (!manual && (Buttoncheck == 100 || Buttoncheck == 0) && gamjumsw == 0 &&
        (playing(carenginAudio) || step() == S::GearVoice || step() == S::ShiftForward ||
         step() == S::ShiftBack) &&
        (exam::devices_in_use(*this) & exam::forbidden_devices(S::GearVoice))) {  // 12
        hide(AudioSkip);
        gamjumsw = 1;
        stop(geartest);
        apply(2);
        set_step(S::GearDone);
        say(kGearPenaltyLine);
        set_text(timertext, "");
        switch_reset();
    }
    // Repeated on every frame of these two steps, so in an automatic car the lever cannot be left
    // anywhere but P until the headlight voice is over.
    if (!manual && (step() == S::GearDone || step() == S::HeadlightVoice)) put_lever_at_P();  // 13
    // Waits for both gear voices and for an open panel to be confirmed. The 10 seconds set here
    // cover both shifts: a player who reaches D after 6 seconds has 4 left to get back to P,
    // because rule 17 does not refill the timer.
    if (step() == S::GearVoice && !playing(geartest) && !playing(geartest1jong) &&
        running()) {  // 14
        if (manual) {
            show(pointer92, true);
            say("按住离合器的同时可以换档。");
        } else {
            show(pointer7, true);
            show(pointer9, true);
            say("踩刹车时可以换档。");
        }
        set_step(S::ShiftForward);
        mytimer10 = 10;
        set_text(timertext, "");
        hide(AudioSkip);
    }
    if ((step() == S::ShiftForward || step() == S::ShiftBack) && running() && mytimer10 >= 0)
        countdown(mytimer10);  // 15
    // Both answers are read before rules 16 to 19 run, so a lever moved by one of those rules
    // counts from the next frame on. A manual car is judged by the stick, where `asked_gear` is
    // the goal and 0 is neutral; an automatic one by D and P.
    const bool shifted_forward = manual ? stick_gear == asked_gear : lever() == kLeverD;
    const bool shifted_back = manual ? stick_gear == 0 : lever() == kLeverP;
    // A missed forward shift still moves on to `ShiftBack`. `gamjumvar` records the miss, which
    // lets rule 20 leave that step without waiting for the way back.
    if (step() == S::ShiftForward && mytimer10 <= 0 && !shifted_forward) {  // 16
        apply(3);
        set_step(S::ShiftBack);
        gamjumvar = 1;
        say(kGearPenaltyLine);
        set_text(timertext, "");
        put_lever_at_P();
        hide(manual ? pointer92 : pointer9);
    }
    if (step() == S::ShiftForward && mytimer10 > 0 && shifted_forward) {  // 17
        set_step(S::ShiftBack);
        if (manual) {
            show(pointer92, true);
            say("请将齿轮换回空档。");
        } else {
            hide(pointer7);
            show(pointer8, true);
            show(pointer9, true);
            say("请将齿轮换回P。");
        }
    }
    // Here the timer has run out, in rule 19 it has not, so one attempt cannot both fail and pass.
    // `ShiftBackMissed` takes the rule out of play for the next frame.
    if (step() == S::ShiftBack && mytimer10 <= 0 && !shifted_back) {  // 18
        force_to_P();
        apply(3);
        set_step(S::ShiftBackMissed);
        hide(pointer7);
        hide(pointer8);
        hide(manual ? pointer92 : pointer9);
        gamjumvar = 1;
        say(kGearPenaltyLine);
        set_text(timertext, "");
    }
    if (step() == S::ShiftBack && mytimer10 > 0 && shifted_back) {  // 19
        set_step(S::GearDone);
        hide(pointer7);
        hide(pointer8);
        hide(manual ? pointer92 : pointer9);
        set_text(timertext, "");
    }
    // Passed from `GearDone`, or from a missed shift marked by `gamjumvar`. As `apply` stops the
    // clock, `running()` keeps this waiting until the panel is confirmed. Clearing `gamjumsw` arms
    // the wrong-device rule for the next section; without it, a mistake at the headlights would go
    // unpunished.
    if (running() && !playing(gamjum) &&
        (step() == S::GearDone ||
         ((step() == S::ShiftBack || step() == S::ShiftBackMissed) && gamjumvar == 1))) {  // 20
        hide(AudioSkip);
        say(kAfterVoiceLine);
        gamjumsw = 0;
        set_step(S::HeadlightVoice);
        set_text(timertext, "");
        for (auto* p : {&pointer7, &pointer8, &pointer9}) hide(*p);
    }
}

// The headlights; the timed instructions of the whole check run here, in their place.
void GearSwich::headlight_rules() {
    if (step() == S::HeadlightVoice && !playing(junjolight) && running()) {  // 21
        show(pointer4, true);
        hide(AudioSkip);
        mytimer10 = 5;
        set_step(S::HeadlightsOn);
        say("打开大灯。");
        set_text(timertext, "");
    }
    // The timed instructions of the equipment check (game/exam/equipment_check.cpp).
    exam::run(*this, exam::equipment_instructions());
    // Stands before the countdown of rule 30, so a timer that runs out in this frame is judged
    // here in the next one. The penalty jumps to `SignalChime` and leaves out the switching-off
    // exercise.
    if (step() == S::LowBeamOn && lightsw == 0 && !playing(halight) && mytimer10 < 0) {  // 28
        apply(3);
        set_step(S::SignalChime);
        hide(pointer3);
        hide(pointer4);
        lightupSW();
        say(kLowBeamPenaltyLine);
    }
    // The timer is not refilled, so switching off has to fit into what is left from switching on.
    if (step() == S::LowBeamOn && lightsw == 1 && !playing(halight)) {  // 29
        set_step(S::HeadlightsOff);
        say("关闭大灯。");
        set_text(timertext, "");
    }
    if ((step() == S::LowBeamOn || step() == S::HeadlightsOff) && !playing(halight)) {  // 30
        show(pointer4, true);
        countdown(mytimer10);
    }
    // Both lamps must be out with time remaining. Rule 32 wants the timer below zero, so exactly 0
    // satisfies neither and is settled after the next countdown.
    if (step() == S::HeadlightsOff && lightsw == 0 && lightupsw == 0 && !playing(halight) &&
        mytimer10 > 0) {  // 31
        set_step(S::SignalChime);
        hide(pointer4);
        set_text(timertext, "");
    }
    // 32, and a high beam left on at this step is judged like the low beam.
    if (step() == S::HeadlightsOff && (lightsw == 1 || lightupsw == 1) && !playing(ddingdong) &&
        mytimer10 < 0) {
        apply(3);
        set_step(S::SignalChime);
        hide(pointer4);
        hide(pointer5);
        // One handler is called for one lamp; with both on, the low beam is taken first.
        if (lightsw == 1) {
            lightSW();
        } else {
            lightupSW();
        }
        say(kLowBeamPenaltyLine);
    }
    // Catches a lamp switched on before the voice has finished. The voices are stopped and the
    // step jumps past the headlight steps, so the rule cannot repeat.
    if (!playing(gamjum) && playing(junjolight) && (lightsw == 1 || lightupsw == 1) &&
        step() == S::HeadlightVoice) {  // 33
        gamjumsw = 1;
        for (auto* v : {&junjolight, &halight, &sanglight}) stop(*v);
        apply(1);
        set_step(S::SignalChime);
        say(kLampPenaltyLine);
        hide(pointer4);
        hide(pointer5);
        switch_reset();
    }
    // The range test relies on the order of the `ExamStep` enumerators: a step inserted between
    // these two is covered automatically, and a reordering changes what is punished.
    if (!playing(gamjum) && step() >= S::HeadlightVoice && step() <= S::HeadlightsOff &&
        gamjumsw == 0 && wrong_device()) {  // 34
        force_to_P();
        gamjumsw = 1;
        for (auto* v : {&junjolight, &halight, &sanglight}) stop(*v);
        apply(2);
        set_step(S::SignalChime);
        say(kLampPenaltyLine);
        hide(pointer4);
        hide(pointer5);
        switch_reset();
    }
}

// The turn signal, the wipers and the end of the equipment check.
void GearSwich::signal_and_wiper_rules() {
    // Both signals have to be dark and the chime and penalty tone over. With `randomvar` at 1, as
    // practice item 6 sets it, the lever is left where it is and `gamjumsw` is not cleared, so the
    // wrong-device check keeps its previous state.
    if (step() == S::SignalChime && arrowlight1 == 0 && arrowlight2 == 0 && !playing(ddingdong) &&
        !playing(gamjum)) {  // 35
        set_text(timertext, "");
        say("语音提示结束后，打开转向指示灯。");
        if (randomvar == 0) {
            put_lever_at_P();
            gamjumsw = 0;
        }
        set_step(S::SignalOn);
        mytimer10 = 5;
    }
    if (step() == S::SignalDone && !playing(bbic)) {  // 39
        set_step(S::SignalOff);
        say("关闭转向灯。");
        set_text(timertext, "");
    }
    {  // 43
        const bool any_signal = arrowlight1 == 1 || arrowlight2 == 1;
        // Acting before the voice has finished counts as out of turn: the signal already off
        // during the "off" voice, or already on during an "on" voice. This half ignores `gamjumsw`
        // and the step; stopping the three voices below is what ends it.
        const bool out_of_turn = (playing(arrowlightoff) && !any_signal) ||
                                 ((playing(arrowlightleft) || playing(arrowlight)) && any_signal);
        if (out_of_turn || (step() >= S::SignalChime && step() <= S::SignalOff && gamjumsw == 0 &&
                            wrong_device())) {
            force_to_P();
            gamjumsw = 1;
            for (auto* v : {&arrowlightleft, &arrowlight, &arrowlightoff}) stop(*v);
            apply(1);
            set_step(S::WiperChime);
            say(kSignalPenaltyLine);
            hide(pointer10);
            hide(pointer11);
            switch_reset();
        }
    }

    // Wipers.
    if (step() == S::WiperChime && !playing(ddingdong) && !playing(gamjum) && running()) {  // 44
        put_lever_at_P();
        gamjumsw = 0;
        set_step(S::WipersOn);
        mytimer10 = 5;
        say("语音命令结束后，打开雨刮器。");
    }
    if (step() == S::WipersOnDone && wipersw2 == 1 && !playing(bbic)) {  // 48
        set_step(S::WipersOff);
        mytimer10 = 5;
        say("语音提示结束后，关闭雨刮器。");
        set_text(timertext, "");
    }
    {  // 51
        // Same idea as rule 43, but here `gamjumsw` guards both halves, so the wiper section costs
        // one deduction at most until the flag is cleared.
        const bool out_of_turn = gamjumsw == 0 && ((playing(wiperson) && wipersw2 == 1) ||
                                                   (playing(wipersoff) && wipersw2 == 0));
        if (out_of_turn ||
            (step() >= S::WipersOn && step() <= S::WipersOff && gamjumsw == 0 && wrong_device())) {
            force_to_P();
            gamjumsw = 1;
            stop(wiperson);
            stop(wipersoff);
            apply(2);
            set_step(S::EquipmentDone);
            say(kWiperPenaltyLine);
            hide(pointer6);
            switch_reset();
        }
    }

    // End of the equipment check.
    if (step() == S::EquipmentDone) {  // 52
        // With `Buttoncheck` at 0 the run ends here: the verdict is scheduled, and the step
        // `Verdict` prevents it from being scheduled again on each frame. Any other value leads on
        // to the start of the drive.
        if (Buttoncheck == 0) {
            invoke("EndInvoke", 0.1f);
            set_step(S::Verdict);
        } else if (!playing(ddingdong) && !playing(gamjum)) {
            hide(AudioSkip);
            put_lever_at_P();
            gamjumsw = 0;
            set_step(S::StartVoice);
            say("听完语音提示后按照指示做吧");
        }
    }
}

void GearSwich::start_and_drill_rules() {
    auto* car = imt.get();
    const bool manual = manual_car();
    // Read once, before any of these rules runs.
    const bool brake_held = car && car->breakon == 1;
    // Sampled once, like the brake, so rules 55 to 57 all judge the same lever and parking brake
    // within a frame. A `sidegearswnum` of 1 means the parking brake is released.
    const bool ready_to_go = sidegearswnum == 1 && lever() == kLeverD;
    start_rules(manual, ready_to_go);
    drill_rules(brake_held);
    finish_rules(manual);
}

// The start: release the parking brake, lever to D (first gear), three chances.
void GearSwich::start_rules(bool manual, bool ready_to_go) {
    // `timesvar` is shared with the engine start, which leaves it at 4; without the reset to 1 the
    // countdown and the chances below would be blocked.
    if (step() == S::StartVoice && !playing(start1)) {  // 53
        set_step(S::PullAway);
        mytimer10 = 10;
        timesvar = 1;
        say(manual ? "松开驻车制动器并将档位更改为1。" : "松开驻车制动器并将档位换至D。");
        hide(AudioSkip);
        set_text(timertext, "");
    }
    if (step() == S::PullAway && !playing(start2) && timesvar != 4 && mytimer10 >= 0 &&
        running()) {  // 54
        countdown(mytimer10, true);
        // Shows the pointers once: both a normal engine start and `practice_preparation` leave
        // `AniImsi` at 2, and 3 marks them as shown.
        if (AniImsi == 2) {
            show(pointer3, true);
            if (manual) {
                show(pointer92, true);
            } else {
                show(pointer7, true);
                show(pointer9, true);
            }
            AniImsi = 3;
        }
    }
    // Each expiry refills the 10 seconds, which also keeps rule 56 from firing in the same frame.
    // `timesvar` goes 1, 2, 3, so the player gets three periods, 30 seconds in all, before the
    // disqualification.
    if (step() == S::PullAway && mytimer10 <= 0 && !playing(gamjum) && timesvar <= 2 &&
        !ready_to_go) {  // 55
        set_text(timertext, "");
        mytimer10 = 10;
        timesvar += 1;
        say("松开驻车制动器并将档位换至D。");
    }
    // The step stays at `PullAway`; it is `timesvar` 4 that stops the countdown and closes rules
    // 55 to 57.
    if (step() == S::PullAway && mytimer10 <= 0 && timesvar == 3 && !playing(silkyuck) &&
        !ready_to_go) {  // 56
        panel_child("pointer6", false);
        panel_child("pointer7", false);
        for (auto* p : {&pointer3, &pointer7, &pointer9}) hide(*p);
        timesvar = 4;
        apply(47);
        say("因未遵守3个订单而被取消比赛资格。");
        ad_manager_call(world(), "ShowGameOver");
        set_text(timertext, "");
    }
    if (step() == S::PullAway && ready_to_go && timesvar <= 3 && !playing(bbic) &&
        mytimer10 > 0) {  // 57
        set_step(S::CourseDrive);
        for (auto* p : {&pointer3, &pointer7, &pointer9}) hide(*p);
        say("打开左转向灯。");
        set_text(timertext, "");
        show(pointer11, true);
    }
}

// The course drive and the emergency drill.
void GearSwich::drill_rules(bool brake_held) {
    if (step() == S::CourseDrive && arrowlight1 == 1) hide(pointer11);  // 58
    // Leaving `CourseDrive` or `StartVoice` is what makes the drill start once, since `DolBalVar`
    // is not cleared here. The player has 2 seconds to brake.
    if ((step() == S::CourseDrive || step() == S::StartVoice) && !playing(ddingdong) &&
        DolBalVar == 1) {  // 59
        set_step(S::EmergencyBrake);
        mytimer10 = 2;
        panel_child("pointer12", true);
        panel_child("pointer9", true);
        show(pointer12, true);
        show(pointer9, true);
        say("停下制动器，然后打开应急灯。");
    }
    // Punishes a released parking brake or a lever off P while the start voice speaks. The step is
    // kept, so the start continues after the deduction; `gamjumsw` limits it to one.
    if (playing(start1) && !playing(start2) && gamjumsw == 0 &&
        (sidegearswnum == 1 || lever() != kLeverP)) {  // 60
        gamjumsw = 1;
        apply(1);
        say("语音提示结束后，请进行操作。");
        hide(pointer5);
        devices_off(false);  // everything but the parking brake; the engine runs on
        keyswnum = 1;
    }
    // `AniImsi2` allows one deduction for a stalled engine, and `EnginChk` follows 10 seconds
    // later. The range test depends on the order of the `ExamStep` enumerators.
    if (step() >= S::PullAway && step() <= S::HazardOffAndGo && keyswnum == 0 &&
        AniImsi2 == 0) {  // 61
        apply(17);
        say("启动发动机。");
        AniImsi2 = 1;
        invoke("EnginChk", 10);
    }
    // Braking within the 2 seconds leads through rule 63 to a fresh 3 seconds for the hazard
    // lights. Missing them costs code 4 and goes to `EmergencyDone`, so the second half is not
    // tested.
    if (step() == S::EmergencyBrake) {  // 62
        if (mytimer10 >= 0) countdown(mytimer10);
        if (mytimer10 <= 0 && !brake_held) {
            apply(4);
            say(kEmergencyPenaltyLine);
            set_text(timertext, "");
            set_step(S::EmergencyDone);
            hide(pointer12);
            hide(pointer9);
        }
    }
    if (step() == S::EmergencyBrake && mytimer10 > 0 && brake_held) {  // 63
        say("打开紧急闪光灯。");
        set_text(timertext, "");
        mytimer10 = 3;
        set_step(S::EmergencyHazard);
    }
    if (step() == S::EmergencyHazard) {  // 64
        if (mytimer10 >= 0) countdown(mytimer10);
        // Letting go of the brake fails this half just as surely as leaving the hazard lights off;
        // rule 65 needs both at once, so the two rules exclude each other.
        if (mytimer10 <= 0 && (!brake_held || dangerlight == 0)) {
            apply(4);
            say(kEmergencyPenaltyLine);
            mytimer10 = 0;
            set_step(S::EmergencyDone);
            hide(pointer12);
            hide(pointer9);
        }
    }
    if (step() == S::EmergencyHazard && dangerlight == 1 && brake_held && mytimer10 >= 0) {  // 65
        set_step(S::EmergencyDone);
        hide(pointer12);
        hide(pointer9);
        say("");
        set_text(timertext, "");
    }
    // Reached after success and after failure alike. A player who was penalised still has to turn
    // the hazard lights on before the drill moves on.
    if (step() == S::EmergencyDone && !playing(ddingdong) && !playing(gamjum) &&
        dangerlight == 1) {  // 66
        set_step(S::HazardOffAndGo);
        show(pointer12, true);
        say("关闭应急灯，然后启动。");
        set_text(timertext, "");
    }
    if (step() == S::HazardOffAndGo && !playing(dolbalend) && dangerlight == 0 &&
        !brake_held) {  // 67
        set_step(S::DrillDone);
        hide(pointer12);
        say("");
    }
}

// The finish.
void GearSwich::finish_rules(bool manual) {
    // `EmergencyDone` is accepted too, so a drill that was never completed does not block the
    // finish. The early return also ends this frame's pass through the finish rules.
    if (step() == S::EmergencyDone || step() == S::DrillDone) {  // 68
        if (endboxc != 1) return;
        show(pointer10, true);
        set_step(S::FinishSignal);
        say("右转闪烁并停止。");
        mytimer10 = 30;
    }
    // The visible `pointer10` serves as the one-shot flag: rule 68 shows it, and hiding it here
    // stops the rule from repeating, as the step does not change.
    if (step() == S::FinishSignal && endboxc == 1 && arrowlight2 == 1 && arrowlight1 == 0 &&
        pointer10 && pointer10->active_self()) {  // 69
        hide(pointer10);
        show(pointer3, true);
        show(pointer8, true);
        show(pointer9, true);
        say(manual ? "关闭驻车制动器并将档位更改为1或R。" : "关闭驻车制动器并将档位更改为P");
    }
}

// Does nothing if the panel or the child cannot be found by name.
void GearSwich::panel_child(const char* name, bool on) {
    if (engine::Object* panel = world().find("Panel"))
        if (engine::Object* c = panel->find_child(name)) c->set_active(on);
}

// ---- practice items ----------------------------------------------------------------

void GearSwich::ButtoncheckFun(int other) {
    // Stores the chosen item and hides all item markers first; `ButtonInvok` then sets the item up
    // 1.1 seconds later.
    Buttoncheck = other;
    for (auto* m :
         {&endchro, &endchro1, &endchro2, &endchro3, &endchro4, &endchro5, &endchro6, &endchro45})
        show(*m, false);
    show(pols, true);
    invoke("ButtonInvok", 1.1f);
}

void GearSwich::practice_preparation(ExamStep step) {
    // Brings belt and engine to the state the normal run would have reached, and leaves alone what
    // is already on. `AniImsi` 2 is the value rule 9 leaves behind, so the engine prompts are not
    // replayed.
    set_step(step);
    if (safebeltsw == 0) safebeltswf();
    if (keyswnum == 0) {
        AniImsi = 2;
        keyready = 1;
        keysw();
    }
}

void GearSwich::practice_station(const ObjRef& position, bool turn, const ObjRef& marker) {
    engine::Object* car = MainCar.get();
    engine::Object* at = position.get();
    if (car && at) {
        car->set_position(at->position());
        if (turn) car->set_rotation(at->rotation());
    }
    // Starting at `CourseDrive` skips the equipment check and the three-chance start. Nothing is
    // moved if the car or the position is null, but the step and the pointers are set all the
    // same.
    practice_preparation(S::CourseDrive);
    show(marker, true);
    show(pointer3, true);
    if (manual_car()) {
        show(pointer92, true);
    } else {
        show(pointer7, true);
        show(pointer9, true);
    }
}

void GearSwich::ButtonInvok() {
    // While `scrollp` is open, the call is dropped and not scheduled again.
    if (scrollp && scrollp->active_self()) return;
    if (Buttoncheck != 1) {
        show(endchro, false);
        show(pols, true);
    }
    const char* release_and_go = "松开驻车制动器并开始。";
    switch (Buttoncheck) {
        case 1:
            show(pols, false);
            show(endchro, true);
            // With `Buttoncheck` at 1, rule 52 takes `EquipmentDone` on to `StartVoice`, so this
            // item practises the start itself.
            practice_preparation(S::EquipmentDone);
            break;
        case 2:
            say(release_and_go);
            practice_station(Position2, false, endchro1);
            break;
        case 3:
            say(release_and_go);
            practice_station(Position3, false, endchro2);
            break;
        case 4:
            say(release_and_go);
            practice_station(Position4, true, endchro3);
            break;
        case 5:
            say("将速度提高超过20 km/h，然后放慢速度。");
            practice_station(Position5, true, endchro4);
            break;
        case 6:
            say(release_and_go);
            // Read by rule 35, which then leaves the lever and `gamjumsw` alone.
            randomvar = 1;
            practice_station(Position56, true, endchro45);
            break;
        case 7:
            say("如果您按下相机按钮，会更容易。");
            practice_station(Position6, true, endchro5);
            break;
        case 8:
            if (engine::Object* car = MainCar.get(); car && Position7) {
                car->set_position(Position7->position());
                car->set_rotation(Position7->rotation());
            }
            // Unlike the other stations, this one begins at `Seated` with the engine off, so the
            // player goes through the start from the belt voice on.
            set_step(S::Seated);
            keyswnum = 0;  // the key stays off
            devices_off(true);
            show(endchro6, true);
            break;
        default:
            break;
    }
}

}  // namespace game
