/*
 * Colliders enter and leave the physics scene of their world as they are enabled, disabled or
 * destroyed. A mesh is checked as a whole before it replaces the last one.
 */
#include "engine/physics/colliders.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/physics/internal/scene.h"

namespace engine {

void Collider::on_enable() {
    physics(world()).scene().add(*this);
}
void Collider::on_disable() {
    physics(world()).scene().remove(*this);
}
void Collider::on_destroy() {
    // Destroying after a disable is harmless: remove returns at once when the collider has no
    // record left.
    physics(world()).scene().remove(*this);
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.field("center", &BoxCollider::center);
    t.field("size", &BoxCollider::size);
    t.field("is_trigger", &BoxCollider::is_trigger);
}

void MeshCollider::describe(TypeBuilder<MeshCollider>&) {}

bool MeshCollider::set_mesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    const char* problem = nullptr;
    if (indices.empty() || indices.size() % 3 != 0)
        problem = "the index count is not a positive multiple of three";
    // With no vertices even index 0 is out of range, so an empty vertex list is refused here.
    for (uint32_t i : indices)
        if (i >= vertices.size()) problem = "an index is out of range";
    for (Vec3 v : vertices)
        if (!finite(v)) problem = "a vertex is not finite";
    if (problem) {
        world().log().error(
            fmt::format("physics: mesh of {} refused: {}", object().path(), problem));
        return false;
    }
    mesh_ =
        std::make_shared<const TriangleMesh>(TriangleMesh{std::move(vertices), std::move(indices)});
    // Without a record this does nothing; a mesh set before enabling is picked up when the scene
    // adds the collider.
    physics(world()).scene().mesh_changed(*this);
    return true;
}

}  // namespace engine
