#pragma once
// Scrolling road markings: the texture of the object's renderer slides one texture width a
// second, without end.
#include "engine/core/world.h"

namespace engine::render {
class MeshRenderer;
}

namespace game {

class WayAni : public engine::Component {
    JIAKAO_COMPONENT(WayAni)
  public:
    float mytimerSign = 0;  ///< seconds
    float vPos = 0;         ///< not read
    engine::Ref<engine::render::MeshRenderer> WalkR;

    void on_create() override;
    void update() override;
};

}  // namespace game
