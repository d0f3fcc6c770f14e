/*
 * Owns the coroutine frames of started routines and resumes each when its wait is over. Both start
 * and resume_due go through step, which works on a copy of the entry because the routine may start
 * others and reallocate entries_. A stop made from inside a running routine only marks entries
 * dead; sweep destroys the frames after the outermost resume has returned.
 */
#include "engine/time/routines.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/time/clock.h"

namespace engine {

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

void RoutineRunner::note_wait(Entry& e) {
    auto& p = e.handle.promise();
    if (!p.wait_fresh) return;
    p.wait_fresh = false;
    // The start is read from the clock that the wait will be measured against.
    p.wait_started = p.wait.kind == Wait::Kind::RealSeconds ? clock_.realtime() : clock_.time();
    e.frame_waited = clock_.frame();
}

bool RoutineRunner::step(Entry& e) {
    // While this is nonzero the stop methods do not sweep, which would destroy a running frame or
    // shift the entries that callers hold by index.
    ++resuming_;
    e.handle.resume();
    --resuming_;
    auto& p = e.handle.promise();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            log_.error(fmt::format("routine {} failed: {}", e.name, ex.what()));
        } catch (...) {
            log_.error(fmt::format("routine {} failed", e.name));
        }
        return false;
    }
    if (e.handle.done()) return false;
    note_wait(e);
    return true;
}

void RoutineRunner::start(Id component, Id object, std::string name, Routine routine) {
    // release moves ownership of the frame to the entry; from here sweep or the destructor must
    // destroy it.
    Entry e{component, object, std::move(name), routine.release()};
    if (!e.handle) return;
    entries_.push_back(std::move(e));
    // Resume through the stored entry, since the routine may start further routines.
    const size_t at = entries_.size() - 1;
    Entry copy = entries_[at];
    const bool alive = step(copy);
    Entry& stored = entries_[at];  // may have moved while the routine ran
    stored.frame_waited = copy.frame_waited;
    // Only sets the flag, never clears it: the routine may have stopped itself, which marked the
    // stored entry and not the copy.
    if (!alive) stored.dead = true;
    if (resuming_ == 0) sweep();
}

void RoutineRunner::stop(Id component, std::string_view name) {
    for (auto& e : entries_)
        if (e.component == component && e.name == name) e.dead = true;
    if (resuming_ == 0) sweep();
}

void RoutineRunner::stop_all(Id component) {
    for (auto& e : entries_)
        if (e.component == component) e.dead = true;
    if (resuming_ == 0) sweep();
}

void RoutineRunner::stop_object(Id object) {
    for (auto& e : entries_)
        if (e.object == object) e.dead = true;
    if (resuming_ == 0) sweep();
}

void RoutineRunner::resume_due() {
    // Routines started during this pass land beyond `count`; start has already run them to their
    // first wait.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead) continue;
        const auto& w = entries_[i].handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case Wait::Kind::NextFrame:
                ready = clock_.frame() > entries_[i].frame_waited;
                break;
            case Wait::Kind::GameSeconds:
                // The frame test makes even a wait of 0 seconds last until a later frame.
                ready = clock_.time() >= entries_[i].handle.promise().wait_started + w.seconds &&
                        clock_.frame() > entries_[i].frame_waited;
                break;
            case Wait::Kind::RealSeconds:
                ready =
                    clock_.realtime() >= entries_[i].handle.promise().wait_started + w.seconds &&
                    clock_.frame() > entries_[i].frame_waited;
                break;
            case Wait::Kind::Until:
                // The condition is not called in the frame the wait began, and an empty one never
                // becomes ready.
                ready = clock_.frame() > entries_[i].frame_waited && w.condition && w.condition();
                break;
        }
        if (!ready) continue;
        Entry copy = entries_[i];
        const bool alive = step(copy);
        entries_[i].frame_waited = copy.frame_waited;
        if (!alive) entries_[i].dead = true;
    }
    sweep();
}

void RoutineRunner::sweep() {
    // remove_if keeps the survivors in order, which preserves resuming in start order.
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.dead) return false;
        if (e.handle) e.handle.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
}

size_t RoutineRunner::size() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; });
}

}  // namespace engine
