#pragma once
// Holds the windowed loop to a frame rate by sleeping rather than spinning: most of the
// time left before the next frame is slept, the last stretch waited out precisely.
#include <chrono>

namespace engine::platform {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    /// At most `fps` frames a second; 0 or less sets no limit.
    explicit FramePacer(double fps);
    /// From the next wait on, at most `fps` frames a second.
    void set_rate(double fps);

    /// Called as each frame begins: returns once a frame's time has passed since the
    /// previous frame began. The time is counted from that frame's real start, not from a
    /// schedule, so a swap that waits for the display is never fought.
    void wait();

    /// How long, at `now`, the frame after one begun at `last` still has to wait.
    Clock::duration remaining(Clock::time_point last, Clock::time_point now) const;

    Clock::duration period() const { return period_; }

  private:
    Clock::duration period_{0};
    Clock::time_point last_{};
    bool started_ = false;
};

}  // namespace engine::platform
