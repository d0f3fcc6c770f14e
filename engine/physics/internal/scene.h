#pragma once
// Inside the physics module only: Bullet's world and the records that tie the components to
// it. Game code never sees this header.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/internal/geometry.h"
#include "engine/physics/internal/touches.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

struct BodyRecord;

inline btVector3 to_bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion to_bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat to_glm(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform to_bt(const Pose& p) {
    return btTransform(to_bt(p.q), to_bt(p.p));
}

inline btDbvtVolume volume_of(const Obb& box) {
    return btDbvtVolume::FromCE(to_bt(box.center), to_bt(box.aabb_half()));
}

template <class T>
void erase_ptr(std::vector<T*>& v, const T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

/// Which kind of record a Bullet object's user index names.
enum class Owner : int { None = 0, Body = 1, Static = 2 };

/// Refuses bad field values with a log line, at most once a second per record and field.
class Complaints {
  public:
    void refuse(World& w, const Object& o, const char* what, const std::string& detail);

  private:
    std::vector<std::pair<const char*, double>> last_;
};

struct ColliderRecord {
    Collider* component = nullptr;
    BoxCollider* box = nullptr;  // exactly one of box and mesh is set
    MeshCollider* mesh = nullptr;
    Object* object = nullptr;
    uint32_t seq = 0;
    BodyRecord* owner = nullptr;  // null: static scenery
    bool placed = false;          // built for its current owner
    bool needs_owner = true;      // owner to be looked up at the next refresh

    // Values in use (the last sound ones).
    Vec3 center{0};
    Vec3 size{1};
    bool trigger = false;
    int layer = 0;
    std::shared_ptr<const TriangleMesh> mesh_data;

    // Placement: the box frame relative to the owner's object (static: in the world).
    Pose local;
    Vec3 half{0.5f};
    Vec3 scale{1};
    uint64_t stamp = 0;  // pose stamp the placement was made from
    Obb now, before;     // at the end and at the start of the step
    btDbvtNode* leaf = nullptr;
    int child = -1;  // index among the owner's solid shapes

    // Bullet side: the shape (boxes and meshes) and, for static solids, the object.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> solid;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::vector<btVector3> baked_vertices;
    std::vector<int> baked_indices;
    Complaints complaints;

    bool solid_box() const { return box && !trigger; }
};

/// A wheel's tuning and inputs, as last accepted.
struct WheelSettings {
    float radius, suspension_distance, spring, damper, target_position, mass;
    float motor_torque, brake_torque, steer_angle, rolling_resistance;
    FrictionCurve forward_friction, sideways_friction;
    bool operator==(const WheelSettings&) const = default;
    static WheelSettings of(const WheelCollider& c);
    static const WheelSettings& defaults();
};

struct WheelRecord {
    WheelCollider* component = nullptr;
    Object* object = nullptr;
    uint32_t seq = 0;
    BodyRecord* owner = nullptr;
    bool needs_owner = true;
    Pose local;  // wheel frame relative to the owner's object
    uint64_t stamp = 0;
    WheelSettings sound;  // fields as last accepted
    WheelSettings ran;    // fields the last step ran with
    Complaints complaints;

    // Simulation state.
    float omega = 0;        // radians per second, positive rolling forward
    float spin = 0;         // degrees, for the wheel mesh
    float sprung_mass = 0;  // kilograms
    float center_drop = 0;  // metres from the wheel object down to the wheel centre
    bool grounded = false;
    bool on_body = false;  // standing on another body
    WheelHit hit;
    Ref<Object> hit_object;

    /// Takes the component's fields that are sound; puts back the others, with a log line.
    void accept_fields(World& w);
};

struct BodyRecord {
    RigidBody* component = nullptr;
    Object* object = nullptr;
    uint32_t seq = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    // Shapes of boxes that left the compound; it may point at them until it is rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired;
    std::vector<ColliderRecord*> colliders;  // owned, in creation order
    std::vector<ColliderRecord*> solids;     // by child index in the compound
    std::vector<WheelRecord*> wheels;        // in creation order
    bool in_world = false;
    bool shape_dirty = true;
    bool wheels_dirty = true;
    Vec3 com{0};  // centre of mass in the object's frame, metres

    // Values in use.
    float mass = 1, drag = 0, angular_drag = 0.05f;
    bool kinematic = false, gravity = true;
    Vec3 com_offset{0};
    int layer = 0;
    Complaints complaints;

    Vec3 inertia{1};  // principal moments about the centre of mass, kg m^2

    uint64_t synced = 0;            // object's pose stamp after the last sync
    Pose last;                      // object's pose after the last step (or teleport)
    Pose sweep_from;                // pose from which this step's motion sweeps volumes
    Vec3 v_before{0}, w_before{0};  // velocities before the step, for contact speeds

    Pose pose() const;  // the object's pose from the simulation
    Vec3 velocity_at(Vec3 world_point) const;
};

/// Adds the touches that two touching colliders make: each collider's object, and the body
/// object of a child collider, touches the other collider's object. `normal` points from
/// `b` towards `a` (collisions only).
void add_pair_touches(const ColliderRecord& a, const ColliderRecord& b, const Collision* contact,
                      std::vector<ObjectTouch>& out);

/// Result of a ray through the scene.
struct RayResult {
    float distance = 0;
    Vec3 point{0}, normal{0};
    ColliderRecord* collider = nullptr;
};

class PhysicsScene {
  public:
    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    World& world() { return world_; }

    // Components come and go (idempotent).
    void add(RigidBody& c);
    void remove(RigidBody& c);
    void add(Collider& c);
    void remove(Collider& c);
    void add(WheelCollider& c);
    void remove(WheelCollider& c);
    void mesh_changed(MeshCollider& c);

    static BodyRecord* record(const RigidBody& c) { return c.rec_.get(); }
    static WheelRecord* record(const WheelCollider& c) { return c.rec_.get(); }
    static Vec3& pending_velocity(RigidBody& c) { return c.pending_velocity_; }
    static Vec3& pending_angular_velocity(RigidBody& c) { return c.pending_angular_velocity_; }

    /// Builds what was added, removed or re-parented since the last call.
    void refresh();
    /// Keeps the box trees shallow: leaves added in a row (as a road's volumes are) would
    /// otherwise make a deep tree.
    void tidy_trees();
    void step(float dt);
    /// The next scene starts with no remembered touches.
    void forget_touches();
    /// Moves a body (and its object) at once.
    void teleport(BodyRecord& b, const Pose& object_pose);

    bool cast_ray(Vec3 origin, Vec3 dir, float max_distance, LayerMask mask, bool triggers,
                  const BodyRecord* ignore, RayResult& out);

    Vec3 gravity{0, -9.81f, 0};
    std::array<LayerMask, kLayerCount> layer_rows;
    void layers_changed();
    void gravity_changed();
    int layer_of(const Object& o);

  private:
    // scene.cpp: records and structure
    void resolve_owner(ColliderRecord& c);
    void resolve_owner(WheelRecord& w);
    BodyRecord* find_owner(Object* o) const;
    void detach(ColliderRecord& c);
    void attach(ColliderRecord& c);
    void reresolve_below(Object* root);
    void add_to_world(BodyRecord& b);
    void remove_from_world(BodyRecord& b);
    void add_static(ColliderRecord& c);
    void remove_static(ColliderRecord& c);
    void place(ColliderRecord& c);
    void place(WheelRecord& w);

    // sync.cpp: fields and transforms in, poses out
    void poll_fields();
    bool accept_collider_fields(ColliderRecord& c);
    void accept_body_fields(BodyRecord& b);
    void sync_from_objects();
    void write_back();
    void place_boxes(BodyRecord& b, const Pose& from, const Pose& to);
    void move_static(ColliderRecord& c);

    // body_shape.cpp
    void rebuild_shape(BodyRecord& b);
    void apply_mass(BodyRecord& b);
    void apply_motion(BodyRecord& b);  // damping and gravity
    void update_sprung_masses(BodyRecord& b);

    // wheels.cpp
    void run_wheels(BodyRecord& b, float h);
    /// True while a body on wheels sleeps and nothing calls for it to wake: its wheels
    /// then rest too. Wakes it when a wheel's fields changed, a motor turns, a wheel stands
    /// on another body or the scenery changed.
    bool wheels_rest(BodyRecord& b, bool scenery_changed);

    // sensors.cpp, contacts.cpp
    void find_trigger_touches(std::vector<ObjectTouch>& out);
    void find_contacts(std::vector<ObjectTouch>& out);

    // events.cpp
    void deliver(const std::vector<Delivery>& list);

    ColliderRecord* collider_of(const btCollisionObject* o, int child) const;
    int group_of(int layer) const;

    World& world_;
    uint32_t next_seq_ = 1;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<WheelRecord>> wheels_;
    std::vector<ColliderRecord*> meshes_;  // static meshes, for ray casts
    bool dirty_ = true;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    btEmptyShape empty_shape_;
    btDbvt static_boxes_;  // static box colliders, solid and trigger
    btDbvt body_boxes_;    // box colliders of bodies, solid and trigger
    struct TreeChanges {
        int added = 0, moved = 0;  // leaves since the last tidy
    } static_changes_, body_changes_;
    btAlignedObjectArray<const btDbvtNode*> ray_stack_;
    TouchTracker trigger_touches_, contact_touches_;
};

}  // namespace engine
