// Delivers pointer presses, drags and releases to UI objects: the topmost element under
// the pointer, then up its parents to the first object whose components take the event.
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

// Only live components that are active and enabled count, so switching off a control lets its
// events pass to a parent that takes them.
bool takes(const Object& o, PointerEventKind kind) {
    for (const auto& c : o.components())
        if (c->id() && c->active_and_enabled())
            if (auto* h = dynamic_cast<const PointerHandler*>(c.get()); h && h->takes(kind))
                return true;
    return false;
}

// The climb starts at `from` itself, so a label inside a button resolves to the button when
// nothing nearer takes the kind. A null `from` skips the loop and gives nullptr.
Object* handler_for(Object* from, PointerEventKind kind) {
    for (Object* o = from; o; o = o->parent())
        if (!o->destroyed() && takes(*o, kind)) return o;
    return nullptr;
}

// One component that takes Drag and declines the threshold settles it for the whole object;
// components that do not take Drag have no say.
bool drag_uses_threshold(const Object& o) {
    for (const auto& c : o.components())
        if (auto* h = dynamic_cast<const PointerHandler*>(c.get());
            h && h->takes(PointerEventKind::Drag) && !h->uses_drag_threshold())
            return false;
    return true;
}

void send(World& w, Object* o, PointerEventKind kind, const PointerEvent& e) {
    // A target is remembered from the press until the release and can be destroyed or hidden in
    // between, so its state is checked at each delivery.
    if (!o || o->destroyed() || !o->active_in_hierarchy()) return;
    // The takers are gathered before any of them runs, because a handler may add or destroy
    // components and so change the list being walked.
    std::vector<Component*> handlers;
    for (const auto& c : o->components())
        if (c->id() && c->active_and_enabled())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->takes(kind))
                handlers.push_back(c.get());
    for (Component* c : handlers) {
        if (!c->id()) continue;  // destroyed by an earlier handler
        w.guard(*c, "pointer event",
                [&] { dynamic_cast<PointerHandler*>(c)->on_pointer(kind, e); });
    }
}

}  // namespace

void UiSystem::pointer_down(World& w, int id, Vec2 at) {
    // A second press with an id that is still down first releases the old press at its last
    // position, so the earlier target gets its Up before the state is overwritten.
    if (auto old = pointers_.find(id); old != pointers_.end() && old->second.down)
        pointer_up(w, id, old->second.last);
    PointerState& s = pointers_[id];
    walk(w);
    const int i = hit_index(at);
    Object* hit = i < 0 ? nullptr : nodes_[i].object;
    if (hit && behind_modal(w, *hit)) hit = nullptr;
    PointerEvent e{id, at, {0, 0}, at, hit};
    Object* press = handler_for(hit, PointerEventKind::Down);
    Object* click = handler_for(hit, PointerEventKind::Click);
    Object* drag = handler_for(hit, PointerEventKind::Drag);
    s = PointerState{};
    s.down = true;
    s.press_position = s.last = at;
    // An object that takes only clicks stands in as the press target, so that a drag starting on
    // another object, such as a scrolling parent, can still cancel its click.
    s.press_target = press ? press : click;
    s.click_target = click;
    s.drag_target = drag;
    s.click_allowed = click != nullptr;
    s.threshold = !drag || drag_uses_threshold(*drag);
    send(w, press, PointerEventKind::Down, e);
}

void UiSystem::pointer_move(World& w, int id, Vec2 to, bool force_drag) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.down) return;
    PointerState& s = it->second;
    PointerEvent e{id, to, to - s.last, s.press_position, nullptr};
    s.last = to;
    Object* drag = s.drag_target.get();
    if (drag && !s.dragging) {
        // The distance is measured from the press, not from the last move. With a threshold of 10,
        // three steps of 4 in one direction give 4, 8 and 12, so the drag starts at the third, and
        // its delta is 4, not 12.
        const float moved = glm::length(to - s.press_position);
        if (force_drag || !s.threshold || moved >= drag_threshold) {
            s.dragging = true;
            send(w, drag, PointerEventKind::BeginDrag, e);
            // A drag taken by another object than the pressed one ends the press.
            if (Object* press = s.press_target.get(); press && press != drag) {
                send(w, press, PointerEventKind::Up, e);
                s.press_target = nullptr;
                s.click_allowed = false;
            }
        }
    }
    // A resting pointer sends no Drag, but a forced move does even when its delta is zero.
    if (s.dragging && (force_drag || e.delta != Vec2(0)))
        send(w, s.drag_target.get(), PointerEventKind::Drag, e);
}

void UiSystem::pointer_up(World& w, int id, Vec2 at) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.down) return;
    // A release away from the last known position is first played as a move, which may itself
    // start a drag; that drag then ends below.
    if (at != it->second.last) pointer_move(w, id, at, false);
    // The state is copied and its entry erased before the final events go out, so their handlers
    // already find this pointer up.
    PointerState s = it->second;
    pointers_.erase(it);
    walk(w);
    const int i = hit_index(at);
    Object* hit = i < 0 ? nullptr : nodes_[i].object;
    PointerEvent e{id, at, {0, 0}, s.press_position, hit};
    send(w, s.press_target.get(), PointerEventKind::Up, e);
    Object* click = s.click_target.get();
    // The release counts as a click when it resolves to the same handler as the press, so going
    // down on a button's label and up on its background still clicks.
    if (s.click_allowed && click && handler_for(hit, PointerEventKind::Click) == click)
        send(w, click, PointerEventKind::Click, e);
    if (s.dragging) send(w, s.drag_target.get(), PointerEventKind::EndDrag, e);
}

void UiSystem::read_real_pointers(World& w) {
    const Input& in = w.input();
    const Vec2 mouse = screen_point(in.mouse_position());
    // Press, move and release are handled in this order so that a button pressed and released
    // within one frame still makes a full click.
    if (in.mouse_pressed(0)) pointer_down(w, kMousePointer, mouse);
    if (in.mouse_button(0) && mouse != last_mouse_) pointer_move(w, kMousePointer, mouse, false);
    if (in.mouse_released(0)) pointer_up(w, kMousePointer, mouse);
    last_mouse_ = mouse;
    for (const Touch& t : in.touches()) {
        const Vec2 p = screen_point(t.position);
        auto st = pointers_.find(t.id);
        const bool down = st != pointers_.end() && st->second.down;
        switch (t.phase) {
            case TouchPhase::Began:
                pointer_down(w, t.id, p);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!down)
                    pointer_down(w, t.id, p);  // its beginning was not seen
                else
                    pointer_move(w, t.id, p, false);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (down) pointer_up(w, t.id, p);
                break;
        }
    }
}

}  // namespace engine::ui
