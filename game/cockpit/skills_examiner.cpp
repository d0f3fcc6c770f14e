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
    const exam::SkillsTables& rules = exam::skills_tables();
    exam::run(g, rules.engine_start);
    exam::run(g, rules.gear_check);
    exam::run(g, rules.headlight_voice);
    exam::run(g, exam::equipment_instructions());
    exam::run(g, rules.equipment);
    exam::run(g, rules.start);
    exam::run(g, rules.drill);
    exam::run(g, rules.finish);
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

namespace {

/// A practice item that starts at a course station: the car put at a position object.
struct Station {
    int item;
    const char* line;
    ObjRef GearSwich::*position;
    bool turn;  ///< also the position object's heading
    ObjRef GearSwich::*marker;
};
const char* const kReleaseAndGo = "松开驻车制动器并开始。";
const Station kStations[] = {
    {2, kReleaseAndGo, &GearSwich::Position2, false, &GearSwich::endchro1},
    {3, kReleaseAndGo, &GearSwich::Position3, false, &GearSwich::endchro2},
    {4, kReleaseAndGo, &GearSwich::Position4, true, &GearSwich::endchro3},
    {5, "将速度提高超过20 km/h，然后放慢速度。", &GearSwich::Position5, true, &GearSwich::endchro4},
    {6, kReleaseAndGo, &GearSwich::Position56, true, &GearSwich::endchro45},
    {7, "如果您按下相机按钮，会更容易。", &GearSwich::Position6, true, &GearSwich::endchro5},
};

void put_car_at(GearSwich& g, const ObjRef& position, bool turn) {
    engine::Object* car = g.MainCar.get();
    engine::Object* at = position.get();
    if (!car || !at) return;
    car->set_position(at->position());
    if (turn) car->set_rotation(at->rotation());
}

}  // namespace

void SkillsExaminer::practice_station(const ObjRef& position, bool turn, const ObjRef& marker) {
    put_car_at(g, position, turn);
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
    if (g.Buttoncheck == 1) {  // the start from the start box, after the equipment check
        g.show(g.pols, false);
        g.show(g.endchro, true);
        practice_preparation(S::EquipmentDone);
    }
    for (const Station& s : kStations) {
        if (s.item != g.Buttoncheck) continue;
        g.say(s.line);
        if (s.item == 6) g.randomvar = 1;  // the emergency point of this station is live
        practice_station(g.*s.position, s.turn, g.*s.marker);
    }
    if (g.Buttoncheck == 8) {  // back to the seat, the key left off
        if (g.Position7) put_car_at(g, g.Position7, true);
        g.set_step(S::Seated);
        g.keyswnum = 0;
        Switches{g}.devices_off(true);
        g.show(g.endchro6, true);
    }
}

}  // namespace game
