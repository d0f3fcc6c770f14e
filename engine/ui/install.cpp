// Installing the UI into a world: its system, the font reports, the scenario hooks.
#include <fmt/format.h>

#include "engine/core/script_hooks.h"
#include "engine/render/render_system.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

/// The screen point at the centre of a UI object that could take a pointer now.
std::optional<Vec2> centre_of(Object& o) {
    if (!UiSystem::on_screen(o)) return std::nullopt;
    return rect_of(o).screen_center();
}

/// Sets a slider or toggle as the player would; false when `o` is neither.
bool set_as_player(World& w, Object& o, float v) {
    Slider* s = o.get<Slider>();
    Toggle* t = s ? nullptr : o.get<Toggle>();
    Selectable* control = s ? static_cast<Selectable*>(s) : t;
    if (!control) return false;
    if (!o.active_in_hierarchy() || !control->enabled() || !control->is_interactable()) {
        w.log().line(
            fmt::format("{} ignores the player (not interactable or not shown)", o.path()));
        return true;
    }
    if (s)
        s->set_value(v);
    else
        t->set_is_on(v != 0);
    return true;
}

/// The touch id a script's held pointer on `o` uses.
int held_finger(const Object& o) {
    return 1000 + static_cast<int>(o.id().index);
}

}  // namespace

UiSystem& install_ui(World& w) {
    if (UiSystem* s = ui_system(w)) return *s;
    UiSystem& ui = *w.add_system<UiSystem>();
    render::render_system(w).set_ui_draw_list([](World& world) { return ui_draw_list(world); });
    GlyphCache::instance().set_reporter([&w](const std::string& line) { w.log().error(line); });

    ScriptHooks& h = script_hooks(w);
    h.press = [&ui](Object& o) {
        auto c = centre_of(o);
        if (!c) return false;
        ui.queue_down(kMousePointer, *c);
        ui.queue_up(kMousePointer, *c);
        return true;
    };
    // A held pointer is a finger of its own on that object, so that it stays down while
    // other presses come and go, as on a touch screen.
    h.pointer_down = [&ui](Object& o) {
        auto c = centre_of(o);
        if (c) ui.queue_down(held_finger(o), *c);
        return c.has_value();
    };
    h.pointer_up = [&ui](Object& o) {
        auto c = centre_of(o);
        if (c) ui.queue_up(held_finger(o), *c);
        return c.has_value();
    };
    h.drag = [&w, &ui](Object& o, const std::vector<Vec2>& offsets) {
        auto c = centre_of(o);
        if (!c) return false;
        ui.queue_down(kMousePointer, *c);
        Vec2 at = *c;
        for (Vec2 off : offsets) ui.queue_move(kMousePointer, at = *c + off, true);
        ui.queue_up(kMousePointer, at);
        return true;
    };
    h.set_value = [&w](Object& o, float v) { return set_as_player(w, o, v); };
    h.value = [](Object& o) -> std::optional<float> {
        if (auto* s = o.get<Slider>()) return s->value;
        if (auto* t = o.get<Toggle>()) return t->is_on ? 1.0f : 0.0f;
        return std::nullopt;
    };
    h.text = [](Object& o) -> std::optional<std::string> {
        Text* t = o.get<Text>();
        if (!t) t = o.get_in_children<Text>(true);
        if (!t) return std::nullopt;
        return t->text;
    };
    return ui;
}

}  // namespace engine::ui
