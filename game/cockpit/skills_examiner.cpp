// The skills-test examiner: a fixed list of guarded rules over the step `audiovar`, run
// every frame in this order, so that several steps may pass in one frame.
#include <cmath>

#include "game/cockpit/cockpit_switches.h"
#include "game/cockpit/penalty_panel.h"
#include "game/cockpit/skills_examiner.h"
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

void SkillsExaminer::skills_step() {
    auto* car = g.imt.get();
    const float dt = g.world().clock().delta();
    // 1. test clock
    if (!g.scrollp || !g.scrollp->active_self()) {
        g.mytimer540 -= dt;
        if (g.mytimer540 < 0) {
            g.apply(51);
            g.say("扣除超过指定的时间。");
            g.mytimer540 = 5;
        }
    }
    // 2. speed
    if (car && car->currentSpeed >= 21 && g.SpeedVar2 == 0) {
        g.apply(16);
        g.SpeedVar2 = 1;
        g.say("将速度降低到20以下。");
        g.invoke("SpeedIvk", 5);
    }
    // 3. the lever stays at P while the seat-belt voice speaks
    if (g.playing(g.safebeltAudio)) Switches{g}.put_lever_at_P();
    // 4. penalty tone, then freeze
    PenaltyPanel{g}.panel_freeze_step();
    equipment_check_rules();
    start_and_drill_rules();
}

void SkillsExaminer::equipment_check_rules() {
    engine_start_rules();
    gear_check_rules();
    headlight_rules();
    signal_and_wiper_rules();
}

void SkillsExaminer::engine_start_rules() {
    if (g.playing(g.safebeltAudio) && g.step() == S::Seated) {  // 5
        g.set_step(S::StartEngine);
        g.say(kAfterVoiceLine);
    }
    if (g.step() == S::StartEngine && !g.playing(g.safebeltAudio) && g.keyswnum == 0) {  // 6
        if (g.AniImsi == 0) {
            g.keyready = 1;
            g.hide(g.pointer1);
            g.show(g.pointer2, true);
            for (auto* p : {&g.pointer3, &g.pointer4, &g.pointer5, &g.pointer6}) g.hide(*p);
            g.say("请启动引擎。");
            g.AniImsi = 1;
            g.hide(g.AudioSkip);
        }
        g.countdown(g.mytimer5sec);
    }
    if (g.step() == S::StartEngineAgain && !g.playing(g.engin10sec))
        g.countdown(g.mytimer5sec);  // 7
    if (g.mytimer5sec <= 0 && (g.step() == S::StartEngine || g.step() == S::StartEngineAgain) &&
        g.keyswnum == 0) {  // 8
        if (g.timesvar <= 2) {
            g.hide(g.AudioSkip);
            g.say("请启动引擎。");
            g.set_text(g.timertext, "");
            g.mytimer5sec = 5;
            g.timesvar += 1;
            g.set_step(S::StartEngineAgain);
        } else if (g.timesvar == 3 && !g.playing(g.silkyuck)) {
            g.apply(47);
            g.timesvar = 4;
            g.say("您没有启动引擎的资格。");
            g.set_text(g.timertext, "");
            g.set_step(S::NotStarted);
        }
    }
    if ((g.step() == S::StartEngine || g.step() == S::StartEngineAgain) && g.timesvar <= 3 &&
        g.keyswnum == 1 && g.playing(g.carenginAudio)) {  // 9
        g.say("引擎已经启动。");
        if (g.AniImsi == 1) {
            g.set_text(g.timertext, "");
            g.mytimer10 = 10;
            g.AniImsi = 2;
            g.set_step(S::EngineStarted);
            g.timesvar = 4;
            g.hide(g.AudioSkip);
        }
    }
    if (g.step() == S::EngineStarted && g.keyswnum == 1 && !g.playing(g.carenginAudio)) {  // 10
        for (auto* p :
             {&g.pointer1, &g.pointer2, &g.pointer3, &g.pointer4, &g.pointer5, &g.pointer6})
            g.hide(*p);
        g.hide(g.AudioSkip);
        g.set_step(S::GearVoice);
        g.say(kAfterVoiceLine);
        g.set_text(g.timertext, "");
        g.mytimer10 = 5;
    }
}

void SkillsExaminer::gear_check_rules() {
    auto* stick = g.imt6.get();
    const bool manual = g.manual_car();
    const int stick_gear = stick ? stick->GearNum : 0;

    if ((g.playing(g.geartest) || g.playing(g.geartest1jong)) && g.lever() != kLeverP) {  // 11
        g.hide(g.AudioSkip);
        g.gamjumsw = 1;
        g.stop(g.geartest);
        g.apply(1);
        g.set_step(S::GearDone);
        g.say(kGearPenaltyLine);
        g.set_text(g.timertext, "");
        g.switch_reset();
    }
    if (!manual && (g.Buttoncheck == 100 || g.Buttoncheck == 0) && g.gamjumsw == 0 &&
        (g.playing(g.carenginAudio) || g.step() == S::GearVoice || g.step() == S::ShiftForward ||
         g.step() == S::ShiftBack) &&
        (exam::devices_in_use(g) & exam::forbidden_devices(S::GearVoice))) {  // 12
        g.hide(g.AudioSkip);
        g.gamjumsw = 1;
        g.stop(g.geartest);
        g.apply(2);
        g.set_step(S::GearDone);
        g.say(kGearPenaltyLine);
        g.set_text(g.timertext, "");
        g.switch_reset();
    }
    if (!manual && (g.step() == S::GearDone || g.step() == S::HeadlightVoice))
        Switches{g}.put_lever_at_P();  // 13
    if (g.step() == S::GearVoice && !g.playing(g.geartest) && !g.playing(g.geartest1jong) &&
        g.running()) {  // 14
        if (manual) {
            g.show(g.pointer92, true);
            g.say("按住离合器的同时可以换档。");
        } else {
            g.show(g.pointer7, true);
            g.show(g.pointer9, true);
            g.say("踩刹车时可以换档。");
        }
        g.set_step(S::ShiftForward);
        g.mytimer10 = 10;
        g.set_text(g.timertext, "");
        g.hide(g.AudioSkip);
    }
    if ((g.step() == S::ShiftForward || g.step() == S::ShiftBack) && g.running() &&
        g.mytimer10 >= 0)
        g.countdown(g.mytimer10);  // 15
    const bool shifted_forward = manual ? stick_gear == g.asked_gear : g.lever() == kLeverD;
    const bool shifted_back = manual ? stick_gear == 0 : g.lever() == kLeverP;
    if (g.step() == S::ShiftForward && g.mytimer10 <= 0 && !shifted_forward) {  // 16
        g.apply(3);
        g.set_step(S::ShiftBack);
        g.gamjumvar = 1;
        g.say(kGearPenaltyLine);
        g.set_text(g.timertext, "");
        Switches{g}.put_lever_at_P();
        g.hide(manual ? g.pointer92 : g.pointer9);
    }
    if (g.step() == S::ShiftForward && g.mytimer10 > 0 && shifted_forward) {  // 17
        g.set_step(S::ShiftBack);
        if (manual) {
            g.show(g.pointer92, true);
            g.say("请将齿轮换回空档。");
        } else {
            g.hide(g.pointer7);
            g.show(g.pointer8, true);
            g.show(g.pointer9, true);
            g.say("请将齿轮换回P。");
        }
    }
    if (g.step() == S::ShiftBack && g.mytimer10 <= 0 && !shifted_back) {  // 18
        g.force_to_P();
        g.apply(3);
        g.set_step(S::ShiftBackMissed);
        g.hide(g.pointer7);
        g.hide(g.pointer8);
        g.hide(manual ? g.pointer92 : g.pointer9);
        g.gamjumvar = 1;
        g.say(kGearPenaltyLine);
        g.set_text(g.timertext, "");
    }
    if (g.step() == S::ShiftBack && g.mytimer10 > 0 && shifted_back) {  // 19
        g.set_step(S::GearDone);
        g.hide(g.pointer7);
        g.hide(g.pointer8);
        g.hide(manual ? g.pointer92 : g.pointer9);
        g.set_text(g.timertext, "");
    }
    if (g.running() && !g.playing(g.gamjum) &&
        (g.step() == S::GearDone || ((g.step() == S::ShiftBack || g.step() == S::ShiftBackMissed) &&
                                     g.gamjumvar == 1))) {  // 20
        g.hide(g.AudioSkip);
        g.say(kAfterVoiceLine);
        g.gamjumsw = 0;
        g.set_step(S::HeadlightVoice);
        g.set_text(g.timertext, "");
        for (auto* p : {&g.pointer7, &g.pointer8, &g.pointer9}) g.hide(*p);
    }
}

void SkillsExaminer::headlight_rules() {
    if (g.step() == S::HeadlightVoice && !g.playing(g.junjolight) && g.running()) {  // 21
        g.show(g.pointer4, true);
        g.hide(g.AudioSkip);
        g.mytimer10 = 5;
        g.set_step(S::HeadlightsOn);
        g.say("打开大灯。");
        g.set_text(g.timertext, "");
    }
    // The timed instructions of the equipment check (game/exam/equipment_check.cpp).
    exam::run(g, exam::equipment_instructions());
    if (g.step() == S::LowBeamOn && g.lightsw == 0 && !g.playing(g.halight) &&
        g.mytimer10 < 0) {  // 28
        g.apply(3);
        g.set_step(S::SignalChime);
        g.hide(g.pointer3);
        g.hide(g.pointer4);
        g.lightupSW();
        g.say(kLowBeamPenaltyLine);
    }
    if (g.step() == S::LowBeamOn && g.lightsw == 1 && !g.playing(g.halight)) {  // 29
        g.set_step(S::HeadlightsOff);
        g.say("关闭大灯。");
        g.set_text(g.timertext, "");
    }
    if ((g.step() == S::LowBeamOn || g.step() == S::HeadlightsOff) &&
        !g.playing(g.halight)) {  // 30
        g.show(g.pointer4, true);
        g.countdown(g.mytimer10);
    }
    if (g.step() == S::HeadlightsOff && g.lightsw == 0 && g.lightupsw == 0 &&
        !g.playing(g.halight) && g.mytimer10 > 0) {  // 31
        g.set_step(S::SignalChime);
        g.hide(g.pointer4);
        g.set_text(g.timertext, "");
    }
    // 32, and a high beam left on at this step is judged like the low beam.
    if (g.step() == S::HeadlightsOff && (g.lightsw == 1 || g.lightupsw == 1) &&
        !g.playing(g.ddingdong) && g.mytimer10 < 0) {
        g.apply(3);
        g.set_step(S::SignalChime);
        g.hide(g.pointer4);
        g.hide(g.pointer5);
        if (g.lightsw == 1) {
            g.lightSW();
        } else {
            g.lightupSW();
        }
        g.say(kLowBeamPenaltyLine);
    }
    if (!g.playing(g.gamjum) && g.playing(g.junjolight) && (g.lightsw == 1 || g.lightupsw == 1) &&
        g.step() == S::HeadlightVoice) {  // 33
        g.gamjumsw = 1;
        for (auto* v : {&g.junjolight, &g.halight, &g.sanglight}) g.stop(*v);
        g.apply(1);
        g.set_step(S::SignalChime);
        g.say(kLampPenaltyLine);
        g.hide(g.pointer4);
        g.hide(g.pointer5);
        g.switch_reset();
    }
    if (!g.playing(g.gamjum) && g.step() >= S::HeadlightVoice && g.step() <= S::HeadlightsOff &&
        g.gamjumsw == 0 && wrong_device()) {  // 34
        g.force_to_P();
        g.gamjumsw = 1;
        for (auto* v : {&g.junjolight, &g.halight, &g.sanglight}) g.stop(*v);
        g.apply(2);
        g.set_step(S::SignalChime);
        g.say(kLampPenaltyLine);
        g.hide(g.pointer4);
        g.hide(g.pointer5);
        g.switch_reset();
    }
}

void SkillsExaminer::signal_and_wiper_rules() {
    if (g.step() == S::SignalChime && g.arrowlight1 == 0 && g.arrowlight2 == 0 &&
        !g.playing(g.ddingdong) && !g.playing(g.gamjum)) {  // 35
        g.set_text(g.timertext, "");
        g.say("语音提示结束后，打开转向指示灯。");
        if (g.randomvar == 0) {
            Switches{g}.put_lever_at_P();
            g.gamjumsw = 0;
        }
        g.set_step(S::SignalOn);
        g.mytimer10 = 5;
    }
    if (g.step() == S::SignalDone && !g.playing(g.bbic)) {  // 39
        g.set_step(S::SignalOff);
        g.say("关闭转向灯。");
        g.set_text(g.timertext, "");
    }
    {  // 43
        const bool any_signal = g.arrowlight1 == 1 || g.arrowlight2 == 1;
        const bool out_of_turn =
            (g.playing(g.arrowlightoff) && !any_signal) ||
            ((g.playing(g.arrowlightleft) || g.playing(g.arrowlight)) && any_signal);
        if (out_of_turn || (g.step() >= S::SignalChime && g.step() <= S::SignalOff &&
                            g.gamjumsw == 0 && wrong_device())) {
            g.force_to_P();
            g.gamjumsw = 1;
            for (auto* v : {&g.arrowlightleft, &g.arrowlight, &g.arrowlightoff}) g.stop(*v);
            g.apply(1);
            g.set_step(S::WiperChime);
            g.say(kSignalPenaltyLine);
            g.hide(g.pointer10);
            g.hide(g.pointer11);
            g.switch_reset();
        }
    }

    // Wipers.
    if (g.step() == S::WiperChime && !g.playing(g.ddingdong) && !g.playing(g.gamjum) &&
        g.running()) {  // 44
        Switches{g}.put_lever_at_P();
        g.gamjumsw = 0;
        g.set_step(S::WipersOn);
        g.mytimer10 = 5;
        g.say("语音命令结束后，打开雨刮器。");
    }
    if (g.step() == S::WipersOnDone && g.wipersw2 == 1 && !g.playing(g.bbic)) {  // 48
        g.set_step(S::WipersOff);
        g.mytimer10 = 5;
        g.say("语音提示结束后，关闭雨刮器。");
        g.set_text(g.timertext, "");
    }
    {  // 51
        const bool out_of_turn = g.gamjumsw == 0 && ((g.playing(g.wiperson) && g.wipersw2 == 1) ||
                                                     (g.playing(g.wipersoff) && g.wipersw2 == 0));
        if (out_of_turn || (g.step() >= S::WipersOn && g.step() <= S::WipersOff &&
                            g.gamjumsw == 0 && wrong_device())) {
            g.force_to_P();
            g.gamjumsw = 1;
            g.stop(g.wiperson);
            g.stop(g.wipersoff);
            g.apply(2);
            g.set_step(S::EquipmentDone);
            g.say(kWiperPenaltyLine);
            g.hide(g.pointer6);
            g.switch_reset();
        }
    }

    // End of the equipment check.
    if (g.step() == S::EquipmentDone) {  // 52
        if (g.Buttoncheck == 0) {
            g.invoke("EndInvoke", 0.1f);
            g.set_step(S::Verdict);
        } else if (!g.playing(g.ddingdong) && !g.playing(g.gamjum)) {
            g.hide(g.AudioSkip);
            Switches{g}.put_lever_at_P();
            g.gamjumsw = 0;
            g.set_step(S::StartVoice);
            g.say("听完语音提示后按照指示做吧");
        }
    }
}

bool SkillsExaminer::wrong_device() const {
    return (exam::devices_in_use(g) & exam::forbidden_devices(g.step())) != 0;
}

void SkillsExaminer::start_and_drill_rules() {
    auto* car = g.imt.get();
    const bool manual = g.manual_car();
    // Read once, before any of these rules runs.
    const bool brake_held = car && car->breakon == 1;
    const bool ready_to_go = g.sidegearswnum == 1 && g.lever() == kLeverD;
    start_rules(manual, ready_to_go);
    drill_rules(brake_held);
    finish_rules(manual);
}

void SkillsExaminer::start_rules(bool manual, bool ready_to_go) {
    if (g.step() == S::StartVoice && !g.playing(g.start1)) {  // 53
        g.set_step(S::PullAway);
        g.mytimer10 = 10;
        g.timesvar = 1;
        g.say(manual ? "松开驻车制动器并将档位更改为1。" : "松开驻车制动器并将档位换至D。");
        g.hide(g.AudioSkip);
        g.set_text(g.timertext, "");
    }
    if (g.step() == S::PullAway && !g.playing(g.start2) && g.timesvar != 4 && g.mytimer10 >= 0 &&
        g.running()) {  // 54
        g.countdown(g.mytimer10, true);
        if (g.AniImsi == 2) {
            g.show(g.pointer3, true);
            if (manual) {
                g.show(g.pointer92, true);
            } else {
                g.show(g.pointer7, true);
                g.show(g.pointer9, true);
            }
            g.AniImsi = 3;
        }
    }
    if (g.step() == S::PullAway && g.mytimer10 <= 0 && !g.playing(g.gamjum) && g.timesvar <= 2 &&
        !ready_to_go) {  // 55
        g.set_text(g.timertext, "");
        g.mytimer10 = 10;
        g.timesvar += 1;
        g.say("松开驻车制动器并将档位换至D。");
    }
    if (g.step() == S::PullAway && g.mytimer10 <= 0 && g.timesvar == 3 && !g.playing(g.silkyuck) &&
        !ready_to_go) {  // 56
        panel_child("pointer6", false);
        panel_child("pointer7", false);
        for (auto* p : {&g.pointer3, &g.pointer7, &g.pointer9}) g.hide(*p);
        g.timesvar = 4;
        g.apply(47);
        g.say("因未遵守3个订单而被取消比赛资格。");
        ad_manager_call(g.world(), "ShowGameOver");
        g.set_text(g.timertext, "");
    }
    if (g.step() == S::PullAway && ready_to_go && g.timesvar <= 3 && !g.playing(g.bbic) &&
        g.mytimer10 > 0) {  // 57
        g.set_step(S::CourseDrive);
        for (auto* p : {&g.pointer3, &g.pointer7, &g.pointer9}) g.hide(*p);
        g.say("打开左转向灯。");
        g.set_text(g.timertext, "");
        g.show(g.pointer11, true);
    }
}

void SkillsExaminer::drill_rules(bool brake_held) {
    if (g.step() == S::CourseDrive && g.arrowlight1 == 1) g.hide(g.pointer11);  // 58
    if ((g.step() == S::CourseDrive || g.step() == S::StartVoice) && !g.playing(g.ddingdong) &&
        g.DolBalVar == 1) {  // 59
        g.set_step(S::EmergencyBrake);
        g.mytimer10 = 2;
        panel_child("pointer12", true);
        panel_child("pointer9", true);
        g.show(g.pointer12, true);
        g.show(g.pointer9, true);
        g.say("停下制动器，然后打开应急灯。");
    }
    if (g.playing(g.start1) && !g.playing(g.start2) && g.gamjumsw == 0 &&
        (g.sidegearswnum == 1 || g.lever() != kLeverP)) {  // 60
        g.gamjumsw = 1;
        g.apply(1);
        g.say("语音提示结束后，请进行操作。");
        g.hide(g.pointer5);
        Switches{g}.devices_off(false);  // everything but the parking brake; the engine runs on
        g.keyswnum = 1;
    }
    if (g.step() >= S::PullAway && g.step() <= S::HazardOffAndGo && g.keyswnum == 0 &&
        g.AniImsi2 == 0) {  // 61
        g.apply(17);
        g.say("启动发动机。");
        g.AniImsi2 = 1;
        g.invoke("EnginChk", 10);
    }
    if (g.step() == S::EmergencyBrake) {  // 62
        if (g.mytimer10 >= 0) g.countdown(g.mytimer10);
        if (g.mytimer10 <= 0 && !brake_held) {
            g.apply(4);
            g.say(kEmergencyPenaltyLine);
            g.set_text(g.timertext, "");
            g.set_step(S::EmergencyDone);
            g.hide(g.pointer12);
            g.hide(g.pointer9);
        }
    }
    if (g.step() == S::EmergencyBrake && g.mytimer10 > 0 && brake_held) {  // 63
        g.say("打开紧急闪光灯。");
        g.set_text(g.timertext, "");
        g.mytimer10 = 3;
        g.set_step(S::EmergencyHazard);
    }
    if (g.step() == S::EmergencyHazard) {  // 64
        if (g.mytimer10 >= 0) g.countdown(g.mytimer10);
        if (g.mytimer10 <= 0 && (!brake_held || g.dangerlight == 0)) {
            g.apply(4);
            g.say(kEmergencyPenaltyLine);
            g.mytimer10 = 0;
            g.set_step(S::EmergencyDone);
            g.hide(g.pointer12);
            g.hide(g.pointer9);
        }
    }
    if (g.step() == S::EmergencyHazard && g.dangerlight == 1 && brake_held &&
        g.mytimer10 >= 0) {  // 65
        g.set_step(S::EmergencyDone);
        g.hide(g.pointer12);
        g.hide(g.pointer9);
        g.say("");
        g.set_text(g.timertext, "");
    }
    if (g.step() == S::EmergencyDone && !g.playing(g.ddingdong) && !g.playing(g.gamjum) &&
        g.dangerlight == 1) {  // 66
        g.set_step(S::HazardOffAndGo);
        g.show(g.pointer12, true);
        g.say("关闭应急灯，然后启动。");
        g.set_text(g.timertext, "");
    }
    if (g.step() == S::HazardOffAndGo && !g.playing(g.dolbalend) && g.dangerlight == 0 &&
        !brake_held) {  // 67
        g.set_step(S::DrillDone);
        g.hide(g.pointer12);
        g.say("");
    }
}

void SkillsExaminer::finish_rules(bool manual) {
    if (g.step() == S::EmergencyDone || g.step() == S::DrillDone) {  // 68
        if (g.endboxc != 1) return;
        g.show(g.pointer10, true);
        g.set_step(S::FinishSignal);
        g.say("右转闪烁并停止。");
        g.mytimer10 = 30;
    }
    if (g.step() == S::FinishSignal && g.endboxc == 1 && g.arrowlight2 == 1 && g.arrowlight1 == 0 &&
        g.pointer10 && g.pointer10->active_self()) {  // 69
        g.hide(g.pointer10);
        g.show(g.pointer3, true);
        g.show(g.pointer8, true);
        g.show(g.pointer9, true);
        g.say(manual ? "关闭驻车制动器并将档位更改为1或R。" : "关闭驻车制动器并将档位更改为P");
    }
}

void SkillsExaminer::panel_child(const char* name, bool on) {
    if (engine::Object* panel = g.world().find("Panel"))
        if (engine::Object* c = panel->find_child(name)) c->set_active(on);
}

void SkillsExaminer::ButtoncheckFun(int other) {
    g.Buttoncheck = other;
    for (auto* m : {&g.endchro, &g.endchro1, &g.endchro2, &g.endchro3, &g.endchro4, &g.endchro5,
                    &g.endchro6, &g.endchro45})
        g.show(*m, false);
    g.show(g.pols, true);
    g.invoke("ButtonInvok", 1.1f);
}

void SkillsExaminer::practice_preparation(ExamStep step) {
    g.set_step(step);
    if (g.safebeltsw == 0) g.safebeltswf();
    if (g.keyswnum == 0) {
        g.AniImsi = 2;
        g.keyready = 1;
        g.keysw();
    }
}

void SkillsExaminer::practice_station(const ObjRef& position, bool turn, const ObjRef& marker) {
    engine::Object* car = g.MainCar.get();
    engine::Object* at = position.get();
    if (car && at) {
        car->set_position(at->position());
        if (turn) car->set_rotation(at->rotation());
    }
    practice_preparation(S::CourseDrive);
    g.show(marker, true);
    g.show(g.pointer3, true);
    if (g.manual_car()) {
        g.show(g.pointer92, true);
    } else {
        g.show(g.pointer7, true);
        g.show(g.pointer9, true);
    }
}

void SkillsExaminer::ButtonInvok() {
    if (g.scrollp && g.scrollp->active_self()) return;
    if (g.Buttoncheck != 1) {
        g.show(g.endchro, false);
        g.show(g.pols, true);
    }
    const char* release_and_go = "松开驻车制动器并开始。";
    switch (g.Buttoncheck) {
        case 1:
            g.show(g.pols, false);
            g.show(g.endchro, true);
            practice_preparation(S::EquipmentDone);
            break;
        case 2:
            g.say(release_and_go);
            practice_station(g.Position2, false, g.endchro1);
            break;
        case 3:
            g.say(release_and_go);
            practice_station(g.Position3, false, g.endchro2);
            break;
        case 4:
            g.say(release_and_go);
            practice_station(g.Position4, true, g.endchro3);
            break;
        case 5:
            g.say("将速度提高超过20 km/h，然后放慢速度。");
            practice_station(g.Position5, true, g.endchro4);
            break;
        case 6:
            g.say(release_and_go);
            g.randomvar = 1;
            practice_station(g.Position56, true, g.endchro45);
            break;
        case 7:
            g.say("如果您按下相机按钮，会更容易。");
            practice_station(g.Position6, true, g.endchro5);
            break;
        case 8:
            if (engine::Object* car = g.MainCar.get(); car && g.Position7) {
                car->set_position(g.Position7->position());
                car->set_rotation(g.Position7->rotation());
            }
            g.set_step(S::Seated);
            g.keyswnum = 0;  // the key stays off
            Switches{g}.devices_off(true);
            g.show(g.endchro6, true);
            break;
        default:
            break;
    }
}

}  // namespace game
