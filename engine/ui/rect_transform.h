#pragma once
// A UI element's rectangle, laid out inside its parent's rectangle by anchors.
//
// Units: canvas units (reference pixels of the canvas, 1280 × 720 by default) for the
// rectangle; screen points are window pixels with the origin at the bottom-left and y up,
// which is also what an element's world position reads. The object's local rotation and
// scale turn and size the element about its pivot; the layout owns the object's local x
// and y (set them through `anchored_position`).
#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;
class Selectable;

class RectTransform : public Component {
    JIAKAO_COMPONENT(RectTransform)
  public:
    Vec2 anchor_min{0.5f};      ///< fraction of the parent's rect, (0, 0) bottom-left
    Vec2 anchor_max{0.5f};      ///< fraction of the parent's rect
    Vec2 pivot{0.5f};           ///< fraction of the own rect; rotation and scale centre
    Vec2 anchored_position{0};  ///< canvas units from the anchors' reference point
    Vec2 size_delta{100, 100};  ///< canvas units added to the anchors' span

    // Setters lay the element (and what hangs below it) out at once.
    void set_anchored_position(Vec2 p);
    void set_size_delta(Vec2 s);
    void set_anchors(Vec2 min, Vec2 max);
    void set_pivot(Vec2 p);
    /// Anchors stretched over the whole parent with no margin.
    void stretch();

    /// The own rectangle in local units, pivot at the origin (laid out now).
    Rect rect();
    /// Corners in screen points: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> screen_corners();
    /// Centre of the rectangle in screen points.
    Vec2 screen_center();
    /// The point of the rectangle's plane under a screen point, in local units (pivot at
    /// the origin); empty when the element is seen edge-on.
    std::optional<Vec2> screen_to_local(Vec2 screen_point);
    /// The canvas this element is drawn on (the outermost one above it), or nullptr.
    Canvas* canvas() const;

    // Written by the layout.
    const Rect& laid_out_rect() const { return rect_; }
    const Mat4& screen_matrix() const { return screen_matrix_; }  ///< local → screen points

  private:
    friend class Layout;
    struct Parts {
        size_t component_count = ~size_t(0);
        Ref<Graphic> graphic;
        Ref<CanvasGroup> group;
        Ref<RectMask> mask;
        Ref<Canvas> canvas;
        Ref<Selectable> selectable;
    };
    const Parts& parts();

    Rect rect_{-50, -50, 100, 100};
    Mat4 screen_matrix_{1};
    Parts parts_;
};

/// The element's RectTransform, added when missing.
RectTransform& rect_of(Object& o);

}  // namespace engine::ui
