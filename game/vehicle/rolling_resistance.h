#pragma once
// What slows a rolling car besides its brakes: tyre rolling resistance, drive-line losses
// that grow with speed, and air drag. Applied to the body each physics step while a wheel
// touches the ground.
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"

namespace game {

class RollingResistance : public engine::Component {
    JIAKAO_COMPONENT(RollingResistance)
  public:
    engine::Ref<engine::RigidBody> body;
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    float rolling = 50;  ///< newtons at walking pace and above
    float linear = 45;   ///< newtons per metre per second
    float air = 0.4f;    ///< newtons per (metre per second) squared

    /// Newtons against the motion at `speed` metres per second.
    float force_at(float speed) const;
    void fixed_update() override;
};

}  // namespace game
