#pragma once
// Removes a spawned effect object (a skid quad, a squeal) after a delay of game time.
#include "engine/core/world.h"

namespace game {

class DestroyTimerScript : public engine::Component {
    JIAKAO_COMPONENT(DestroyTimerScript)
  public:
    float destroyAfter = 4;  ///< seconds
    float timer = 0;         ///< seconds since the object came

    void update() override;
};

}  // namespace game
