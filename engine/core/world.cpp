/*
 * Drives the frame and the life cycle of components. An attached component gets on_create, and
 * on_enable if enabled, once its object is active and no batch is held; on_start follows at a
 * later start pass, and only then do the update hooks reach it. Destruction runs hooks and sets
 * flags first, while compact() takes the dead out of the lists at the end of the frame, so raw
 * pointers and indices stay valid until then. Hooks may add, destroy or move things in the middle
 * of a walk, hence the fixed counts, list copies and swapped-out queues.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>

namespace engine {

// log_ and routines_ take references to earlier members, so clock_ and log_ must stay declared
// ahead of them in the class.
World::World() : log_(clock_), routines_(clock_, log_) {}

World::~World() {
    // Tear down without running game hooks: the game is over.
    systems_.clear();
    // Left to the default member order, objects would be destroyed before systems; clearing by
    // hand lets the systems go while the objects still exist.
    graveyard_.clear();
    component_graveyard_.clear();
    objects_.clear();
}

template <class F>
void World::each_component(uint8_t hook, F&& f) {
    // Entries are erased only in compact(), so an index keeps its component for the whole pass
    // even when hooks destroy others.
    const size_t n = components_.size();  // components added now wait for the next pass
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && !(c->empty_hooks_ & hook) && c->started_ && c->active_and_enabled()) f(*c);
    }
}

template <class F>
void World::each_system(F&& f) {
    // By index over the systems there were: one added during a pass (a scene load made by a
    // button, say) takes part from the next pass, and the list may grow under the loop.
    const size_t n = systems_.size();
    for (size_t i = 0; i < n; ++i) f(*systems_[i]);
}

void World::frame(double real_dt) {
    clock_.begin_frame(real_dt);
    input_.begin_frame(clock_.unscaled_delta());
    each_system([&](System& s) { s.begin_frame(*this); });

    // 1. input and UI events
    each_system([&](System& s) { s.input_pass(*this); });

    // 2. fixed steps (components made before them start first)
    start_pending();
    // May run zero or several times in a frame, depending on how much time the clock has saved up.
    while (clock_.take_fixed_step()) {
        clock_.set_in_fixed(true);
        each_component(Component::kEmptyFixedUpdate, [this](Component& c) {
            guard(c, "fixed_update", [&] { c.fixed_update(); });
        });
        each_system([&](System& s) { s.fixed_step(*this, clock_.fixed_delta()); });
        clock_.set_in_fixed(false);
    }

    // 3. start, then update
    start_pending();
    each_component(Component::kEmptyUpdate,
                   [this](Component& c) { guard(c, "update", [&] { c.update(); }); });
    each_system([&](System& s) { s.after_update(*this); });

    // 4. delayed calls, routines
    invoker_.run_due(clock_.time(), log_);
    routines_.resume_due();

    // 5. late update, rendering
    each_component(Component::kEmptyLateUpdate,
                   [this](Component& c) { guard(c, "late_update", [&] { c.late_update(); }); });
    each_system([&](System& s) { s.render_pass(*this); });

    // Comes after rendering, so an object marked during update is still drawn in this frame.
    flush_destroyed();
    each_system([&](System& s) { s.end_frame(*this); });
    input_.end_frame();
    // Frees what the previous frame's compact() put aside, before this frame's dead are moved in.
    // An object destroyed in frame 10 is set aside at the end of 10 and freed at the end of 11, so
    // pointers to it last through the hooks in between.
    graveyard_.clear();
    component_graveyard_.clear();
    compact();
}

void World::start_pending() {
    if (to_start_.empty()) return;
    std::vector<Component*> starting;
    // Swapped out so that on_start can add components without disturbing the loop; those wait in
    // to_start_ for the next start pass.
    starting.swap(to_start_);
    for (Component* c : starting) {
        if (c->destroyed_ || c->started_) continue;
        if (!c->active_and_enabled()) {
            to_start_.push_back(c);  // starts once it is enabled and active
            continue;
        }
        // Set before the hook, so an on_start that throws is logged once and not tried again.
        c->started_ = true;
        guard(*c, "on_start", [c] { c->on_start(); });
    }
}

Object* World::create(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object* o = objects_.back().get();
    // Keeps the local pose at its defaults, so the new object sits at the parent's origin.
    if (parent) o->set_parent(parent, false);
    return o;
}

// Outside a batch, on_create and on_enable have already run when this returns to Object::add(). On
// an inactive object neither runs until object_activity_changed() calls activate().
void World::attach(Object& o, std::unique_ptr<Component> c, const TypeInfo& type) {
    Component* raw = c.get();
    raw->object_ = &o;
    raw->type_ = &type;
    // A clone also arrives here, so the life cycle flags are reset whatever state it was copied
    // from.
    raw->created_ = raw->started_ = raw->enabled_hooked_ = raw->destroyed_ = false;
    o.components_.push_back(std::move(c));
    components_.push_back(raw);
    if (batch_ > 0) {
        raw->queued_create_ = true;
        pending_create_.push_back(raw);
    } else if (o.active_in_hierarchy()) {
        activate(*raw);
    }
}

void World::end_batch() {
    // Batches nest, and only the outermost end releases the queue: with batch_ at 2, the first
    // call returns and the second runs the hooks.
    if (--batch_ > 0) return;
    std::vector<Component*> pending;
    pending.swap(pending_create_);
    // Every on_create (and on_enable) runs before any on_start, which waits for the frame.
    for (Component* c : pending) {
        c->queued_create_ = false;
        // A component on an inactive object simply leaves the queue; activate() picks it up when
        // the object is switched on.
        if (!c->destroyed_ && c->object().active_in_hierarchy()) activate(*c);
    }
}

// Can be called repeatedly: created_ and enabled_hooked_ make sure that on_create runs once and
// on_enable once per enabled spell. A disabled component still gets on_create, but not on_enable.
void World::activate(Component& c) {
    if (c.destroyed_) return;
    if (!c.created_ && batch_ > 0) {
        // Toggling an object during a batch can lead here several times, and the flag keeps the
        // component from being queued twice.
        if (!c.queued_create_) {
            c.queued_create_ = true;
            pending_create_.push_back(&c);
        }
        return;
    }
    if (!c.created_) {
        c.created_ = true;
        to_start_.push_back(&c);
        guard(c, "on_create", [&] { c.on_create(); });
        // on_create may have destroyed the component or switched its object off, in which case
        // on_enable must not follow.
        if (c.destroyed_ || !c.object().active_in_hierarchy()) return;
    }
    if (c.enabled_ && !c.enabled_hooked_) {
        c.enabled_hooked_ = true;
        guard(c, "on_enable", [&] { c.on_enable(); });
    }
}

void World::deactivate(Component& c) {
    // Pairs each on_disable with an earlier on_enable; a component that never had one is left
    // alone.
    if (!c.enabled_hooked_) return;
    c.enabled_hooked_ = false;
    guard(c, "on_disable", [&] { c.on_disable(); });
}

void World::object_activity_changed(Object& o, bool now_active) {
    // Indexed because a hook may add components and reallocate the vector. One added to an active
    // object was already activated by attach(), so meeting it again here changes nothing.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        if (now_active) {
            activate(c);
        } else {
            deactivate(c);
        }
    }
    // Routines end when the object goes inactive and are not resumed when it comes back.
    if (!now_active) routines_.stop_object(o.id());
}

Object* World::instantiate(const Object& original, Object* parent) {
    // Holds back on_create until the whole tree is copied and its references are remapped;
    // otherwise a hook could see fields that still point into the original.
    begin_batch();
    std::unordered_map<uint32_t, Entity*> remap;  // original id index -> copy
    std::vector<std::pair<const Object*, Object*>> pairs;
    std::function<Object*(const Object&, Object*)> copy = [&](const Object& src, Object* to) {
        Object* o = create(src.name(), nullptr);
        o->tag_ = src.tag_;
        o->layer_ = src.layer_;
        o->active_self_ = src.active_self_;
        o->local_position_ = src.local_position_;
        o->local_rotation_ = src.local_rotation_;
        o->local_scale_ = src.local_scale_;
        if (to) o->set_parent(to, false);
        o->active_in_hierarchy_ = o->active_self_ && (!to || to->active_in_hierarchy_);
        remap[src.id().index] = o;
        pairs.push_back({&src, o});
        for (auto& c : src.components_) {
            // Components whose type has no clone function are left out of the copy.
            if (c->destroyed_ || !c->type_->clone) continue;
            auto dup = c->type_->clone(*c);
            Component* raw = dup.get();
            attach(*o, std::move(dup), *c->type_);
            remap[c->id().index] = raw;
        }
        for (auto* ch : src.children_)
            if (!ch->destroyed_) copy(*ch, o);
        return o;
    };
    Object* root = copy(original, nullptr);
    root->name_ += "(Clone)";
    // The parent is set only after copying is complete, so a copy placed under its own original is
    // not met by the walk over the original's children.
    if (parent) {
        root->set_parent(parent, false);
        root->refresh_active(parent->active_in_hierarchy_);
    }
    // References into the copied tree now point at the copies.
    std::function<bool(Value&)> fix = [&](Value& v) {
        if (auto* r = std::get_if<EntityRef>(&v)) {
            auto it = remap.find(r->id.index);
            // The map is keyed by slot index alone, so the id must also still resolve before it is
            // replaced. References to things outside the copied tree are not in the map and stay
            // as they are.
            if (it != remap.end() && Slots::lookup(r->id)) {
                r->id = it->second->id();
                return true;
            }
        } else if (auto* l = std::get_if<ValueList>(&v)) {
            bool any = false;
            // Uses |= rather than ||, so the remaining elements are still fixed after the first
            // change.
            for (auto& e : *l) any |= fix(e);
            return any;
        }
        return false;
    };
    for (auto& [src, dst] : pairs)
        for (auto& c : dst->components_)
            for (auto& f : c->type_->fields) {
                if (f.kind != Kind::ObjectRef && f.kind != Kind::ComponentRef &&
                    f.kind != Kind::List)
                    continue;
                Value v = f.get(*c);
                // If A holds a reference to its child B, the copy of A now gets the copy of B.
                // Fields without such a reference are not written back.
                if (fix(v)) f.set(*c, v);
            }
    end_batch();
    return root;
}

void World::destroy(Component& c) {
    if (!c.destroyed_) component_destroy_queue_.push_back(&c);
}

// Order matters: on_disable precedes on_destroy, and both run while the component still counts as
// live. Delayed calls and routines are dropped afterwards, which also catches those the hooks have
// just started. A component that never had on_create gets no on_destroy.
void World::destroy_component_now(Component& c) {
    if (c.destroyed_) return;
    if (c.object().active_in_hierarchy()) deactivate(c);
    if (c.created_) guard(c, "on_destroy", [&] { c.on_destroy(); });
    c.destroyed_ = true;
    invoker_.cancel_all(c.id());
    routines_.stop_all(c.id());
    c.retire_handle();
    needs_compact_ = true;
}

void World::destroy_now(Object& o) {
    if (o.destroyed_) return;
    // Children go first, on a copy of the list, because each one removes itself from children_.
    for (auto* ch : std::vector<Object*>(o.children_)) destroy_now(*ch);
    for (size_t i = 0; i < o.components_.size(); ++i) destroy_component_now(*o.components_[i]);
    routines_.stop_object(o.id());
    o.destroyed_ = true;
    o.active_in_hierarchy_ = false;
    if (o.parent_ && !o.parent_->destroyed_) {
        auto& sib = o.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
        o.parent_ = nullptr;
    }
    o.retire_handle();
    needs_compact_ = true;
}

void World::flush_destroyed() {
    // Repeats until both queues are empty, because on_disable and on_destroy may mark further
    // things. Those go in the same frame.
    while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
        std::vector<Component*> cs;
        cs.swap(component_destroy_queue_);
        for (Component* c : cs) destroy_component_now(*c);
        std::vector<Object*> os;
        os.swap(destroy_queue_);
        for (Object* o : os) destroy_now(*o);
    }
}

void World::unload_scene() {
    each_system([&](System& s) { s.scene_unloading(*this); });
    // roots() returns a snapshot, so the list can change as objects go. Children of a surviving
    // root stay with it.
    for (Object* r : roots())
        if (!r->survives_load_) destroy_now(*r);
}

void World::compact() {
    if (!needs_compact_) return;
    needs_compact_ = false;
    // remove_if keeps the order of the remaining entries, and with it the update order. The raw
    // pointer lists are cleared of dead components before ownership moves to the graveyards.
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](Component* c) { return c->destroyed_; }),
                      components_.end());
    to_start_.erase(std::remove_if(to_start_.begin(), to_start_.end(),
                                   [](Component* c) { return c->destroyed_; }),
                    to_start_.end());
    pending_create_.erase(std::remove_if(pending_create_.begin(), pending_create_.end(),
                                         [](Component* c) { return c->destroyed_; }),
                          pending_create_.end());
    for (auto& o : objects_) {
        if (!o->destroyed_) {
            auto& cs = o->components_;
            // Only live objects give up their dead components one by one; a destroyed object goes
            // to the graveyard with its components still inside. Moving leaves a null entry, which
            // the erase then removes.
            for (auto& c : cs)
                if (c->destroyed_) component_graveyard_.push_back(std::move(c));
            cs.erase(std::remove(cs.begin(), cs.end(), nullptr), cs.end());
        }
    }
    for (auto& o : objects_)
        if (o->destroyed_) graveyard_.push_back(std::move(o));
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    // Memory goes at the start of the next compaction, after every hook of this frame.
}

std::vector<Object*> World::roots() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->parent_) out.push_back(o.get());
    return out;
}

namespace {
Object* find_in(const std::vector<std::unique_ptr<Object>>& objects, std::string_view path,
                bool active_only) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // The first name may match an object at any depth, not just a root. If the rest of the path
    // fails under one match, the search goes on to the next object of that name.
    for (auto& o : objects) {
        if (o->destroyed() || o->name() != first) continue;
        if (active_only && !o->active_in_hierarchy()) continue;
        if (slash == std::string_view::npos) return o.get();
        Object* c = o->find_child(path.substr(slash + 1));
        if (c && (!active_only || c->active_in_hierarchy())) return c;
    }
    return nullptr;
}
}  // namespace

Object* World::find(std::string_view p) const {
    return find_in(objects_, p, true);
}
Object* World::find_any(std::string_view p) const {
    // An active match is preferred even when an inactive one was created earlier.
    if (Object* o = find_in(objects_, p, true)) return o;
    return find_in(objects_, p, false);
}

Object* World::find_with_tag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->active_in_hierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<Object*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->active_in_hierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

std::vector<Component*> World::components_named(std::string_view type_name,
                                                bool include_inactive) const {
    std::vector<Component*> out;
    const TypeInfo* t = TypeRegistry::instance().by_name(type_name);
    if (!t) return out;
    for (Component* c : components_)
        if (c && !c->destroyed_ && (include_inactive || c->object().active_in_hierarchy()) &&
            t->is_instance(*c))
            out.push_back(c);
    return out;
}

bool World::send_message(std::string_view object_name, std::string_view op, const Value& arg) {
    Object* o = find(object_name);
    if (!o) {
        log_.error(fmt::format("message {} to {}: no such active object", op, object_name));
        return false;
    }
    // Both can end up true: if one component takes the message and another refuses its argument,
    // the refusal is logged and the result is still true.
    bool delivered = false, refused = false;
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.destroyed_) continue;
        const OpInfo* info = c.type().op(op);
        if (!info || !info->callable_from_outside) continue;
        // guard() wants a null-terminated name, which a string_view does not promise.
        const std::string name(op);
        // Starts as true, so an operation that throws counts as delivered; guard() has already
        // logged it, and no refusal is added.
        bool taken = true;
        guard(c, name.c_str(), [&] { taken = info->call(c, arg); });
        if (!taken)
            log_.error(fmt::format("message to {}: {}", object_name, refused_argument(*info, arg)));
        (taken ? delivered : refused) = true;
    }
    if (!delivered && !refused)
        log_.error(fmt::format("message {} to {}: nothing there takes it", op, object_name));
    return delivered;
}

void World::report_failure(Component& c, const char* hook, const char* what) {
    log_.error(
        fmt::format("{} on {} ({}) failed: {}", hook, c.object().name(), c.type().name, what));
}

}  // namespace engine
