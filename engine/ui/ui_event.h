#pragma once
// An event of a UI control (clicked, value changed) with its listeners: functions, or
// operations of components called by name (checked when they run, so a destroyed target
// is skipped instead of followed).
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace engine::ui {

namespace detail {
/// Calls `op` of `target` by name; with `fixed` if given, else with `value` when the
/// operation takes an argument. Unknown operations are reported once on the world's log.
void call_bound(const Ref<Component>& target, const std::string& op, const Value& fixed,
                const Value& value);
template <class A>
Value event_value(const A& a) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, bool>)
        return Value(a ? 1 : 0);
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>)
        return Value(a);
    else
        return Value();
}
}  // namespace detail

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns its id for remove().
    int add(Listener f) {
        entries_.push_back({next_id_, std::move(f), {}, {}, {}});
        return next_id_++;
    }
    /// Calls `op` of `target` by name when fired (`arg` fixed, or the event's value).
    int bind(Component& target, std::string op, Value arg = {}) {
        entries_.push_back({next_id_, {}, Ref<Component>(&target), std::move(op), std::move(arg)});
        return next_id_++;
    }
    void remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    /// Runs every listener in the order added; listeners added meanwhile wait for the next.
    void invoke(Args... args) const {
        const auto copy = entries_;
        for (const Entry& e : copy) {
            if (e.fn) {
                e.fn(args...);
            } else {
                Value v;
                if constexpr (sizeof...(Args) == 1) v = (detail::event_value(args), ...);
                detail::call_bound(e.target, e.op, e.arg, v);
            }
        }
    }

  private:
    struct Entry {
        int id;
        Listener fn;
        Ref<Component> target;
        std::string op;
        Value arg;
    };
    std::vector<Entry> entries_;
    int next_id_ = 1;
};

}  // namespace engine::ui
