/*
 * Keeps a value within its range and mirrors it in the anchors of the fill and the handle.
 * Setters, pointer events and values written straight into the field all end in apply, which
 * clamps, stores, places the visuals and then notifies. shown_ is NaN until the first apply; after
 * that, a difference between it and value tells refresh that the field was written from outside.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/core/object.h"

namespace engine::ui {

void Slider::describe(TypeBuilder<Slider>& t) {
    describe_selectable(t);
    t.field("minValue", &Slider::min_value)
        .field("maxValue", &Slider::max_value)
        .field("wholeNumbers", &Slider::whole_numbers)
        .field("value", &Slider::value)
        .field("fillRect", &Slider::fill_rect)
        .field("handleRect", &Slider::handle_rect)
        .op("SetValue", &Slider::set_value);
}

float Slider::clamp(float v) const {
    // The limits may be given in reverse, but std::clamp needs them in order.
    const float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    // NaN would pass through std::clamp unchanged; infinities of either sign also become the lower
    // limit.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return whole_numbers ? std::round(v) : v;
}

float Slider::normalized_value() const {
    const float span = max_value - min_value;
    // Also works for reversed limits: min 10, max 0 and value 2.5 give -7.5 / -10 = 0.75.
    return span == 0 ? 0 : std::clamp((value - min_value) / span, 0.0f, 1.0f);
}

void Slider::apply(float v, bool notify) {
    // Before the first apply the field's own clamped value counts as the old one, so setting that
    // same value fires nothing.
    const float old = std::isnan(shown_) ? clamp(value) : shown_;
    v = clamp(v);
    value = shown_ = v;
    place_visuals();
    // Comes last, so listeners find the value stored and the visuals placed.
    if (notify && v != old) on_value_changed.invoke(v);
}

void Slider::set_value(float v) {
    apply(v, true);
}
void Slider::set_value_without_notify(float v) {
    apply(v, false);
}

void Slider::refresh(bool groups_allow) {
    Selectable::refresh(groups_allow);
    if (std::isnan(shown_))
        apply(value, false);  // first sight: the scene's value is no change
    else if (value != shown_)
        apply(value, true);  // written straight into the field
}

bool Slider::takes(PointerEventKind kind) const {
    return kind == PointerEventKind::Drag || kind == PointerEventKind::BeginDrag ||
           Selectable::takes(kind);
}

void Slider::pressed_by(const PointerEvent& e) {
    follow_pointer(e);
}
void Slider::dragged_by(const PointerEvent& e) {
    follow_pointer(e);
}

void Slider::follow_pointer(const PointerEvent& e) {
    RectTransform* track = nullptr;
    // The handle's parent is preferred as the track, then the fill's, then the slider's own
    // rectangle.
    for (const auto& r : {handle_rect, fill_rect})
        if (r && r->object().parent()) {
            track = r->object().parent()->get<RectTransform>();
            if (track) break;
        }
    if (!track) track = &rect_of(object());
    const auto local = track->screen_to_local(e.position);
    if (!local) return;
    const Rect r = track->rect();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float span = horizontal ? r.width : r.height;
    if (span <= 0) return;
    float t = horizontal ? (local->x - r.x) / span : (local->y - r.y) / span;
    // These directions have their start at the right or top, where the raw fraction is 1.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    set_normalized_value(std::clamp(t, 0.0f, 1.0f));
}

void Slider::place_visuals() {
    const float t = normalized_value();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // Only this axis follows the value; on the other the anchors span 0 to 1. At t = 0.25 the fill
    // covers 0..0.25, or 0.75..1 when reversed.
    const int axis = horizontal ? 0 : 1;
    if (auto* f = fill_rect.get()) {
        Vec2 mn{0}, mx{1};
        if (reversed)
            mn[axis] = 1 - t;
        else
            mx[axis] = t;
        if (f->anchor_min != mn || f->anchor_max != mx) f->set_anchors(mn, mx);
    }
    if (auto* h = handle_rect.get()) {
        Vec2 mn{0}, mx{1};
        mn[axis] = mx[axis] = reversed ? 1 - t : t;
        if (h->anchor_min != mn || h->anchor_max != mx) h->set_anchors(mn, mx);
    }
}

}  // namespace engine::ui
