#pragma once
// The chase view of the motorbike: behind and above the bike, following its heading with a
// little lag and looking at the rider. It never leans with the bike.
#include "game/names.h"

namespace game {

class MotorbikeCamera : public engine::Component {
    JIAKAO_COMPONENT(MotorbikeCamera)
  public:
    ObjRef target;             ///< the bike
    float distance = 4.5f;     ///< metres behind
    float height = 1.9f;       ///< metres above the ground under the bike
    float look_height = 1.0f;  ///< metres above the bike's origin it looks at
    float follow_rate = 5;     ///< per second: how fast it closes on its place

    void late_update() override;

  private:
    bool placed_ = false;
};

}  // namespace game
