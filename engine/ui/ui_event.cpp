/*
 * Delivers a fired UI event to an operation looked up by name on the target's type, runs it under
 * the world's guard, and logs an unknown operation or a refused argument.
 */
#include "engine/ui/ui_event.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/time/routine.h"

namespace engine::ui::detail {

void call_bound(const Ref<Component>& target, const std::string& op, const Value& fixed,
                const Value& value) {
    Component* c = target.get();
    if (!c) return;  // the listener's target is gone
    const OpInfo* info = c->type().op(op);
    if (!info) {
        c->world().log().error(
            fmt::format("{} has no operation {} for a UI event", c->object().path(), op));
        return;
    }
    // A fixed argument wins over the event's value: bound with 3 and fired with 1, the operation
    // gets 3.
    const Value& arg = info->arg == ArgKind::None ? Value() : fixed.empty() ? value : fixed;
    bool taken = true;
    c->world().guard(*c, "UI event", [&] { taken = info->call(*c, arg); });
    if (!taken)
        c->world().log().error(
            fmt::format("UI event on {}: {}", c->object().path(), refused_argument(*info, arg)));
}

}  // namespace engine::ui::detail
