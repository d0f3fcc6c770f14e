/*
 * Checks what callers pass in and hands the sound part to the PhysicsScene that the system owns,
 * which holds the gravity, the layer table and the bodies. A refused call logs and changes
 * nothing. The simulation advances only through fixed_step, while ray casts refresh the scene
 * first and then read it. install_physics also points two script hooks at the rigid body code, so
 * scripts move bodies by the same path as game code.
 */
#include "engine/physics/physics_world.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/script_hooks.h"
#include "engine/physics/internal/scene.h"

namespace engine {
namespace {

constexpr float kLongestRay = 1e5f;  // metres; an endless ray is cut here

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : scene_(std::make_unique<PhysicsScene>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
    return scene_->gravity;
}

bool PhysicsWorld::set_gravity(Vec3 g) {
    if (!finite(g)) {
        scene_->world().log().error("physics: gravity refused: not finite");
        return false;
    }
    scene_->gravity = g;
    scene_->gravity_changed();
    return true;
}

bool PhysicsWorld::set_layers_collide(int a, int b, bool collide) {
    // layer_bit gives 0 outside 0 to 31, so this test also keeps the row indexing below in range.
    if (!layer_bit(a) || !layer_bit(b)) {
        scene_->world().log().error(
            fmt::format("physics: layers {} and {} refused: layers are 0 to 31", a, b));
        return false;
    }
    // The table stays symmetric, since a query reads a single row: letting 2 and 5 collide sets
    // bit 5 in row 2 and bit 2 in row 5.
    auto& rows = scene_->layer_rows;
    const LayerMask before_a = rows[a], before_b = rows[b];
    if (collide) {
        rows[a] |= layer_bit(b);
        rows[b] |= layer_bit(a);
    } else {
        rows[a] &= ~layer_bit(b);
        rows[b] &= ~layer_bit(a);
    }
    // Setting a pair to the state it already has does not disturb the scene.
    if (rows[a] != before_a || rows[b] != before_b) scene_->layers_changed();
    return true;
}

bool PhysicsWorld::layers_collide(int a, int b) const {
    return layer_bit(a) && layer_bit(b) && (scene_->layer_rows[a] & layer_bit(b));
}

LayerMask PhysicsWorld::collision_mask(int layer) const {
    return layer_bit(layer) ? scene_->layer_rows[layer] : 0;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit,
                           LayerMask mask, bool hit_triggers) {
    if (!finite(origin) || !finite(direction) || std::isnan(max_distance)) {
        scene_->world().log().error(
            "physics: ray cast refused: origin, direction or length is "
            "not a number");
        return false;
    }
    const float length = glm::length(direction);
    // A direction too short to normalise, or a length of zero or less, is a plain miss without a
    // log line. An infinite length gets past both checks and is cut to kLongestRay below.
    if (length < 1e-9f || !(max_distance > 0)) return false;
    scene_->refresh();
    RayResult r;
    if (!scene_->cast_ray(origin, direction / length, std::min(max_distance, kLongestRay), mask,
                          hit_triggers, nullptr, r))
        return false;
    hit = {r.point, r.normal, r.distance, r.collider->object};
    return true;
}

bool PhysicsWorld::linecast(Vec3 from, Vec3 to, RaycastHit& hit, LayerMask mask,
                            bool hit_triggers) {
    // The unnormalised difference is enough as a direction, because raycast divides by its length.
    // Equal end points give length zero and so no hit.
    return raycast(from, to - from, glm::length(to - from), hit, mask, hit_triggers);
}

void PhysicsWorld::fixed_step(World&, float dt) {
    if (dt > 0) scene_->step(dt);
}

void PhysicsWorld::scene_unloading(World&) {
    scene_->forget_touches();
}

PhysicsWorld& physics(World& world) {
    // An existing system is returned first, so repeated calls share one scene.
    if (auto* p = world.system<PhysicsWorld>()) return *p;
    return *world.add_system<PhysicsWorld>(world);
}

PhysicsWorld& install_physics(World& world) {
    PhysicsWorld& p = physics(world);
    ScriptHooks& hooks = script_hooks(world);
    hooks.place = [](Object& o, Vec3 position, Quat rotation) {
        if (!finite(position) || !finite(rotation)) {
            o.world().log().error(fmt::format("place {}: the pose is not finite", o.path()));
            return false;
        }
        // An object with a body must move through it, so that both take the same pose; without
        // one, setting the transform is enough.
        if (auto* body = o.get<RigidBody>()) return body->teleport(position, rotation);
        o.set_position(position);
        o.set_rotation(rotation);
        return true;
    };
    hooks.set_velocity = [](Object& o, Vec3 v) {
        auto* body = o.get<RigidBody>();
        if (!body) {
            o.world().log().error(fmt::format("velocity {}: it has no rigid body", o.path()));
            return false;
        }
        return body->set_velocity(v);
    };
    return p;
}

}  // namespace engine
