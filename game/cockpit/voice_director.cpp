/*
 * Maps a step of the skills test to one of the cockpit's voice sources and plays it. `step_began`
 * chooses the source as a member pointer, so the lookup, the null check and the play are written
 * once after the switch. For spoken instructions it also shows the skip control.
 */
#include "game/cockpit/voice_director.h"

#include "game/cockpit/gear_swich.h"

namespace game {

void VoiceDirector::describe(engine::TypeBuilder<VoiceDirector>& t) {
    t.field("cockpit", &VoiceDirector::cockpit).op("step_began", &VoiceDirector::step_began);
}

void VoiceDirector::step_began(int step) {
    auto* g = cockpit.get();
    if (!g) return;
    // The voice each step waits for (the seat belt's and the starter's are started by
    // their switches).
    SoundRef GearSwich::*voice = nullptr;
    bool spoken = true;  // a spoken instruction may be skipped; chimes and beeps not
    using S = ExamStep;
    switch (static_cast<ExamStep>(step)) {
        case S::StartEngineAgain:
            voice = &GearSwich::engin10sec;
            break;
        case S::GearVoice:
            // The gear-check instruction differs between a manual and an automatic car.
            voice = g->manual_car() ? &GearSwich::geartest1jong : &GearSwich::geartest;
            break;
        case S::HeadlightVoice:
            voice = &GearSwich::junjolight;
            break;
        case S::HighBeamOn:
            voice = &GearSwich::sanglight;
            break;
        case S::LowBeamOn:
            voice = &GearSwich::halight;
            break;
        // These four steps share one chime, which is no instruction and so offers no skip.
        case S::SignalChime:
        case S::WiperChime:
        case S::EquipmentDone:
        case S::EmergencyDone:
            voice = &GearSwich::ddingdong;
            spoken = false;
            break;
        case S::SignalOn:
            // `randomvar` must be drawn before the step begins, as it picks the instruction here:
            // 0 plays `arrowlightleft`, any other value `arrowlight`.
            voice = g->randomvar == 0 ? &GearSwich::arrowlightleft : &GearSwich::arrowlight;
            break;
        case S::SignalDone:
        case S::WipersOnDone:
            voice = &GearSwich::bbic;
            spoken = false;
            break;
        case S::SignalOff:
            voice = &GearSwich::arrowlightoff;
            break;
        case S::WipersOn:
            voice = &GearSwich::wiperson;
            break;
        case S::WipersOff:
            voice = &GearSwich::wipersoff;
            break;
        case S::StartVoice:
            voice = &GearSwich::start1;
            break;
        case S::PullAway:
            voice = &GearSwich::start2;
            break;
        case S::EmergencyBrake:
            voice = &GearSwich::dolbal;
            break;
        case S::HazardOffAndGo:
            voice = &GearSwich::dolbalend;
            break;
        default:
            // Steps not listed start no voice and leave `AudioSkip` as it was.
            return;
    }
    auto* source = (g->*voice).get();
    // Without a source nothing will sound, so the skip control is not shown either.
    if (!source) return;
    source->play();
    if (spoken)
        if (auto* skip = g->AudioSkip.get()) skip->set_active(true);
}

}  // namespace game
