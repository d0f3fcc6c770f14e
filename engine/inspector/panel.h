#pragma once
// The developer inspector's windows: the scene tree, every reflected field of the selected
// object's components (read and write), time scale and frame figures, and the event log.
// Plain Dear ImGui calls into the current ImGui frame, so it also runs without a window.
#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/inspector/frame_rate.h"

namespace engine::inspector {

/// A developer view that a layer above the engine offers in the panel: a button `label` that
/// calls `run` on the world shown.
struct PanelTool {
    std::string label;
    std::function<void(World&)> run;
};
/// Adds a tool to every panel, or replaces the one of the same label.
void add_panel_tool(PanelTool tool);
const std::vector<PanelTool>& panel_tools();

class Panel {
  public:
    /// Draws into the current ImGui frame.
    void draw(World& w);
    Object* selected() const { return selected_.get(); }
    void select(Object* o) { selected_ = o; }
    /// Called when the inspector opens: the frame rate is counted afresh from here.
    void opened() { frame_rate_.reset(); }
    /// Frames a second as shown, over the frames drawn since the inspector opened.
    double frame_rate() const { return frame_rate_.rate(); }

  private:
    void draw_tree(World& w);
    void draw_node(Object& o);
    void draw_selection(World& w);
    void draw_controls(World& w);
    void draw_log(World& w);

    Ref<Object> selected_;
    char filter_[64] = {};
    bool follow_log_ = true;
    FrameRate frame_rate_;
};

}  // namespace engine::inspector
