/*
 * Keeps a list of material slots and, in step with it, a flag per slot telling whether the
 * material is this renderer's private copy. Setting a shared material clears the flag; material()
 * makes the copy on demand and sets it.
 */
#include "engine/render/mesh_renderer.h"

namespace engine::render {

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("sortingOrder", &MeshRenderer::sorting_order);
}

MeshRenderer::MeshRenderer(MeshRef m, MaterialRef material) : mesh(std::move(m)) {
    if (material) set_shared_material(std::move(material));
}

// The flags start false even where the original held a private copy, so material() on the new
// renderer clones again instead of editing the original's.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o),
      mesh(o.mesh),
      sorting_order(o.sorting_order),
      materials_(o.materials_),
      own_(o.materials_.size(), false) {}

MaterialRef MeshRenderer::shared_material(size_t slot) const {
    return slot < materials_.size() ? materials_[slot] : nullptr;
}

void MeshRenderer::set_shared_material(MaterialRef m, size_t slot) {
    if (slot >= materials_.size()) {
        // Skipped slots become null: setting slot 2 of an empty list leaves 0 and 1 empty.
        materials_.resize(slot + 1);
        own_.resize(slot + 1, false);
    }
    materials_[slot] = std::move(m);
    own_[slot] = false;
}

void MeshRenderer::set_shared_materials(std::vector<MaterialRef> m) {
    materials_ = std::move(m);
    own_.assign(materials_.size(), false);
}

MaterialRef MeshRenderer::material(size_t slot) {
    if (slot >= materials_.size() || !own_[slot]) {
        const MaterialRef shared = shared_material(slot);
        auto copy = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        copy->name += " (own)";
        set_shared_material(std::move(copy), slot);
        // Must follow set_shared_material, which clears the flag; otherwise the next call would
        // copy again.
        own_[slot] = true;
    }
    return materials_[slot];
}

}  // namespace engine::render
