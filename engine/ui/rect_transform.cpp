/*
 * Computes where UI elements sit, from the outermost enabled canvas down to the element asked
 * about. The setters and geometry queries of RectTransform first run Layout::chain, which
 * refreshes each ancestor's rectangle before its child's, because a child's anchors are fractions
 * of the parent's rectangle. Results land in two places that must agree: the cached local
 * rectangle, with the pivot at its origin, and the object's transform, which the queries use to
 * convert between local units and screen points.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchor_min)
        .field("anchorMax", &RectTransform::anchor_max)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchored_position)
        .field("sizeDelta", &RectTransform::size_delta);
}

RectTransform& rect_of(Object& o) {
    if (auto* r = o.get<RectTransform>()) return *r;
    return *o.add<RectTransform>();
}

void RectTransform::set_anchored_position(Vec2 p) {
    anchored_position = p;
    Layout::chain(*this);
}
void RectTransform::set_size_delta(Vec2 s) {
    size_delta = s;
    Layout::chain(*this);
}
void RectTransform::set_anchors(Vec2 min, Vec2 max) {
    anchor_min = min;
    anchor_max = max;
    Layout::chain(*this);
}
void RectTransform::set_pivot(Vec2 p) {
    pivot = p;
    Layout::chain(*this);
}
// The pivot is kept. Under a parent rectangle of {-640, -360, 1280, 720}, a pivot of (0.5, 0.5)
// gives position (0, 0) and the same rectangle as the parent.
void RectTransform::stretch() {
    anchor_min = Vec2(0);
    anchor_max = Vec2(1);
    anchored_position = Vec2(0);
    size_delta = Vec2(0);
    Layout::chain(*this);
}

Rect RectTransform::rect() {
    Layout::chain(*this);
    return rect_;
}

std::array<Vec2, 4> RectTransform::screen_corners() {
    Layout::chain(*this);
    // The matrix is read after the chain has run, since the layout may have just moved this object
    // or a parent. Rotation is included, so the corners need not form an upright rectangle.
    const Mat4 m = object().local_to_world();
    const Vec2 lo = rect_.min(), hi = rect_.max();
    auto at = [&](float x, float y) { return Vec2(m * Vec4(x, y, 0, 1)); };
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

Vec2 RectTransform::screen_center() {
    Layout::chain(*this);
    return Vec2(object().local_to_world() * Vec4(rect_.center(), 0, 1));
}

std::optional<Vec2> RectTransform::screen_to_local(Vec2 p) {
    Layout::chain(*this);
    const Mat4 inv = object().world_to_local();
    // The screen point becomes a line along screen z, carried into local space as a point `o` and
    // a direction `d` (w = 0, so translation leaves it alone). The answer is where that line meets
    // local z = 0, which also holds for tilted elements.
    const Vec4 o = inv * Vec4(p, 0, 1);
    const Vec4 d = inv * Vec4(0, 0, 1, 0);
    // Seen edge-on, the line runs along the element's plane and the division below would blow up.
    if (std::abs(d.z) < 1e-6f) return std::nullopt;
    const float t = -o.z / d.z;
    return Vec2(o.x + t * d.x, o.y + t * d.y);
}

Canvas* RectTransform::canvas() const {
    return Layout::root_canvas(object());
}

// Caches the component lookups. The count starts at the largest size_t, so the first call fills
// the cache. A handle with an id that no longer resolves marks a destroyed part, which tells it
// apart from a part the object never had.
const RectTransform::Parts& RectTransform::parts() {
    const Object& o = object();
    const size_t n = o.components().size();
    // A part that was destroyed empties its handle; a new one changes the count.
    const bool stale = n != parts_.component_count || (parts_.graphic.id() && !parts_.graphic) ||
                       (parts_.group.id() && !parts_.group) || (parts_.mask.id() && !parts_.mask) ||
                       (parts_.canvas.id() && !parts_.canvas) ||
                       (parts_.selectable.id() && !parts_.selectable);
    if (stale) {
        parts_.component_count = n;
        parts_.graphic = o.get<Graphic>();
        parts_.group = o.get<CanvasGroup>();
        parts_.mask = o.get<RectMask>();
        parts_.canvas = o.get<Canvas>();
        parts_.selectable = o.get<Selectable>();
    }
    return parts_;
}

// Layout.

void Layout::place(RectTransform& rt, const Rect& parent) {
    // Example: parent {-100, -50, 200, 100}, anchors (0, 0) to (1, 0), pivot (0.5, 0), anchored
    // position (0, 10), size delta (-20, 30). The anchors span (-100, -50) to (100, -50), so the
    // size is (180, 30), the position (0, -40) and the rectangle {-90, 0, 180, 30}.
    const Vec2 amin = parent.min() + rt.anchor_min * parent.size();
    const Vec2 amax = parent.min() + rt.anchor_max * parent.size();
    // A negative size delta larger than the span gives size zero, not a flipped rectangle.
    const Vec2 size = glm::max(amax - amin + rt.size_delta, Vec2(0));
    const Vec2 pos = amin + (amax - amin) * rt.pivot + rt.anchored_position;
    rt.rect_ = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
    Object& o = rt.object();
    const Vec3 lp = o.local_position();
    // Local z belongs to the caller and is kept; x and y are written only when they change.
    if (lp.x != pos.x || lp.y != pos.y) o.set_local_position({pos.x, pos.y, lp.z});
}

Mat4 Layout::place_canvas(Canvas& canvas, RectTransform& rt, Vec2 screen) {
    // The floor keeps the division below finite. A 2560 × 1440 screen at scale 2 gives a canvas of
    // 1280 × 720 units.
    const float s = std::max(canvas.scale_for(screen), 1e-4f);
    const Vec2 size = screen / s;
    rt.rect_ = {-size.x / 2, -size.y / 2, size.x, size.y};
    Object& o = canvas.object();
    const Vec3 centre{screen.x / 2, screen.y / 2, 0};
    if (o.parent()) {
        if (o.position() != centre) o.set_position(centre);
        if (o.rotation() != Quat(1, 0, 0, 0)) o.set_rotation(Quat(1, 0, 0, 0));
        // The parent's scale is divided out so the canvas ends up at `s` on screen: with s = 2
        // under a parent scaled by 4, the local scale is 0.5.
        const Vec3 want = Vec3(s) / glm::max(o.parent()->lossy_scale(), Vec3(1e-6f));
        if (o.local_scale() != want) o.set_local_scale(want);
    } else {
        if (o.local_position() != centre) o.set_local_position(centre);
        if (o.local_rotation() != Quat(1, 0, 0, 0)) o.set_local_rotation(Quat(1, 0, 0, 0));
        if (o.local_scale() != Vec3(s)) o.set_local_scale(Vec3(s));
    }
    return glm::scale(glm::translate(Mat4(1), centre), Vec3(s));
}

Mat4 Layout::local_matrix(const Object& o) {
    const glm::mat3 r = glm::mat3_cast(o.local_rotation());
    const Vec3 s = o.local_scale(), t = o.local_position();
    // Scaling the rotation's columns gives the same matrix as multiplying translate, rotate and
    // scale.
    return Mat4(Vec4(r[0] * s.x, 0), Vec4(r[1] * s.y, 0), Vec4(r[2] * s.z, 0), Vec4(t, 1));
}

Canvas* Layout::root_canvas(const Object& o) {
    Canvas* found = nullptr;
    // The climb goes on after a match, so the last canvas found, the outermost, wins; disabled
    // ones are passed over.
    for (const Object* at = &o; at; at = at->parent())
        if (auto* c = at->get<Canvas>(); c && c->enabled()) found = c;
    return found;
}

void Layout::chain(RectTransform& rt) {
    std::vector<Object*> up;
    for (Object* at = &rt.object(); at; at = at->parent()) up.push_back(at);
    // Start at the outermost canvas (or the root when there is none).
    size_t start = up.size() - 1;
    for (size_t i = 0; i < up.size(); ++i)
        if (auto* c = up[i]->get<Canvas>(); c && c->enabled()) start = i;
    Rect parent{};
    // Counts down from `start` to 0, parents before children; testing before the decrement keeps
    // the unsigned index from wrapping inside the loop.
    for (size_t i = start + 1; i-- > 0;) {
        Object* o = up[i];
        auto* r = o->get<RectTransform>();
        if (i == start) {
            auto* c = o->get<Canvas>();
            if (c && c->enabled() && r) {
                place_canvas(*c, *r, ui_screen_size(o->world()));
                parent = r->rect_;
                continue;
            }
        }
        if (r) {
            place(*r, parent);
            parent = r->rect_;
        } else {
            // An object without a RectTransform offers its children an empty rectangle at its
            // origin, so their anchors collapse to that point and their size is the size delta
            // alone.
            parent = Rect{};
        }
    }
}

}  // namespace engine::ui
