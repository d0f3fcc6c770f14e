#pragma once
// The finish: the box whose reaching unlocks the first free-driving map, and the line at
// which the car must stand signalling right before the verdict.
#include "game/cockpit/gear_swich.h"
#include "game/course/body_touches.h"

namespace game {

/// The finish line: the right signal alone must be on; the verdict follows 2 s later.
class EndCol2 : public engine::Component {
    JIAKAO_COMPONENT(EndCol2)
  public:
    Ref<GearSwich> imt3;

    /// The verdict.
    void EndChk();
    void on_trigger_enter(engine::Object& other) override;

  private:
    course::BodyTouches touches_;
};

/// The finish box: marks the car as having reached it.
class endboxcollider : public engine::Component {
    JIAKAO_COMPONENT(endboxcollider)
  public:
    Ref<GearSwich> imt3;  ///< the scene's cockpit controller unless set

    void on_create() override;
    void on_trigger_enter(engine::Object& other) override;
};

}  // namespace game
