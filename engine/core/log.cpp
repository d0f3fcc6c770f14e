/*
 * Stamps an event with the scene time, passes it to the sinks in the order they were added, then
 * stores it, dropping the oldest beyond kKeep.
 */
#include "engine/core/log.h"

#include <fmt/format.h>

#include "engine/time/clock.h"

namespace engine {

void EventLog::event(std::string_view kind, std::string text) {
    LogEvent e{clock_.scene_time(), std::string(kind), std::move(text)};
    for (auto& s : sinks_) s(e);
    recent_.push_back(std::move(e));
    if (recent_.size() > kKeep) recent_.pop_front();
}

std::string EventLog::format(const LogEvent& e) {
    return fmt::format("{:9.3f} {:<7} {}", e.time, e.kind, e.text);
}

}  // namespace engine
