/*
 * Keeps a toggle's is_on, its check mark, its group and its listeners in step. The setters,
 * clicks, submit and refresh end in Toggle::apply, which compares the wanted state with shown_,
 * the state last applied. A toggle turned on in an active group switches its siblings off through
 * their own apply. The group stores no member list: toggles() searches the world on each call.
 */
#include "engine/ui/toggle.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine::ui {

void Toggle::describe(TypeBuilder<Toggle>& t) {
    describe_selectable(t);
    t.field("isOn", &Toggle::is_on)
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group);
}
void ToggleGroup::describe(TypeBuilder<ToggleGroup>& t) {
    t.field("allowSwitchOff", &ToggleGroup::allow_switch_off);
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : world().find_components<Toggle>())
        if (t->group.get() == this && t->enabled()) out.push_back(t);
    return out;
}

bool ToggleGroup::any_on() const {
    for (Toggle* t : toggles())
        if (t->is_on) return true;
    return false;
}

void Toggle::apply(bool on, bool notify) {
    // is_on may already hold a value written from outside, so the previous state comes from
    // shown_; while that is -1, is_on stands in.
    const bool old = shown_ < 0 ? is_on : shown_ == 1;
    ToggleGroup* g = group.get();
    if (g && !g->active_and_enabled()) g = nullptr;
    if (g && !on && old && !g->allow_switch_off) {
        bool other_on = false;
        for (Toggle* t : g->toggles()) other_on |= t != this && t->is_on;
        if (!other_on) on = true;  // the last one on in its group stays on
    }
    // Set before the siblings are switched off, so that their own apply finds this toggle on and
    // lets them go off.
    is_on = on;
    shown_ = on ? 1 : 0;
    if (Graphic* mark = graphic.get()) mark->set_enabled(on);
    if (on && g)
        for (Toggle* t : g->toggles())
            if (t != this && t->is_on) t->apply(false, notify);
    if (notify && on != old) on_value_changed.invoke(on);
}

void Toggle::set_is_on(bool on) {
    apply(on, true);
}
void Toggle::set_is_on_without_notify(bool on) {
    apply(on, false);
}

void Toggle::refresh(bool groups_allow) {
    Selectable::refresh(groups_allow);
    if (shown_ < 0)
        apply(is_on, false);
    else if (is_on != (shown_ == 1))
        apply(is_on, true);
}

void Toggle::clicked_by(const PointerEvent&) {
    set_is_on(!is_on);
}
void Toggle::submit() {
    if (is_interactable() && active_and_enabled()) set_is_on(!is_on);
}

}  // namespace engine::ui
