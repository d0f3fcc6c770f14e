#pragma once
// Shows a mesh on its object with one material per submesh. Materials are shared between
// renderers unless a renderer is asked for its own copy.
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::render {

class MeshRenderer : public Component {
    JIAKAO_COMPONENT(MeshRenderer)
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshRef m, MaterialRef material = nullptr);
    /// A copy shares the original's materials; its own copies are made afresh when asked.
    MeshRenderer(const MeshRenderer& o);

    MeshRef mesh;
    int sorting_order = 0;  ///< among see-through materials, higher draws later

    size_t material_count() const { return materials_.size(); }
    /// The material of `slot` as shared with other renderers; nullptr when the slot is empty.
    MaterialRef shared_material(size_t slot = 0) const;
    /// Puts a shared material into `slot` (growing the list); this renderer's copy of that
    /// slot, if any, is dropped.
    void set_shared_material(MaterialRef m, size_t slot = 0);
    const std::vector<MaterialRef>& shared_materials() const { return materials_; }
    void set_shared_materials(std::vector<MaterialRef> m);
    /// This renderer's own copy of the material of `slot`, made from the shared one the first
    /// time it is asked for (an empty slot gets a new "Standard" material). Later calls give
    /// the same copy; changing it changes only this renderer.
    MaterialRef material(size_t slot = 0);

  private:
    std::vector<MaterialRef> materials_;
    std::vector<bool> own_;  // per slot: materials_[i] is this renderer's copy
};

}  // namespace engine::render
