#pragma once
// The start box and the two checks down the lane after it: the car must leave the box with
// the left signal on, is told to switch it off at the next volume, and is fined at the one
// after if it is still on. The cockpit's `z` counts the steps (0 to 3).
#include "game/cockpit/gear_swich.h"
#include "game/course/body_touches.h"

namespace game {

class StartColGinung : public engine::Component {
    JIAKAO_COMPONENT(StartColGinung)
  public:
    Ref<GearSwich> imt3;

    /// The car has left the start box: was the left signal on?
    void StartLightChk();
    /// The car has entered a check volume: ask for the signal off, then judge it.
    void StartLightChk2();

    void update() override;
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;

  private:
    course::BodyTouches touches_;
};

}  // namespace game
