// A body's shape and mass: its solid boxes become one compound, its mass spreads over them by
// volume, and its wheels share its weight.
#include <algorithm>
#include <cmath>

#include "engine/physics/internal/scene.h"

namespace engine {
namespace {

// Slower than this for 2 s, a body sleeps: a body on wheels only when it all but stands.
constexpr float kLooseSpeed = 0.8f, kLooseTurn = 1.0f;  // m/s, rad/s (Bullet's own)
constexpr float kRestSpeed = 0.01f, kRestTurn = 0.01f;  // m/s, rad/s

}  // namespace

void PhysicsScene::rebuild_shape(BodyRecord& b) {
    b.shape_dirty = false;
    remove_from_world(b);
    b.solids.clear();
    for (ColliderRecord* c : b.colliders) {
        c->child = -1;
        if (c->solid_box()) {
            c->child = static_cast<int>(b.solids.size());
            b.solids.push_back(c);
        }
    }

    // Centre and inertia of boxes of even density.
    float total = 0;
    Vec3 centre(0);
    for (ColliderRecord* c : b.solids) {
        const float v = std::max(8 * c->half.x * c->half.y * c->half.z, 1e-9f);
        total += v;
        centre += v * c->local.p;
    }
    if (total > 0) centre /= total;
    glm::mat3 inertia(0);
    for (ColliderRecord* c : b.solids) {
        const Vec3 h = c->half;
        const float m = b.mass * std::max(8 * h.x * h.y * h.z, 1e-9f) / total;
        const glm::mat3 own(Vec3(m / 3 * (h.y * h.y + h.z * h.z), 0, 0),
                            Vec3(0, m / 3 * (h.x * h.x + h.z * h.z), 0),
                            Vec3(0, 0, m / 3 * (h.x * h.x + h.y * h.y)));
        const glm::mat3 r = glm::mat3_cast(c->local.q);
        const Vec3 d = c->local.p - centre;
        inertia += r * own * glm::transpose(r) +
                   m * (glm::dot(d, d) * glm::mat3(1) - glm::outerProduct(d, d));
    }
    b.inertia = b.solids.empty() ? Vec3(0.1f * b.mass)
                                 : glm::max(Vec3(inertia[0][0], inertia[1][1], inertia[2][2]),
                                            Vec3(1e-4f * b.mass));
    b.com = centre + b.com_offset;

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (ColliderRecord* c : b.solids) {
        auto box = std::make_unique<btBoxShape>(to_bt(c->half));
        box->setMargin(std::min(0.04f, 0.25f * std::min({c->half.x, c->half.y, c->half.z})));
        if (c->shape) b.retired.push_back(std::move(c->shape));
        c->shape = std::move(box);
        compound->addChildShape(to_bt(Pose{c->local.p - b.com, c->local.q}), c->shape.get());
    }
    btCollisionShape* shape =
        b.solids.empty() ? static_cast<btCollisionShape*>(&empty_shape_) : compound.get();
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shape, to_bt(b.inertia));
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(static_cast<int>(Owner::Body));
        b.body->setLinearVelocity(to_bt(pending_velocity(*b.component)));
        b.body->setAngularVelocity(to_bt(pending_angular_velocity(*b.component)));
    } else {
        b.body->setCollisionShape(shape);
    }
    b.compound = std::move(compound);
    b.retired.clear();
    apply_mass(b);

    const Pose op{b.object->position(), b.object->rotation()};
    b.body->setCenterOfMassTransform(to_bt(Pose{op.p + op.q * b.com, op.q}));
    b.synced = b.object->pose_version();
    b.last = b.sweep_from = op;
    add_to_world(b);
    place_boxes(b, op, op);
    b.wheels_dirty = true;
}

void PhysicsScene::apply_mass(BodyRecord& b) {
    btRigidBody& r = *b.body;
    if (b.kinematic) {
        r.setMassProps(0, btVector3(0, 0, 0));
        r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
        r.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        r.setMassProps(b.mass, to_bt(b.inertia));
        r.setCollisionFlags(r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // A body on wheels sleeps only when it all but stands still (its wheels hold it)
        // and wakes as soon as a pedal or the steering moves (wheels_rest).
        r.forceActivationState(ACTIVE_TAG);
        r.setDeactivationTime(0);
        if (b.wheels.empty())
            r.setSleepingThresholds(kLooseSpeed, kLooseTurn);
        else
            r.setSleepingThresholds(kRestSpeed, kRestTurn);
    }
    r.updateInertiaTensor();
    apply_motion(b);
}

void PhysicsScene::apply_motion(BodyRecord& b) {
    btRigidBody& r = *b.body;
    r.setDamping(1 - std::exp(-b.drag), 1 - std::exp(-b.angular_drag));
    r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(b.gravity && !b.kinematic ? to_bt(gravity) : btVector3(0, 0, 0));
}

void PhysicsScene::gravity_changed() {
    dynamics_->setGravity(to_bt(gravity));
    for (auto& b : bodies_)
        if (b->body) apply_motion(*b);
}

void PhysicsScene::update_sprung_masses(BodyRecord& b) {
    // The weight each wheel carries at rest: the smallest loads that hold the body level,
    // i.e. that add up to its mass and have no moment about its centre of mass.
    b.wheels_dirty = false;
    const size_t n = b.wheels.size();
    if (n == 0) return;
    glm::dmat3 s(0);
    for (WheelRecord* w : b.wheels) {
        const glm::dvec3 a(1, w->local.p.x - b.com.x, w->local.p.z - b.com.z);
        s += glm::outerProduct(a, a);
    }
    const double ridge = 1e-6 * (s[0][0] + s[1][1] + s[2][2]);
    for (int i = 0; i < 3; ++i) s[i][i] += ridge;
    const glm::dvec3 lambda = glm::inverse(s) * glm::dvec3(b.mass, 0, 0);
    double sum = 0;
    std::vector<double> load(n);
    for (size_t i = 0; i < n; ++i) {
        const WheelRecord* w = b.wheels[i];
        const glm::dvec3 a(1, w->local.p.x - b.com.x, w->local.p.z - b.com.z);
        load[i] = std::max(0.0, glm::dot(lambda, a));
        sum += load[i];
    }
    for (size_t i = 0; i < n; ++i)
        b.wheels[i]->sprung_mass =
            static_cast<float>(sum > 0 ? load[i] * b.mass / sum : static_cast<double>(b.mass) / n);
}

}  // namespace engine
