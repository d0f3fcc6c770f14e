/*
 * Handles the press state and interactability that controls share, and hands pointer events to
 * virtual hooks. Down and Up are counted whether or not the control is interactable, while
 * pressed_by, clicked_by and dragged_by run only when it is. refresh stores the groups' answer,
 * which is_interactable reads until the next refresh, and then picks the tint.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"

namespace engine::ui {

void EventTrigger::describe(TypeBuilder<EventTrigger>&) {}

void Button::describe(TypeBuilder<Button>& t) {
    describe_selectable(t);
    t.op("Press", &Button::press);
}

bool Selectable::is_interactable() const {
    return interactable && groups_allow_;
}

void Selectable::refresh(bool groups_allow) {
    groups_allow_ = groups_allow;
    Graphic* g = target_graphic ? target_graphic.get() : object().get<Graphic>();
    if (!g) return;
    g->set_tint(!is_interactable() ? disabled_color : pressed() ? pressed_color : normal_color);
}

bool Selectable::takes(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up;
}

void Selectable::on_pointer(PointerEventKind kind, const PointerEvent& e) {
    switch (kind) {
        case PointerEventKind::Down:
            ++pressers_;
            if (is_interactable()) pressed_by(e);
            break;
        case PointerEventKind::Up:
            // An Up may follow on_disable, which has already cleared the count; below zero,
            // pressed() would stay true.
            if (pressers_ > 0) --pressers_;
            break;
        case PointerEventKind::Click:
            if (is_interactable()) clicked_by(e);
            break;
        case PointerEventKind::BeginDrag:
        case PointerEventKind::Drag:
            if (is_interactable()) dragged_by(e);
            break;
        case PointerEventKind::EndDrag:
            break;
    }
}

void Selectable::on_disable() {
    pressers_ = 0;
}

void Button::press() {
    // Code can call this directly, so it checks for itself; clicked_by relies on the check in
    // on_pointer.
    if (is_interactable() && active_and_enabled()) on_click.invoke();
}

void Button::clicked_by(const PointerEvent&) {
    on_click.invoke();
}

}  // namespace engine::ui
