#pragma once
// Kerb stones along the course: a wheel that touches one disqualifies the driver.
#include "game/cockpit/gear_swich.h"

namespace game {

class StonTuchiColl : public engine::Component {
    JIAKAO_COMPONENT(StonTuchiColl)
  public:
    Ref<GearSwich> imt3;

    /// Penalty 21, 0.1 s after each wheel touch.
    void seclate();
    void on_trigger_enter(engine::Object& other) override;
};

}  // namespace game
