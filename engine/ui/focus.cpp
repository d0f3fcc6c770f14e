/*
 * Moves keyboard and controller focus among the controls of the topmost shown scope and outlines
 * the focused one. Each pass finds that scope from the layout's node order, collects its usable
 * controls, repairs the focus if its control has dropped out, and then acts on at most one input.
 * Drawing repeats the same lookup, so the outline reflects changes made since the input pass. The
 * previous stick direction is kept between frames, so a held stick steps once.
 */
#include "engine/ui/focus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

uint64_t g_scope_epoch = 1;

enum class Nav { None, Up, Down, Left, Right, Press, Back };

/// The keys and controller buttons a scope answers, by what they do.
struct NavKey {
    const char* key;
    Nav nav;
};
constexpr NavKey kNavKeys[] = {
    {"Up", Nav::Up},        {"PadUp", Nav::Up},
    {"Down", Nav::Down},    {"PadDown", Nav::Down},
    {"Left", Nav::Left},    {"PadLeft", Nav::Left},
    {"Right", Nav::Right},  {"PadRight", Nav::Right},
    {"Return", Nav::Press}, {"KeypadEnter", Nav::Press},
    {"Space", Nav::Press},  {"PadA", Nav::Press},
    {"Escape", Nav::Back},  {"PadB", Nav::Back},
};
constexpr float kStickOn = 0.5f;  // a stick pushed this far is one step of the focus

Vec2 direction(Nav n) {
    switch (n) {
        case Nav::Up:
            return {0, 1};
        case Nav::Down:
            return {0, -1};
        case Nav::Left:
            return {-1, 0};
        case Nav::Right:
            return {1, 0};
        default:
            return {0, 0};
    }
}

/// A stick as one of four directions (or none), for stepping on its edges.
Vec2 stick_step(Vec2 s) {
    // Tests the larger axis, not the length: (0.4, 0.4) counts as centred although it is about
    // 0.57 long. On a tie, as with (0.6, 0.6), the horizontal axis wins.
    if (std::max(std::abs(s.x), std::abs(s.y)) < kStickOn) return {0, 0};
    return std::abs(s.x) >= std::abs(s.y) ? Vec2(std::copysign(1.0f, s.x), 0)
                                          : Vec2(0, std::copysign(1.0f, s.y));
}

Nav nav_of(Vec2 d) {
    if (d.y > 0) return Nav::Up;
    if (d.y < 0) return Nav::Down;
    if (d.x < 0) return Nav::Left;
    if (d.x > 0) return Nav::Right;
    return Nav::None;
}

bool below(const Object& o, const Object& root) {
    // The walk starts at the object itself, so a root counts as below itself.
    for (const Object* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

/// `root`, when known, is the outermost enabled canvas above the control.
bool takes_focus(const Selectable& s, const Canvas* root = nullptr) {
    return s.active_and_enabled() && s.is_interactable() && UiSystem::on_screen(s.object(), root);
}

/// The control nearest to `from` in direction `d`: distance along it plus twice the
/// distance across it, so a control straight ahead beats a closer one off to the side.
Selectable* nearest(const std::vector<Selectable*>& controls, Selectable& from, Vec2 d) {
    const Vec2 at = rect_of(from.object()).screen_center();
    Selectable* best = nullptr;
    float best_cost = 0;
    for (Selectable* c : controls) {
        if (c == &from) continue;
        const Vec2 off = rect_of(c->object()).screen_center() - at;
        const float along = glm::dot(off, d);
        // Drops controls behind or level with the current one, which would otherwise get small or
        // negative costs.
        if (along < 1) continue;
        // With `d` a unit axis, the cross product is the sideways distance. A control 100 straight
        // ahead costs 100; one 60 ahead and 30 aside costs 60 + 2 * 30 = 120 and loses. Equal
        // costs keep the earlier control.
        const float cost = along + 2 * std::abs(d.x * off.y - d.y * off.x);
        if (!best || cost < best_cost) {
            best = c;
            best_cost = cost;
        }
    }
    return best;
}

}  // namespace

void FocusScope::describe(TypeBuilder<FocusScope>& t) {
    t.field("first", &FocusScope::first).field("back", &FocusScope::back);
}

void FocusScope::on_create() {
    ++g_scope_epoch;
}
void FocusScope::on_enable() {
    focused_ = {};  // each showing starts at `first`
}
void FocusScope::on_destroy() {
    ++g_scope_epoch;
}
uint64_t FocusScope::epoch() {
    return g_scope_epoch;
}

bool panel_owns_keys(World& w) {
    UiSystem* ui = ui_system(w);
    return ui && ui->owns_keys(w);
}

FocusScope* UiSystem::modal_scope(World& w) {
    // Only creating or destroying a scope changes the epoch. Showing or hiding one does not, so
    // that is tested afresh for each scope below.
    if (scope_epoch_ != FocusScope::epoch()) {
        scope_epoch_ = FocusScope::epoch();
        known_scopes_.clear();
        for (FocusScope* s : w.find_components<FocusScope>(true)) known_scopes_.push_back(s);
    }
    // The topmost shown scope: the one drawn last (one shown since the last layout ranks
    // below those laid out).
    FocusScope* top = nullptr;
    // One less than the rank of a scope not yet laid out, so such a scope can still win when it is
    // the only one shown.
    long top_rank = -2;
    for (const auto& r : known_scopes_) {
        FocusScope* s = r.get();
        if (!s || !s->active_and_enabled() || !on_screen(s->object())) continue;
        long rank = -1;
        for (size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i].object == &s->object()) rank = static_cast<long>(i);
        if (rank > top_rank) {
            top = s;
            top_rank = rank;
        }
    }
    return top;
}

bool UiSystem::behind_modal(World& w, const Object& o) {
    const FocusScope* scope = modal_scope(w);
    return scope && !below(o, scope->object());
}

bool UiSystem::owns_keys(World& w) {
    // The frame mark outlasts the scope: if a press in focus_pass closes the panel, the keys still
    // count as taken for the rest of that frame.
    return keys_taken_frame_ == w.clock().frame() || modal_scope(w);
}

std::vector<Selectable*> UiSystem::scope_controls(const FocusScope& scope) const {
    // A canvas above the scope is the outermost above each of its controls too.
    const Canvas* root = Layout::root_canvas(scope.object());
    std::vector<Selectable*> out;
    for (const auto& [ref, allow] : selectables_)
        if (Selectable* s = ref.get();
            s && allow && below(s->object(), scope.object()) && takes_focus(*s, root))
            out.push_back(s);
    return out;
}

Selectable* UiSystem::place_focus(FocusScope& scope, const std::vector<Selectable*>& controls) {
    auto offered = [&](Selectable* s) {
        return s && std::find(controls.begin(), controls.end(), s) != controls.end();
    };
    // Focus stays put while its control is still offered. Otherwise it goes to `first` if that is
    // offered, then to the first control in the list, and to null when the list is empty.
    if (!offered(scope.focused()))
        scope.focus(offered(scope.first.get()) ? scope.first.get()
                    : controls.empty()         ? nullptr
                                               : controls.front());
    return scope.focused();
}

void UiSystem::focus_pass(World& w) {
    const Input& in = w.input();
    const Vec2 stick =
        stick_step({in.controller_axis("LeftStickX"), in.controller_axis("LeftStickY")});
    const Vec2 stick_was = stick_was_;
    // Stored before the early return, so a stick already held when a scope appears is not taken as
    // a new step.
    stick_was_ = stick;
    FocusScope* scope = modal_scope(w);
    if (!scope) return;
    keys_taken_frame_ = w.clock().frame();

    const std::vector<Selectable*> controls = scope_controls(*scope);
    Selectable* focused = place_focus(*scope, controls);

    // Any change of direction is a step, even straight from right to up; a return to centre maps
    // to None.
    Nav nav = stick != stick_was ? nav_of(stick) : Nav::None;
    // The stick has priority, then the earliest pressed entry in the table, so Up beats Return
    // when both are pressed in one frame.
    for (const NavKey& k : kNavKeys)
        if (nav == Nav::None && in.key_pressed(k.key)) nav = k.nav;
    switch (nav) {
        case Nav::None:
            break;
        case Nav::Press:
            if (focused) focused->submit();
            break;
        case Nav::Back:
            // Checked on its own, not against `controls`, so the back button may lie outside the
            // scope, but it must still be usable and on screen.
            if (Button* b = scope->back.get(); b && takes_focus(*b)) b->press();
            break;
        default:
            // With nothing in that direction the focus stays where it is; it does not wrap around.
            if (focused)
                if (Selectable* next = nearest(controls, *focused, direction(nav)))
                    scope->focus(next);
            break;
    }
}

void UiSystem::draw_focus(World& w) {
    FocusScope* scope = modal_scope(w);
    Selectable* s = scope ? place_focus(*scope, scope_controls(*scope)) : nullptr;
    if (!s) return;
    // Inverted limits, so the first corner replaces both. Taking all the corners gives upright
    // bounds even for a rotated control.
    Vec2 lo{1e30f}, hi{-1e30f};
    for (Vec2 c : rect_of(s->object()).screen_corners()) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // A frame just outside the control, in screen points (window pixels, y up).
    DrawContext ctx{list_, Mat4(1), screen_.y, 1, -1, 1};
    const float t = focus_outline_width;
    lo -= Vec2(t);
    hi += Vec2(t);
    // The bottom and top strips span the full width and the side strips fit between them, so no
    // corner is painted twice, which would show with a translucent colour. For a control from (0,
    // 0) to (100, 40) and t = 2, the bottom strip covers y -2 to 0 and the sides y 0 to 40.
    const Rect sides[] = {Rect::from_min_max(lo, {hi.x, lo.y + t}),
                          Rect::from_min_max({lo.x, hi.y - t}, hi),
                          Rect::from_min_max({lo.x, lo.y + t}, {lo.x + t, hi.y - t}),
                          Rect::from_min_max({hi.x - t, lo.y + t}, {hi.x, hi.y - t})};
    const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (const Rect& r : sides) {
        // Clockwise from the bottom left, matching the order of `uv`.
        const Vec2 p[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
        ctx.quad(p, uv, focus_outline_color, QuadSource::White, nullptr);
    }
}

}  // namespace engine::ui
