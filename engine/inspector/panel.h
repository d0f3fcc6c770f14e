#pragma once
// The developer inspector's windows: the scene tree, every reflected field of the selected
// object's components (read and write), time scale and frame figures, and the event log.
// Plain Dear ImGui calls into the current ImGui frame, so it also runs without a window.
#include "engine/core/world.h"

namespace engine::inspector {

class Panel {
  public:
    /// Draws into the current ImGui frame.
    void draw(World& w);
    Object* selected() const { return selected_.get(); }
    void select(Object* o) { selected_ = o; }

  private:
    void draw_tree(World& w);
    void draw_node(Object& o);
    void draw_selection(World& w);
    void draw_controls(World& w);
    void draw_log(World& w);

    Ref<Object> selected_;
    char filter_[64] = {};
    bool follow_log_ = true;
};

}  // namespace engine::inspector
