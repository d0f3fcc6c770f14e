#pragma once
// Rectangle layout, shared by the UI pass (whole canvases) and by elements that are asked
// for their geometry between passes (their own chain of parents only).
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Layout {
  public:
    /// Places `rt` in its parent's rectangle (parent's local units, pivot at the origin):
    /// its rectangle and its object's local x and y.
    static void place(RectTransform& rt, const Rect& parent_rect);
    /// Puts a root canvas over a screen of `screen` pixels; returns its local → screen matrix.
    static Mat4 place_canvas(Canvas& canvas, RectTransform& rt, Vec2 screen);
    /// Lays out the parents of `rt` from its canvas down, then `rt`.
    static void chain(RectTransform& rt);
    /// The object's own translate × rotate × scale.
    static Mat4 local_matrix(const Object& o);
    /// The outermost enabled canvas at or above `o`, or nullptr.
    static Canvas* root_canvas(const Object& o);
    static const RectTransform::Parts& parts(RectTransform& rt) { return rt.parts(); }
    static void set_screen_matrix(RectTransform& rt, const Mat4& m) { rt.screen_matrix_ = m; }
};

}  // namespace engine::ui
