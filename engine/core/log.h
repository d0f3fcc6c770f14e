#pragma once
// The event log: one line per thing that happened, stamped with the scene's game time.
// Scenario runs print it; the inspector shows its tail.
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Clock;

struct LogEvent {
    double time = 0;   ///< game seconds since the scene started
    std::string kind;  ///< penalty, help, scene, pref, host, log, sound, warning, error
    std::string text;
};

class EventLog {
  public:
    explicit EventLog(const Clock& clock) : clock_(clock) {}
    void event(std::string_view kind, std::string text);
    /// A plain log line of the game's own.
    void line(std::string text) { event("log", std::move(text)); }
    void error(std::string text) { event("error", std::move(text)); }
    void add_sink(std::function<void(const LogEvent&)> sink) { sinks_.push_back(std::move(sink)); }
    /// The most recent events, oldest first (at most kKeep).
    const std::deque<LogEvent>& recent() const { return recent_; }
    static std::string format(const LogEvent& e);

  private:
    static constexpr size_t kKeep = 500;
    const Clock& clock_;
    std::vector<std::function<void(const LogEvent&)>> sinks_;
    std::deque<LogEvent> recent_;
};

}  // namespace engine
