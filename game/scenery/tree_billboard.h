#pragma once
// A flat tree sprite that turns about the vertical axis to face the player's car (the object
// named "Car", else the one tagged "Car"). Without a car it stays as it stands.
#include "engine/core/world.h"

namespace game {

class TreeBillboard : public engine::Component {
    JIAKAO_COMPONENT(TreeBillboard)
  public:
    engine::Ref<engine::Object> target;

    void on_start() override;
    void update() override;
};

}  // namespace game
