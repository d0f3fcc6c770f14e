/*
 * Turns pointer drags and scroll_by calls into positions of the content. BeginDrag records the
 * content's position and the pointer's point in the view, and a Drag is measured from that pair
 * rather than from the previous event, so movement lost to clamping does not add up. Both paths
 * end in move_to, which clamps if asked, writes the position and fires on_value_changed only when
 * it differs from the one before.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/object.h"

namespace engine::ui {

void ScrollView::describe(TypeBuilder<ScrollView>& t) {
    t.field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical);
}

RectTransform& ScrollView::view() {
    return viewport ? *viewport : rect_of(object());
}

bool ScrollView::takes(PointerEventKind kind) const {
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
           kind == PointerEventKind::EndDrag;
}

void ScrollView::on_pointer(PointerEventKind kind, const PointerEvent& e) {
    if (!content) return;
    const auto local = view().screen_to_local(e.position);
    switch (kind) {
        case PointerEventKind::BeginDrag: {
            // From where the press began, so the content moves exactly with the pointer.
            const auto from = view().screen_to_local(e.press_position);
            if (!from) return;
            dragging_ = true;
            start_content_ = content->anchored_position;
            start_pointer_ = *from;
            break;
        }
        case PointerEventKind::Drag: {
            if (!dragging_ || !local) return;
            Vec2 offset = *local - start_pointer_;
            if (!horizontal) offset.x = 0;
            if (!vertical) offset.y = 0;
            move_to(start_content_ + offset);
            break;
        }
        case PointerEventKind::EndDrag:
            dragging_ = false;
            break;
        default:
            break;
    }
}

void ScrollView::scroll_by(Vec2 offset) {
    if (content) move_to(content->anchored_position + offset);
}

// Needs content to be set. The content is really moved to the candidate position, because its
// bounds are measured from its transformed corners; move_to then writes the final position.
Vec2 ScrollView::clamp(Vec2 anchored) {
    RectTransform& c = *content;
    RectTransform& v = view();
    c.set_anchored_position(anchored);
    // The content's bounds seen in the viewport's own units.
    Vec2 lo{1e30f}, hi{-1e30f};
    for (Vec2 p : c.screen_corners())
        if (auto l = v.screen_to_local(p)) {
            lo = glm::min(lo, *l);
            hi = glm::max(hi, *l);
        }
    // No corner could be mapped into the view, so the bounds are still inverted and give nothing
    // to clamp against.
    if (lo.x > hi.x) return anchored;
    const Rect vr = v.rect();
    Vec2 offset{0};
    for (int a = 0; a < 2; ++a) {
        const float vlo = vr.min()[a], vhi = vr.max()[a];
        float clo = lo[a], chi = hi[a];
        const float room = (vhi - vlo) - (chi - clo);
        // The bounds are widened to exactly the view's size. View 0..100, content 50..90, pivot
        // 0.5: room is 60, the bounds become 20..120, the offset is -20 and the content lands on
        // 30..70.
        if (room > 0) {  // smaller than the view: kept inside it, placed by its pivot
            clo -= room * c.pivot[a];
            chi += room * (1 - c.pivot[a]);
        }
        if (clo > vlo)
            offset[a] = vlo - clo;
        else if (chi < vhi)
            offset[a] = vhi - chi;
    }
    return anchored + offset;
}

void ScrollView::move_to(Vec2 anchored) {
    // Read before clamp, which itself moves the content; read later, it would be the trial
    // position.
    const Vec2 before = content->anchored_position;
    const Vec2 to = clamped ? clamp(anchored) : anchored;
    content->set_anchored_position(to);
    if (to != before) on_value_changed.invoke(to);
}

}  // namespace engine::ui
