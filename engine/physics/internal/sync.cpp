// Between the scene and the simulation: fields and transforms going in before a step, body
// poses coming out after it.
#include <cmath>

#include <fmt/format.h>

#include "engine/physics/internal/scene.h"

namespace engine {
namespace {

std::string shown(Vec3 v) {
    return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

}  // namespace

// Checks each field and writes the last accepted value back over a bad one, so the comparisons
// further down see only sound numbers. Testing for finite values first matters for NaN, which
// would differ from the stored value on every call.
void PhysicsScene::accept_body_fields(BodyRecord& b) {
    RigidBody& c = *b.component;
    Object& o = *b.object;
    if (!(std::isfinite(c.mass) && c.mass > 0)) {
        b.complaints.refuse(world_, o, "mass", fmt::format("{} is not a positive number", c.mass));
        c.mass = b.mass;
    }
    if (!(std::isfinite(c.drag) && c.drag >= 0)) {
        b.complaints.refuse(world_, o, "drag", fmt::format("{} is not >= 0", c.drag));
        c.drag = b.drag;
    }
    if (!(std::isfinite(c.angular_drag) && c.angular_drag >= 0)) {
        b.complaints.refuse(world_, o, "angular_drag",
                            fmt::format("{} is not >= 0", c.angular_drag));
        c.angular_drag = b.angular_drag;
    }
    if (!finite(c.centre_of_mass_offset)) {
        b.complaints.refuse(world_, o, "centre_of_mass_offset",
                            shown(c.centre_of_mass_offset) + " is not finite");
        c.centre_of_mass_offset = b.com_offset;
    }
    if (c.mass != b.mass || c.is_kinematic != b.kinematic ||
        c.centre_of_mass_offset != b.com_offset) {
        b.mass = c.mass;
        b.kinematic = c.is_kinematic;
        b.com_offset = c.centre_of_mass_offset;
        // Only marks the work: refresh rebuilds the shape and the sprung masses later, and
        // `dirty_` keeps it from returning early.
        b.shape_dirty = b.wheels_dirty = dirty_ = true;
    }
    if (c.drag != b.drag || c.angular_drag != b.angular_drag || c.use_gravity != b.gravity) {
        b.drag = c.drag;
        b.angular_drag = c.angular_drag;
        b.gravity = c.use_gravity;
        // Without a Bullet body yet, the values just wait in the record.
        if (b.body) apply_motion(b);
    }
    const int layer = layer_of(o);
    if (layer != b.layer) {
        b.layer = layer;
        if (b.in_world) {
            // Bullet takes group and mask when a body is added, so a new layer needs it taken out
            // and put back.
            remove_from_world(b);
            add_to_world(b);
        }
    }
}

// Returns whether the centre, size or trigger flag changed, and leaves any rebuilding to the
// caller. Meshes have no such fields and give false.
bool PhysicsScene::accept_collider_fields(ColliderRecord& c) {
    if (!c.box) return false;
    BoxCollider& x = *c.box;
    if (!finite(x.center)) {
        c.complaints.refuse(world_, *c.object, "center", shown(x.center) + " is not finite");
        x.center = c.center;
    }
    if (!(finite(x.size) && x.size.x > 0 && x.size.y > 0 && x.size.z > 0)) {
        c.complaints.refuse(world_, *c.object, "size",
                            shown(x.size) + " is not positive and finite on every axis");
        x.size = c.size;
    }
    const bool changed = x.center != c.center || x.size != c.size || x.is_trigger != c.trigger;
    c.center = x.center;
    c.size = x.size;
    c.trigger = x.is_trigger;
    return changed;
}

void PhysicsScene::poll_fields() {
    for (auto& b : bodies_) accept_body_fields(*b);
    for (auto& c : colliders_) {
        // Centre and size are built into the placement, so a change means placing the collider
        // anew under the same owner. One not yet placed just keeps the values for its first
        // attach.
        if (accept_collider_fields(*c) && c->placed) {
            detach(*c);
            attach(*c);
        }
        const int layer = layer_of(*c->object);
        if (layer != c->layer) {
            c->layer = layer;
            // Trigger boxes and the boxes of bodies have no static object here. The trigger search
            // reads the layer from the record.
            if (c->solid) {
                dynamics_->removeCollisionObject(c->solid.get());
                dynamics_->addCollisionObject(c->solid.get(), group_of(layer), layer_rows[layer]);
            }
        }
    }
    for (auto& w : wheels_) w->accept_fields(world_);
}

void PhysicsScene::place_boxes(BodyRecord& b, const Pose& from, const Pose& to) {
    for (ColliderRecord* c : b.colliders) {
        if (!c->leaf) continue;
        c->before = Obb::at(from * c->local, c->half);
        c->now = Obb::at(to * c->local, c->half);
        btDbvtVolume v;
        // The leaf covers the whole path, so another box's query finds this one anywhere along it.
        Merge(volume_of(c->before), volume_of(c->now), v);
        // Bullet leaves the tree alone and returns false while the new volume fits in the old
        // leaf; otherwise it widens the volume by 0.1. A leaf of -0.6 to 0.6 thus absorbs a 0.05
        // shift of a box of half extent 0.5, and that does not count as moved.
        if (body_boxes_.update(c->leaf, v, 0.1f)) ++body_changes_.moved;
    }
}

void PhysicsScene::teleport(BodyRecord& b, const Pose& p) {
    b.object->set_position(p.p);
    b.object->set_rotation(p.q);
    if (!b.body) return;
    // Read back from the object, so that Bullet, `last` and the boxes all start from the pose it
    // really holds.
    const Pose now{b.object->position(), b.object->rotation()};
    // Bullet's transform sits at the centre of mass, not at the object's origin. With `com` (0,
    // -0.5, 0), an unrotated object at y = 2 puts the body at y = 1.5. Velocities are left as they
    // were.
    const btTransform t = to_bt(Pose{now.p + now.q * b.com, now.q});
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    b.body->activate(true);
    if (b.in_world) dynamics_->updateSingleAabb(b.body.get());
    // Taken after the setters above, so this move is not mistaken for an outside one at the next
    // sync.
    b.synced = b.object->pose_version();
    // Start and end are the same pose, so the jump touches no volumes on the way.
    b.last = b.sweep_from = now;
    place_boxes(b, now, now);
}

void PhysicsScene::sync_from_objects() {
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        if (!b.in_world) continue;
        Object& o = *b.object;
        b.sweep_from = b.last;
        // A stamp other than the one last recorded means something outside the simulation moved
        // the object.
        if (o.pose_version() != b.synced) {
            const Pose p{o.position(), o.rotation()};
            if (!finite(p.p) || !finite(p.q)) {
                b.complaints.refuse(world_, o, "pose", "the position or rotation is not finite");
                o.set_position(b.last.p);
                o.set_rotation(b.last.q);
            } else if (b.kinematic) {
                // Moved by its transform: Bullet takes the velocity from the move, and the
                // move sweeps through volumes like any motion.
                b.body->setWorldTransform(to_bt(Pose{p.p + p.q * b.com, p.q}));
                dynamics_->updateSingleAabb(b.body.get());
                place_boxes(b, b.last, p);
            } else {
                teleport(b, p);
            }
            b.synced = o.pose_version();
        }
        // A dynamic body sweeps from where it stands now, after any teleport. A kinematic one
        // keeps `last`, so write_back sweeps its whole move.
        if (!b.kinematic) b.sweep_from = Pose{o.position(), o.rotation()};
        const uint64_t base = o.pose_version();
        // Loops over a copy, because detach and attach take the collider out of this very list and
        // insert it again.
        for (ColliderRecord* c : std::vector<ColliderRecord*>(b.colliders))
            if (c->object->pose_version() - base != c->stamp) {
                detach(*c);
                attach(*c);
            }
        for (WheelRecord* w : b.wheels)
            if (w->object->pose_version() - base != w->stamp) {
                place(*w);
                b.wheels_dirty = dirty_ = true;
            }
    }
    for (auto& c : colliders_)
        if (c->placed && !c->owner && c->object->pose_version() != c->stamp) move_static(*c);
}

void PhysicsScene::write_back() {
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        if (!b.in_world) continue;
        Object& o = *b.object;
        Pose p{o.position(), o.rotation()};
        // Kinematic and sleeping bodies keep the object's own pose. Not calling the setters also
        // leaves their pose stamp alone.
        if (!b.kinematic && b.body->isActive()) {
            p = b.pose();
            const bool sound = finite(p.p) && finite(p.q) &&
                               finite(to_glm(b.body->getLinearVelocity())) &&
                               finite(to_glm(b.body->getAngularVelocity()));
            if (!sound) {
                b.complaints.refuse(world_, o, "simulation", "the body's state became invalid");
                b.body->setLinearVelocity(btVector3(0, 0, 0));
                b.body->setAngularVelocity(btVector3(0, 0, 0));
                // Falls back to the last recorded pose with zero velocity, and gives Bullet the
                // same state so the invalid one is not carried into the next step.
                p = b.last;
                const btTransform t = to_bt(Pose{p.p + p.q * b.com, p.q});
                b.body->setWorldTransform(t);
                b.body->setInterpolationWorldTransform(t);
            }
            o.set_position(p.p);
            o.set_rotation(p.q);
        }
        b.synced = o.pose_version();
        b.last = p;
        // Runs for resting bodies too: their start and end then coincide, which clears the motion
        // left from an earlier step.
        place_boxes(b, b.sweep_from, p);
    }
}

}  // namespace engine
