#pragma once
// The road-course marker and road-test examiner. For now it only marks the scene as a
// road course and holds the road-test score.
#include "engine/core/world.h"

namespace game {

class GearSwich;

class SceneJuhang : public engine::Component {
    JIAKAO_COMPONENT(SceneJuhang)
  public:
    engine::Ref<GearSwich> imt;
    int score = 100;
    void on_create() override;
};

}  // namespace game
