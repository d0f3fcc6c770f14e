/*
 * Lays out the canvases, delivers pointer input and builds the draw list. walk() flattens the
 * canvas trees into nodes_ in draw order, with clips_ holding the mask rectangles that nodes refer
 * to by index; hit tests read that list backwards and rebuild() reads it forwards. Nodes hold raw
 * pointers, so the list has to be walked afresh after anything that may have changed the tree.
 * input_pass skips the walk when nothing happened, and draw_list rebuilds only when the frame
 * number differs from the one last built.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui_pass.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

UiSystem::UiSystem() : gui_(std::make_unique<ImmediateGui>()) {}
UiSystem::~UiSystem() {
    GlyphCache::instance().set_reporter(nullptr);
}

void UiSystem::set_screen_size(Vec2 pixels) {
    // At least one pixel each way, so a 0 × 0 window is laid out as 1 × 1.
    screen_ = glm::max(pixels, Vec2(1));
}

UiSystem* ui_system(const World& w) {
    return w.system<UiSystem>();
}

const DrawList* ui_draw_list(World& w) {
    UiSystem* s = ui_system(w);
    return s ? &s->draw_list(w) : nullptr;
}

void UiSystem::layout(World& w) {
    walk(w);
}

// Rebuilds nodes_, clips_ and selectables_ from scratch. The world is searched for canvases only
// when Canvas::epoch() has moved; other walks reuse known_canvases_ and check again which of them
// are active.
void UiSystem::walk(World& w) {
    walked_screen_ = screen_;
    if (canvas_epoch_ != Canvas::epoch()) {
        canvas_epoch_ = Canvas::epoch();
        known_canvases_.clear();
        for (Canvas* c : w.find_components<Canvas>(true)) known_canvases_.push_back(c);
    }
    canvases_.clear();
    // A canvas nested under another is left out here: its elements are reached through the root
    // canvas's walk and would otherwise appear twice.
    for (const auto& r : known_canvases_)
        if (Canvas* c = r.get();
            c && c->active_and_enabled() && Layout::root_canvas(c->object()) == c)
            canvases_.push_back(c);
    // Stable, so canvases of equal sorting_order keep the order in which they were found.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](Canvas* a, Canvas* b) { return a->sorting_order < b->sorting_order; });

    nodes_.clear();
    clips_.clear();
    selectables_.clear();
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas& c = *canvases_[i];
        RectTransform& rt = rect_of(c.object());
        const Mat4 m = Layout::place_canvas(c, rt, screen_);
        const float ps = c.scale_for(screen_);
        visit(c.object(), &rt, m, -1, 1, true, true, ps);
    }
    // Controls are refreshed after the walk: their value events may change the tree.
    for (auto& [ref, allow] : selectables_)
        if (Selectable* s = ref.get(); s && s->active_and_enabled()) s->refresh(allow);
}

void UiSystem::walk_node(Object& o, const Mat4& parent, const Rect& parent_rect, int clip,
                         float alpha, bool blocks, bool interactable, float ps) {
    if (o.destroyed() || !o.active_self()) return;
    RectTransform* rt = o.get<RectTransform>();
    if (rt) Layout::place(*rt, parent_rect);
    visit(o, rt, parent * Layout::local_matrix(o), clip, alpha, blocks, interactable, ps);
}

// Adds one element and then its children, so a parent is drawn under its children. clip, alpha,
// blocks and interactable are copies, narrowed here and passed down, so siblings don't see the
// change. Without a RectTransform nothing is recorded and the children are laid out in an empty
// rectangle.
void UiSystem::visit(Object& o, RectTransform* rt, const Mat4& m, int clip, float alpha,
                     bool blocks, bool interactable, float ps) {
    Rect rect{};
    if (rt) {
        Layout::set_screen_matrix(*rt, m);
        rect = rt->laid_out_rect();
        const auto& parts = Layout::parts(*rt);
        if (CanvasGroup* g = parts.group.get(); g && g->enabled()) {
            // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
            alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            blocks = blocks && g->blocks_raycasts;
            interactable = interactable && g->interactable;
        }
        if (Selectable* s = parts.selectable.get(); s && s->enabled())
            selectables_.push_back({Ref<Selectable>(s), interactable});
        Graphic* g = parts.graphic.get();
        nodes_.push_back({&o, rt, g && g->enabled() ? g : nullptr, m, clip, alpha, ps, blocks});
        // The mask takes effect for the children only, as this element's node was added with the
        // old clip. The bounds of the four transformed corners are taken, so a rotated mask clips
        // to the upright rectangle around it.
        if (RectMask* mask = parts.mask.get(); mask && mask->enabled()) {
            Vec2 lo{1e30f}, hi{-1e30f};
            for (Vec2 p : {rect.min(), Vec2(rect.x, rect.y + rect.height), rect.max(),
                           Vec2(rect.x + rect.width, rect.y)}) {
                const Vec4 s = m * Vec4(p, 0, 1);
                const Vec2 win{s.x, screen_.y - s.y};
                lo = glm::min(lo, win);
                hi = glm::max(hi, win);
            }
            if (clip >= 0) {
                // Intersects with the enclosing clip; hi is kept from falling below lo, so masks
                // that don't overlap give an empty rectangle. In x, 150 to 200 inside 0 to 100
                // becomes 150 to 150.
                lo = glm::max(lo, clips_[clip].min);
                hi = glm::max(glm::min(hi, clips_[clip].max), lo);
            }
            clips_.push_back({lo, hi});
            clip = static_cast<int>(clips_.size()) - 1;
        }
    }
    for (Object* ch : o.children()) walk_node(*ch, m, rect, clip, alpha, blocks, interactable, ps);
}

// Goes from the last drawn node to the first, so the topmost one wins. Returns -1 when nothing is
// hit; the index holds only until the next walk.
int UiSystem::hit_index(Vec2 p) const {
    const Vec2 win{p.x, screen_.y - p.y};
    for (size_t i = nodes_.size(); i-- > 0;) {
        const Node& n = nodes_[i];
        if (!n.graphic || !n.graphic->raycast_target || !n.blocks) continue;
        if (n.clip >= 0) {
            const ClipRect& c = clips_[n.clip];
            if (win.x < c.min.x || win.y < c.min.y || win.x > c.max.x || win.y > c.max.y) continue;
        }
        // Where the screen ray meets the element's plane (none when seen edge-on).
        const Mat4 inv = glm::inverse(n.to_screen);
        // Takes the point and the screen's z direction into the element's space and solves o.z + t
        // * d.z = 0: with o.z = 6 and d.z = -2, t is 3.
        const Vec4 o = inv * Vec4(p, 0, 1);
        const Vec4 d = inv * Vec4(0, 0, 1, 0);
        if (std::abs(d.z) < 1e-6f) continue;
        const float t = -o.z / d.z;
        if (n.rect->laid_out_rect().contains({o.x + t * d.x, o.y + t * d.y}))
            return static_cast<int>(i);
    }
    return -1;
}

Object* UiSystem::raycast(World& w, Vec2 p) {
    walk(w);
    const int i = hit_index(p);
    return i < 0 ? nullptr : nodes_[i].object;
}

bool UiSystem::on_screen(const Object& o, const Canvas* root) {
    if (!o.active_in_hierarchy() || !o.get<RectTransform>()) return false;
    const Canvas* c = root ? root : Layout::root_canvas(o);
    return c && c->active_and_enabled();
}

void UiSystem::queue_down(int pointer, Vec2 at) {
    queued_.push_back({Queued::Down, pointer, at, false});
}
void UiSystem::queue_move(int pointer, Vec2 to, bool force_drag) {
    queued_.push_back({Queued::Move, pointer, to, force_drag});
}
void UiSystem::queue_up(int pointer, Vec2 at) {
    queued_.push_back({Queued::Up, pointer, at, false});
}

void UiSystem::input_pass(World& w) {
    // Read before anything runs, so that the last check sees canvas changes made by a handler in
    // this pass.
    const uint64_t epoch = Canvas::epoch();
    const Input& in = w.input();
    // A finger or button held still is no event.
    const bool mouse_moved = in.mouse_button(0) && screen_point(in.mouse_position()) != last_mouse_;
    const bool touched = std::any_of(in.touches().begin(), in.touches().end(), [](const Touch& t) {
        return t.phase != TouchPhase::Stationary;
    });
    const bool any = !queued_.empty() || in.mouse_pressed(0) || in.mouse_released(0) ||
                     mouse_moved || touched || in.any_key_changed();
    // With no event and no canvas or screen change there is nothing to lay out: the draw
    // list, hit tests and elements asked for their geometry lay themselves out.
    if (any || epoch != canvas_epoch_ || screen_ != walked_screen_) walk(w);
    read_real_pointers(w);
    while (!queued_.empty()) {
        // Copied and popped before delivery, since a handler may queue further events; those are
        // delivered in this same loop.
        const Queued q = queued_.front();
        queued_.pop_front();
        switch (q.kind) {
            case Queued::Down:
                pointer_down(w, q.pointer, q.at);
                break;
            case Queued::Move:
                pointer_move(w, q.pointer, q.at, q.force_drag);
                break;
            case Queued::Up:
                pointer_up(w, q.pointer, q.at);
                break;
        }
    }
    // Handlers may have shown panels or loaded a scene whose components start this frame.
    if (any || epoch != Canvas::epoch()) walk(w);
    focus_pass(w);
}

void UiSystem::render_pass(World& w) {
    if (draw_every_frame) {
        draw_list(w);
    } else if (run_gui) {
        // Nothing shows the canvases: only the immediate-mode GUI's logic runs.
        list_.clear();
        gui_pass(w);
        built_frame_ = 0;  // a draw list asked for later in the frame is built in full
    }
}

void UiSystem::scene_unloading(World&) {
    pointers_.clear();
}

const DrawList& UiSystem::draw_list(World& w) {
    if (built_frame_ != w.clock().frame()) rebuild(w);
    return list_;
}

void UiSystem::gui_pass(World& w) {
    gui_->begin(w, list_, screen_);
    const auto& objects = w.objects();
    // Indexed loops with the size read anew each time, since on_gui may add objects or components
    // and so move the arrays' storage.
    for (size_t i = 0; i < objects.size(); ++i) {
        Object& o = *objects[i];
        if (o.destroyed() || !o.active_in_hierarchy()) continue;
        const auto& cs = o.components();
        for (size_t k = 0; k < cs.size(); ++k)
            if (Component& c = *cs[k]; c.id() && c.active_and_enabled())
                w.guard(c, "on_gui", [&] { c.on_gui(); });
    }
    gui_->end();
}

void UiSystem::rebuild(World& w) {
    // Marked as built before any drawing, so a draw_list() call made during it returns the list in
    // progress instead of starting again.
    built_frame_ = w.clock().frame();
    walk(w);
    list_.clear();
    list_.screen_size = screen_;
    list_.clips = clips_;
    for (const Node& n : nodes_) {
        if (!n.graphic) continue;
        DrawContext ctx{list_, n.to_screen, screen_.y, n.alpha, n.clip, n.pixel_scale};
        w.guard(*n.graphic, "draw", [&] { n.graphic->draw(ctx, n.rect->laid_out_rect()); });
    }
    draw_focus(w);
    if (run_gui) gui_pass(w);
    // Glyph quads carry atlas pixels until now: the atlas may have grown while drawing.
    const GlyphAtlasPixels atlas = GlyphCache::instance().atlas();
    // Turns atlas pixels into coordinates from 0 to 1: pixel 256 of a 1024 wide atlas becomes
    // 0.25. It has to follow the canvases, the focus drawing and the GUI, which may still add
    // quads.
    const Vec2 inv{1.0f / atlas.width, 1.0f / atlas.height};
    for (DrawQuad& q : list_.quads)
        if (q.source == QuadSource::GlyphAtlas)
            for (Vec2& uv : q.uv) uv *= inv;
    list_.atlas = atlas;
}

}  // namespace engine::ui
