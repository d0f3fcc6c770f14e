// The skills-test examiner: the guards, then the tables of rules over the step `audiovar`,
// run every frame in a fixed order, so that several steps may pass in one frame.
#include <cmath>

#include "game/cockpit/cockpit_switches.h"
#include "game/cockpit/penalty_panel.h"
#include "game/cockpit/skills_examiner.h"
#include "game/cockpit/voice_director.h"
#include "game/exam/equipment_check.h"
#include "game/exam/skills_rules.h"
#include "game/host/host_calls.h"

namespace game {

namespace {
using S = ExamStep;
}  // namespace

void SkillsExaminer::skills_step() {
    auto* car = g.imt.get();
    const float dt = g.world().clock().delta();
    // Test clock
    if (!g.scrollp || !g.scrollp->active_self()) {
        g.mytimer540 -= dt;
        if (g.mytimer540 < 0) {
            g.apply(51);
            g.say("扣除超过指定的时间。");
            g.mytimer540 = 5;
        }
    }
    // Speed
    if (car && car->speed_kmh() >= 21 && g.SpeedVar2 == 0) {
        g.apply(16);
        g.SpeedVar2 = 1;
        g.say("将速度降低到20以下。");
        g.invoke("SpeedIvk", 5);
    }
    // The lever stays at P while the seat-belt voice speaks
    if (g.playing(g.safebeltAudio)) Switches{g}.put_lever_at_P();
    // Penalty tone, then freeze
    PenaltyPanel{g}.panel_freeze_step();
    // The rules, in the order they are judged (game/exam/skills_rules.cpp); the timed
    // instructions of the equipment check run in their place among them.
    exam::run(g, exam::engine_start_rules());
    exam::run(g, exam::gear_check_rules());
    exam::run(g, exam::headlight_voice_rules());
    exam::run(g, exam::equipment_instructions());
    exam::run(g, exam::equipment_rules());
    exam::run(g, exam::start_rules());
    exam::run(g, exam::drill_rules());
    exam::run(g, exam::finish_rules());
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
