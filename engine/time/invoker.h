#pragma once
// Delayed and repeating calls of component operations by name, on game time.
#include <cstdint>
#include <queue>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;
class EventLog;
struct OpInfo;

class Invoker {
  public:
    /// `due` is a reading of the game clock; `period` 0 means once.
    void schedule(Component& c, const OpInfo& op, double due, double period);
    void cancel(Id component, std::string_view op_name);
    void cancel_all(Id component);
    bool pending(Id component, std::string_view op_name) const;
    bool pending_any(Id component) const;
    /// Runs every call due at `now`, in order of due time then of scheduling. Calls
    /// scheduled while this runs wait for the next frame.
    void run_due(double now, EventLog& log);
    size_t size() const { return live_; }

  private:
    struct Call {
        Id component;
        const OpInfo* op = nullptr;
        double due = 0, period = 0;
        uint64_t seq = 0;
        bool live = false;
    };
    struct Key {
        double due;
        uint64_t seq;
        uint32_t slot;
        bool operator>(const Key& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    void kill(uint32_t slot);
    std::vector<Call> calls_;
    std::vector<uint32_t> free_;
    std::priority_queue<Key, std::vector<Key>, std::greater<Key>> queue_;
    std::unordered_map<uint32_t, std::vector<uint32_t>> by_component_;  // id.index -> slots
    uint64_t next_seq_ = 0;
    size_t live_ = 0;
};

}  // namespace engine
