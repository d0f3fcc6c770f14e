/*
 * Lets a component switch itself on and off, schedule its own operations by name and run routines.
 * Delayed calls are kept by the world's invoker and routines by the world's routine store, both
 * under the component's id, so no list of them is held here. The world is reached through object_,
 * which must be set by then.
 */
#include "engine/core/component.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

World& Component::world() const {
    return object_->world();
}

bool Component::active_and_enabled() const {
    return enabled_ && !destroyed_ && object_ && object_->active_in_hierarchy();
}

// The flag is stored even when the object is inactive or on_create has not run; the world is told
// only when the change takes effect now.
void Component::set_enabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!object_ || !created_ || !object_->active_in_hierarchy()) return;
    World& w = world();
    if (on) {
        w.activate(*this);
    } else {
        w.deactivate(*this);
    }
}

namespace {
const OpInfo* find_op(const Component& c, std::string_view op) {
    const OpInfo* info = c.type().op(op);
    if (!info)
        c.world().log().error(fmt::format("{} has no operation {} to call", c.type().name, op));
    return info;
}
}  // namespace

void Component::invoke(std::string_view op, float delay) {
    invoke_repeating(op, delay, 0);
}

void Component::invoke_repeating(std::string_view op, float delay, float period) {
    const OpInfo* info = find_op(*this, op);
    // Routine operations are ignored here without a log line; start_routine is their way in.
    if (!info || info->is_routine || destroyed_) return;
    // Written as a negation so that NaN, like a negative number, becomes 0.
    if (!(delay >= 0)) delay = 0;
    if (!(period >= 0)) period = 0;
    World& w = world();
    w.invoker().schedule(*this, *info, w.clock().time() + delay, period);
}

void Component::cancel_invoke(std::string_view op) {
    world().invoker().cancel(id(), op);
}
void Component::cancel_invoke() {
    world().invoker().cancel_all(id());
}
bool Component::is_invoking(std::string_view op) const {
    return world().invoker().pending(id(), op);
}
bool Component::is_invoking() const {
    return world().invoker().pending_any(id());
}

void Component::start_routine(std::string name, Routine routine) {
    // Like the hooks, a routine cannot start on an inactive object.
    if (!object_ || !object_->active_in_hierarchy() || destroyed_) return;
    world().routines().start(id(), object_->id(), std::move(name), std::move(routine));
}

void Component::start_routine(std::string_view op) {
    const OpInfo* info = find_op(*this, op);
    if (!info) return;
    if (!info->is_routine) {
        world().log().error(fmt::format("{}.{} is not a routine", type_->name, op));
        return;
    }
    info->call(*this, Value());
}

void Component::stop_routine(std::string_view name) {
    world().routines().stop(id(), name);
}
void Component::stop_all_routines() {
    world().routines().stop_all(id());
}

}  // namespace engine
