#pragma once
// Runs the routines of every component: resumes each once its wait is over, in the order
// the routines were started.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/time/routine.h"

namespace engine {

class Clock;
class EventLog;

class RoutineRunner {
  public:
    RoutineRunner(const Clock& clock, EventLog& log) : clock_(clock), log_(log) {}
    ~RoutineRunner();
    /// Runs the routine at once up to its first wait, then keeps it.
    void start(Id component, Id object, std::string name, Routine routine);
    void stop(Id component, std::string_view name);
    void stop_all(Id component);
    void stop_object(Id object);
    void resume_due();
    size_t size() const;

  private:
    struct Entry {
        Id component, object;
        std::string name;
        Routine::Handle handle;
        uint64_t frame_waited = 0;  // frame of the last suspension
        bool dead = false;
    };
    /// Resumes until the next wait; false when the routine has finished or failed.
    bool step(Entry& e);
    void note_wait(Entry& e);
    void sweep();

    const Clock& clock_;
    EventLog& log_;
    std::vector<Entry> entries_;
    int resuming_ = 0;
};

}  // namespace engine
