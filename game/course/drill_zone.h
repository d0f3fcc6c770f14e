#pragma once
// An emergency-drill zone. The cockpit draws 0 or 1 at the scene start; the zone whose
// `DolBalChk` matches starts the emergency-stop drill when a body reaches it.
#include "game/cockpit/gear_swich.h"

namespace game {

class DolBalColl : public engine::Component {
    JIAKAO_COMPONENT(DolBalColl)
  public:
    Ref<GearSwich> imt3;
    int DolBalChk = 0;  ///< the draw (0 or 1) this zone answers

    void on_trigger_enter(engine::Object& other) override;
};

}  // namespace game
