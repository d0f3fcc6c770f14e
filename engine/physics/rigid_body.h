#pragma once
// A rigid body. Its shape is made of the solid box colliders on its object and on child
// objects below it (a collider under another body belongs to that body); trigger boxes
// below it move with it. The body's object follows the simulation after every step;
// moving the object from game code moves the body (velocities kept).
//
// Fields are checked at every step: a value that is not finite (or a mass that is not
// positive) is refused with a log line and the field goes back to its last sound value.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/record_link.h"

namespace engine {

struct BodyRecord;

class RigidBody : public Component {
    JIAKAO_COMPONENT(RigidBody)

  public:
    float mass = 1;              ///< kilograms, > 0
    float drag = 0;              ///< per second: linear velocity decays as dv/dt = -drag v
    float angular_drag = 0.05f;  ///< per second, the same for the spin
    bool use_gravity = true;
    bool is_kinematic = false;  ///< moved only by its transform; pushes, is not pushed
    /// Metres in the body's axes, added to the centre of mass computed from its boxes.
    Vec3 centre_of_mass_offset{0};

    /// Metres per second, world axes. A kinematic body reports the motion of its transform
    /// over the last step (zero when it stood still, and from the moment the flag is set
    /// until a step has moved it as kinematic).
    Vec3 velocity() const;
    /// Refused (false, logged) unless finite; ignored by kinematic bodies.
    bool set_velocity(Vec3 v);
    /// Radians per second about world axes.
    Vec3 angular_velocity() const;
    bool set_angular_velocity(Vec3 w);
    /// World position of the centre of mass, metres.
    Vec3 world_centre_of_mass() const;
    /// Metres per second of the body's point at `world_point`.
    Vec3 point_velocity(Vec3 world_point) const;

    /// Newtons through the centre of mass during the next step. Refused unless finite.
    bool add_force(Vec3 force);
    /// Newtons at a world point during the next step.
    bool add_force_at_position(Vec3 force, Vec3 world_point);
    /// Puts the body and its object at a pose at once; velocities are kept.
    bool teleport(Vec3 position, Quat rotation);

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

  private:
    friend class PhysicsScene;
    RecordLink<BodyRecord> rec_;
    Vec3 pending_velocity_{0};  // kept while the body is not in the world
    Vec3 pending_angular_velocity_{0};
};

}  // namespace engine
