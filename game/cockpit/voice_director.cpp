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
    switch (step) {
        case 112:
            voice = &GearSwich::engin10sec;
            break;
        case 3:
            voice = g->manual_car() ? &GearSwich::geartest1jong : &GearSwich::geartest;
            break;
        case 8:
            voice = &GearSwich::junjolight;
            break;
        case 10:
            voice = &GearSwich::sanglight;
            break;
        case 11:
            voice = &GearSwich::halight;
            break;
        case 13:
        case 17:
        case 21:
        case 26:
            voice = &GearSwich::ddingdong;
            spoken = false;
            break;
        case 14:
            voice = g->randomvar == 0 ? &GearSwich::arrowlightleft : &GearSwich::arrowlight;
            break;
        case 15:
        case 19:
            voice = &GearSwich::bbic;
            spoken = false;
            break;
        case 16:
            voice = &GearSwich::arrowlightoff;
            break;
        case 18:
            voice = &GearSwich::wiperson;
            break;
        case 20:
            voice = &GearSwich::wipersoff;
            break;
        case 22:
            voice = &GearSwich::start1;
            break;
        case 23:
            voice = &GearSwich::start2;
            break;
        case 25:
            voice = &GearSwich::dolbal;
            break;
        case 27:
            voice = &GearSwich::dolbalend;
            break;
        default:
            return;
    }
    auto* source = (g->*voice).get();
    if (!source) return;
    source->play();
    if (spoken)
        if (auto* skip = g->AudioSkip.get()) skip->set_active(true);
}

}  // namespace game
