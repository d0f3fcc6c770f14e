#pragma once
// The physics of one world: rigid bodies, box and mesh colliders, trigger volumes, contacts,
// ray casts and suspended wheels. It steps once per fixed step with exactly that step's
// length (no sub-steps, no interpolation), so a run repeats bit for bit.
//
// One step: bodies moved by game code are carried over from their transforms, wheels apply
// their forces, the world advances, body poses are written back to their objects, then
// trigger enter / stay / leave and collision-start notifications are delivered in a fixed
// order. Queries (ray casts) see the world as of the last step, plus colliders enabled or
// disabled since.
#include <cstdint>
#include <memory>

#include "engine/core/world.h"

namespace engine {

class PhysicsScene;

inline constexpr int kLayerCount = 32;
/// One bit per collision layer (bit i = layer i).
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr LayerMask layer_bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : 0;
}

/// What a ray cast met first.
struct RaycastHit {
    Vec3 point{};              ///< metres, world
    Vec3 normal{};             ///< unit length, world, facing the ray
    float distance = 0;        ///< metres from the ray's origin
    Object* object = nullptr;  ///< the collider's object; do not keep it across frames
};

class PhysicsWorld : public System {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Metres per second squared; (0, -9.81, 0) at first.
    Vec3 gravity() const;
    /// Refused (false, with a log line) unless finite.
    bool set_gravity(Vec3 g);

    /// Every layer collides with every layer at first. A pair that does not collide makes
    /// no contacts and no trigger notifications. Layers outside 0..31 are refused.
    bool set_layers_collide(int a, int b, bool collide);
    bool layers_collide(int a, int b) const;
    /// The layers that `layer` collides with.
    LayerMask collision_mask(int layer) const;

    /// The first collider on a layer in `mask` that the ray meets within `max_distance`
    /// metres. Trigger volumes are seen only when `hit_triggers` is set; a collider that
    /// contains the origin is not seen. False for no hit or bad input (logged).
    bool raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit,
                 LayerMask mask = kAllLayers, bool hit_triggers = false);
    /// A ray cast from `from` to `to`.
    bool linecast(Vec3 from, Vec3 to, RaycastHit& hit, LayerMask mask = kAllLayers,
                  bool hit_triggers = false);

    void fixed_step(World&, float dt) override;
    void scene_unloading(World&) override;

    /// The module's own side; not for game code.
    PhysicsScene& scene() { return *scene_; }

  private:
    std::unique_ptr<PhysicsScene> scene_;
};

/// The world's physics, made on first use.
PhysicsWorld& physics(World& world);
/// Makes the world's physics and fills the scenario hooks `place` (teleports an object and
/// its body, velocities kept) and `set_velocity`.
PhysicsWorld& install_physics(World& world);

}  // namespace engine
