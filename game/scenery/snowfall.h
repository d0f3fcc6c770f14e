#pragma once
// Falling snow round a followed object: the flakes are laid out once in a few stacked
// layers, each `height` metres tall; every frame the layers sink at `fall_speed` and a
// layer that has sunk below the others climbs back on top, so the flakes never run out.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "game/names.h"

namespace game {

class Snowfall : public engine::Component {
    JIAKAO_COMPONENT(Snowfall)
  public:
    ObjRef follow;            ///< the snow stays round it (the player car)
    float fall_speed = 1.5f;  ///< metres a second
    float height = 12;        ///< metres, one layer
    float drift = 0.4f;       ///< metres a second sideways (+X)

    void update() override;

  private:
    float fallen_ = 0;  ///< metres sunk since the start, within one layer
};

}  // namespace game
