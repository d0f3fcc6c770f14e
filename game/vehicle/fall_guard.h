#pragma once
// Keeps the player's car in the world. A body that has fallen below the scene or gone far
// beyond its edges is put back on the nearest road point, at rest and turned the way the point
// faces, with a warning in the event log and, where the scene asks for it, a line for the driver.
// The scene sets the bounds and the road points from its plan.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "game/names.h"

namespace game {

class CockpitLink;

class FallGuard : public engine::Component {
    JIAKAO_COMPONENT(FallGuard)
  public:
    Ref<engine::RigidBody> body;
    /// Metres, world axes: the body is lost once its object leaves this box.
    engine::Vec3 bounds_min{-1e4f, -20, -1e4f}, bounds_max{1e4f, 1e4f, 1e4f};
    /// Where a lost body is put back: the nearest of these (across the ground), in its pose.
    std::vector<ObjRef> road_points;
    /// Tells the driver (free practice); none: the event log only.
    Ref<CockpitLink> messages;
    std::string message = "车辆已回到道路上";
    int returns = 0;  ///< times the body has been put back

    bool inside(engine::Vec3 p) const;
    /// The road point nearest to `p` across the ground; null without any.
    engine::Object* nearest_point(engine::Vec3 p) const;
    void fixed_update() override;
};

}  // namespace game
