#pragma once
// Starts the examiner's voice for each step of the skills test the moment the step
// begins, inside the rules' own frame, so the rule that waits for the voice already hears
// it and a player who waits for each hint is never penalised for acting early.
#include "engine/core/world.h"

namespace game {

class GearSwich;

class VoiceDirector : public engine::Component {
    JIAKAO_COMPONENT(VoiceDirector)
  public:
    engine::Ref<GearSwich> cockpit;
    /// Called by the examiner whenever its step (an `ExamStep`'s value) changes.
    void step_began(int step);
};

}  // namespace game
