/*
 * Passes a component's motion calls on to its Bullet body, which is reached through the
 * component's record. live() may build the body and is used where a call acts on it, while
 * motion() only looks and decides whose velocities count. When there is no Bullet body to ask,
 * velocities come from the pending fields and poses from the object. Input that is not finite is
 * refused before anything changes.
 */
#include "engine/physics/rigid_body.h"

#include <fmt/format.h>

#include "engine/physics/internal/scene.h"

namespace engine {
namespace {

PhysicsScene& scene_of(const Component& c) {
    return physics(c.world()).scene();
}

/// The body's Bullet side, built if it is due; null while the body is not in the world.
btRigidBody* live(const RigidBody& c) {
    BodyRecord* r = PhysicsScene::record(c);
    if (!r) return nullptr;
    // Refreshing may put the body into the world, so in_world is read again afterwards.
    if (!r->in_world) scene_of(c).refresh();
    return r->in_world ? r->body.get() : nullptr;
}

/// The Bullet side whose velocities are the body's: null while the body has none, or while a
/// kinematic flag just set has not been taken by a step (Bullet still holds the last dynamic
/// motion then; a kinematic body that has not moved as such stands still).
const btRigidBody* motion(const RigidBody& c) {
    const BodyRecord* r = PhysicsScene::record(c);
    // Unlike live(), this does not refresh the scene, so reading a velocity does not build a body.
    if (!r || !r->body) return nullptr;
    // Clearing the flag is not held back in the same way: the Bullet velocities are then returned
    // at once.
    if (c.is_kinematic && !(r->kinematic && r->in_world)) return nullptr;
    return r->body.get();
}

// Returns false in every case, so a caller can log and fail in one statement.
bool refuse(const RigidBody& c, const char* what) {
    c.world().log().error(
        fmt::format("physics: {} of {} refused: not finite", what, c.object().path()));
    return false;
}

}  // namespace

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
    t.field("mass", &RigidBody::mass);
    t.field("drag", &RigidBody::drag);
    t.field("angular_drag", &RigidBody::angular_drag);
    t.field("use_gravity", &RigidBody::use_gravity);
    t.field("is_kinematic", &RigidBody::is_kinematic);
    t.field("centre_of_mass_offset", &RigidBody::centre_of_mass_offset);
}

void RigidBody::on_enable() {
    scene_of(*this).add(*this);
}
void RigidBody::on_disable() {
    scene_of(*this).remove(*this);
}
void RigidBody::on_destroy() {
    scene_of(*this).remove(*this);
}

Vec3 RigidBody::velocity() const {
    if (const btRigidBody* b = motion(*this)) return to_glm(b->getLinearVelocity());
    return is_kinematic ? Vec3(0) : pending_velocity_;
}

bool RigidBody::set_velocity(Vec3 v) {
    if (!finite(v)) return refuse(*this, "velocity");
    if (is_kinematic) return false;
    // Stored before the body is looked up, so velocity() can return it while there is no Bullet
    // body.
    pending_velocity_ = v;
    if (btRigidBody* b = live(*this)) {
        b->setLinearVelocity(to_bt(v));
        // Bullet does not move a sleeping body, so a new velocity would have no effect without
        // waking it.
        b->activate(true);
    }
    return true;
}

Vec3 RigidBody::angular_velocity() const {
    if (const btRigidBody* b = motion(*this)) return to_glm(b->getAngularVelocity());
    return is_kinematic ? Vec3(0) : pending_angular_velocity_;
}

bool RigidBody::set_angular_velocity(Vec3 w) {
    if (!finite(w)) return refuse(*this, "angular velocity");
    if (is_kinematic) return false;
    pending_angular_velocity_ = w;
    if (btRigidBody* b = live(*this)) {
        b->setAngularVelocity(to_bt(w));
        b->activate(true);
    }
    return true;
}

Vec3 RigidBody::world_centre_of_mass() const {
    if (btRigidBody* b = live(*this)) return to_glm(b->getCenterOfMassPosition());
    return object().position() + object().rotation() * centre_of_mass_offset;
}

Vec3 RigidBody::point_velocity(Vec3 p) const {
    // live() has to run first: it may build the body that motion() then finds.
    if (live(*this) && motion(*this)) return PhysicsScene::record(*this)->velocity_at(p);
    // Spin adds w x r: at 2 radians per second about y, a point 3 metres along x from the centre
    // gains -6 metres per second along z.
    return velocity() + glm::cross(angular_velocity(), p - world_centre_of_mass());
}

bool RigidBody::add_force(Vec3 f) {
    if (!finite(f)) return refuse(*this, "force");
    // A force is not kept for later as a velocity is: without a body in the world the call returns
    // false and the force is dropped.
    btRigidBody* b = live(*this);
    if (!b || is_kinematic) return false;
    b->applyCentralForce(to_bt(f));
    b->activate(true);
    return true;
}

bool RigidBody::add_force_at_position(Vec3 f, Vec3 p) {
    if (!finite(f) || !finite(p)) return refuse(*this, "force");
    btRigidBody* b = live(*this);
    if (!b || is_kinematic) return false;
    // Bullet takes the point relative to the centre of mass. 10 newtons along y, 2 metres along x
    // from it, give a torque of 20 about z.
    b->applyForce(to_bt(f), to_bt(p) - b->getCenterOfMassPosition());
    b->activate(true);
    return true;
}

bool RigidBody::teleport(Vec3 position, Quat rotation) {
    if (!finite(position) || !finite(rotation)) return refuse(*this, "pose");
    // Finite does not mean unit length, and a pose needs a unit quaternion to be a pure rotation.
    rotation = glm::normalize(rotation);
    if (live(*this)) {
        scene_of(*this).teleport(*PhysicsScene::record(*this), Pose{position, rotation});
    } else {
        object().set_position(position);
        object().set_rotation(rotation);
    }
    return true;
}

}  // namespace engine
