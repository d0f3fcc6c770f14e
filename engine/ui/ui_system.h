#pragma once
// The UI's part of the frame. In the input pass it lays the canvases out and delivers
// pointer events (real touches and mouse, then those queued by scripts); after late update
// it runs the immediate-mode GUI and rebuilds the draw list. Headless runs do the same,
// so hit tests and screen points never depend on having a window.
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class Canvas;
class FocusScope;
class Graphic;
class RectTransform;
class Selectable;
class ImmediateGui;

class UiSystem : public System {
  public:
    UiSystem();
    ~UiSystem() override;

    /// Window size in pixels; set by the shell when the window changes (1280 × 720 before).
    void set_screen_size(Vec2 pixels);
    Vec2 screen_size() const { return screen_; }
    /// Window pixels a press must move before it becomes a drag.
    float drag_threshold = 10;
    /// Runs components' on_gui in the render pass (the immediate-mode GUI).
    bool run_gui = true;
    /// Builds the draw list in every render pass. Headless worlds, where nothing shows the
    /// canvases, turn it off; a draw list asked for is still built on request.
    bool draw_every_frame = true;

    /// Lays every canvas out now (the UI passes do it themselves).
    void layout(World& w);
    /// The topmost element under a screen point (window pixels, origin bottom-left),
    /// after laying out; nullptr when nothing is hit.
    Object* raycast(World& w, Vec2 screen_point);
    /// True when `o` is a UI element, shown, on an active canvas: it could take a pointer.
    /// `root`, when the caller knows it, is the outermost enabled canvas above `o`.
    static bool on_screen(const Object& o, const Canvas* root = nullptr);

    // Pointers driven by code (scripts, tests); delivered in the next input pass, after
    // the real ones, through the same hit tests. Points are screen points.
    void queue_down(int pointer, Vec2 at);
    void queue_move(int pointer, Vec2 to, bool force_drag);
    void queue_up(int pointer, Vec2 at);

    /// The topmost focus scope shown now (the modal panel owning the keys), or nullptr.
    FocusScope* modal_scope(World& w);
    /// A focus scope is shown, or one took this frame's keys (see focus.h).
    bool owns_keys(World& w);
    /// True when a modal panel is shown and `o` is not part of it: a press there goes
    /// nowhere, as keys behind the panel do.
    bool behind_modal(World& w, const Object& o);
    float focus_outline_width = 4;  ///< window pixels around the focused control
    Color focus_outline_color{1, 0.8f, 0.1f, 1};

    /// This frame's draw list, built on the first request of the frame.
    const DrawList& draw_list(World& w);
    /// Builds the draw list again now (runs the immediate-mode GUI again too).
    void rebuild(World& w);

    void input_pass(World& w) override;
    void render_pass(World& w) override;
    void scene_unloading(World& w) override;

  private:
    /// Runs every component's on_gui into the draw list.
    void gui_pass(World& w);
    struct Node {
        Object* object;
        RectTransform* rect;
        Graphic* graphic;  // enabled graphic, or nullptr
        Mat4 to_screen;
        int clip;
        float alpha;
        float pixel_scale;
        bool blocks;
    };
    struct PointerState {
        bool down = false;
        Vec2 press_position{0}, last{0};
        Ref<Object> press_target, click_target, drag_target;
        bool dragging = false;
        bool click_allowed = false;
        bool threshold = true;
    };
    struct Queued {
        enum Kind { Down, Move, Up } kind;
        int pointer;
        Vec2 at;
        bool force_drag;
    };
    void walk(World& w);
    void walk_node(Object& o, const Mat4& parent, const Rect& parent_rect, int clip, float alpha,
                   bool blocks, bool interactable, float pixel_scale);
    void visit(Object& o, RectTransform* rt, const Mat4& m, int clip, float alpha, bool blocks,
               bool interactable, float pixel_scale);
    int hit_index(Vec2 screen_point) const;
    void pointer_down(World& w, int id, Vec2 at);
    void pointer_move(World& w, int id, Vec2 to, bool force_drag);
    void pointer_up(World& w, int id, Vec2 at);
    void read_real_pointers(World& w);
    /// A window pixel (origin top-left) as a screen point (origin bottom-left).
    Vec2 screen_point(Vec2 window_pixel) const {
        return {window_pixel.x, screen_.y - window_pixel.y};
    }
    void build(World& w);
    // Keyboard and controller focus of the modal scope (focus.cpp).
    std::vector<Selectable*> scope_controls(const FocusScope& scope) const;
    Selectable* place_focus(FocusScope& scope, const std::vector<Selectable*>& controls);
    void focus_pass(World& w);
    void draw_focus(World& w);

    Vec2 screen_{1280, 720};
    Vec2 walked_screen_{0};          // screen size of the last walk
    std::vector<Canvas*> canvases_;  // sorted for drawing
    uint64_t canvas_epoch_ = ~uint64_t(0);
    std::vector<Ref<Canvas>> known_canvases_;
    std::vector<Node> nodes_;  // draw order
    std::vector<ClipRect> clips_;
    std::vector<std::pair<Ref<Selectable>, bool>> selectables_;
    std::unordered_map<int, PointerState> pointers_;
    std::deque<Queued> queued_;
    Vec2 last_mouse_{0};
    DrawList list_;
    uint64_t built_frame_ = ~uint64_t(0);
    std::unique_ptr<ImmediateGui> gui_;
    std::vector<Ref<FocusScope>> known_scopes_;
    uint64_t scope_epoch_ = ~uint64_t(0);
    uint64_t keys_taken_frame_ = ~uint64_t(0);
    Vec2 stick_was_{0};  // the left stick's last step direction
};

/// Adds the UI to a world (once) and fills the scenario runner's UI hooks.
UiSystem& install_ui(World& w);
/// The world's UI, or nullptr when not installed.
UiSystem* ui_system(const World& w);

}  // namespace engine::ui
