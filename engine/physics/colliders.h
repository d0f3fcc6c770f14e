#pragma once
// Collision shapes. A collider belongs to the nearest rigid body on its object or above it;
// without one it is static scenery. Colliders find their body when they are enabled.
//
// Trigger volumes are boxes that make no contacts: they notify enter, stay (once per touching
// object per step) and leave, to every component of both objects (and of a touching child
// collider's body). Only bodies set triggers off; two static colliders never do. A static
// mesh takes part in contacts and ray casts, not in trigger notifications.
//
// Layers: the solid boxes of one body make contacts on the body object's layer; for trigger
// notifications and ray casts each collider counts on its own object's layer.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/record_link.h"

namespace engine {

struct ColliderRecord;

class Collider : public Component {
  public:
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

  protected:
    Collider() = default;
    Collider(const Collider&) = default;

  private:
    friend class PhysicsScene;
    RecordLink<ColliderRecord> rec_;
};

/// A box in its object's axes, scaled by the object's scale. Centre and size may change at
/// run time (taken at the next step); a size that is not finite and positive on every axis
/// is refused with a log line and the last sound size is kept.
class BoxCollider : public Collider {
    JIAKAO_COMPONENT(BoxCollider)

  public:
    Vec3 center{0};  ///< metres, object axes
    Vec3 size{1};    ///< metres, full edge lengths
    bool is_trigger = false;
};

/// Triangles for static scenery (roads, kerbs, terrain), in object space.
struct TriangleMesh {
    std::vector<Vec3> vertices;     ///< metres
    std::vector<uint32_t> indices;  ///< three per triangle
};

class MeshCollider : public Collider {
    JIAKAO_COMPONENT(MeshCollider)

  public:
    /// Refused (false, logged) for no triangles, an index out of range, a count that is
    /// not a multiple of three or a vertex that is not finite; the last mesh is kept.
    bool set_mesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    /// Shared by copies; null until a mesh is set.
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }

  private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine
