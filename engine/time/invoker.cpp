/*
 * Stores delayed calls in reusable slots and runs them from a priority queue whose keys point back
 * at those slots. A second index maps each component to its slots, so cancelling and querying need
 * not search the queue. Cancelling only marks a call dead; its key stays queued until run_due pops
 * it and frees the slot.
 */
#include "engine/time/invoker.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/reflect/type.h"

namespace engine {

void Invoker::schedule(Component& c, const OpInfo& op, double due, double period) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(calls_.size());
        calls_.emplace_back();
    }
    calls_[slot] = Call{c.id(), &op, due, period, next_seq_++, true};
    queue_.push({due, calls_[slot].seq, slot});
    by_component_[c.id().index].push_back(slot);
    ++live_;
}

void Invoker::kill(uint32_t slot) {
    Call& call = calls_[slot];
    if (!call.live) return;
    call.live = false;
    --live_;
    auto it = by_component_.find(call.component.index);
    if (it != by_component_.end()) {
        auto& v = it->second;
        v.erase(std::remove(v.begin(), v.end(), slot), v.end());
        if (v.empty()) by_component_.erase(it);
    }
    // The slot is reused once its queue entry has been popped.
}

void Invoker::cancel(Id component, std::string_view op_name) {
    auto it = by_component_.find(component.index);
    if (it == by_component_.end()) return;
    // Copied because kill removes slots from this very vector and may erase its map entry.
    std::vector<uint32_t> slots = it->second;
    for (uint32_t s : slots)
        if (calls_[s].component == component && calls_[s].op->name == op_name) kill(s);
}

void Invoker::cancel_all(Id component) {
    auto it = by_component_.find(component.index);
    if (it == by_component_.end()) return;
    std::vector<uint32_t> slots = it->second;
    for (uint32_t s : slots)
        if (calls_[s].component == component) kill(s);
}

bool Invoker::pending(Id component, std::string_view op_name) const {
    auto it = by_component_.find(component.index);
    if (it == by_component_.end()) return false;
    // The map is keyed by the index alone, so the full id is compared as well.
    for (uint32_t s : it->second)
        if (calls_[s].component == component && calls_[s].op->name == op_name) return true;
    return false;
}

bool Invoker::pending_any(Id component) const {
    auto it = by_component_.find(component.index);
    if (it == by_component_.end()) return false;
    for (uint32_t s : it->second)
        if (calls_[s].component == component) return true;
    return false;
}

void Invoker::run_due(double now, EventLog& log) {
    const uint64_t horizon = next_seq_;
    std::vector<Key> later;  // scheduled during this run: not before the next frame
    while (!queue_.empty() && queue_.top().due <= now) {
        Key k = queue_.top();
        queue_.pop();
        Call& call = calls_[k.slot];
        if (!call.live || call.seq != k.seq) {
            // The slot becomes free only when its own key leaves the queue, so no queued key is
            // left pointing at a reused slot.
            if (!call.live && call.seq == k.seq) free_.push_back(k.slot);
            continue;
        }
        if (k.seq >= horizon) {
            later.push_back(k);
            continue;
        }
        auto* target = static_cast<Component*>(Slots::lookup(call.component));
        // Read before the call below: the operation may schedule more calls, which can reallocate
        // calls_ and invalidate `call`.
        const OpInfo* op = call.op;
        if (!target) {
            kill(k.slot);
            free_.push_back(k.slot);
            continue;
        }
        if (call.period > 0) {
            // Advances from the old due time, not from `now`, so the rhythm does not drift.
            // Requeued through `later`, it runs at most once per pass: due 5, period 1, now 7.5
            // runs once here and catches up over the next passes.
            call.due += call.period;
            call.seq = next_seq_++;
            later.push_back({call.due, call.seq, k.slot});
        } else {
            // Retired before it runs, so the operation can schedule itself again and no longer
            // sees this call as pending.
            kill(k.slot);
            free_.push_back(k.slot);
        }
        try {
            op->call(*target, Value());
        } catch (const std::exception& e) {
            log.error(fmt::format("delayed call {}.{} failed: {}", target->type().name, op->name,
                                  e.what()));
        }
    }
    for (auto& k : later) queue_.push(k);
}

}  // namespace engine
