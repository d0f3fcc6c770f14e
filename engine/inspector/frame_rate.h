#pragma once
// Frames a second as the inspector shows them: the frames of about the last second, counted
// from when the inspector opened, so the first reading after a long closed spell is right.
#include <deque>

namespace engine::inspector {

class FrameRate {
  public:
    static constexpr double kWindow = 1.0;  ///< seconds of frames averaged

    /// Forgets every frame counted so far.
    void reset();
    /// Counts a frame that took `seconds` of real time.
    void add(double seconds);
    /// Frames a second over the counted frames of the last window; 0 before any.
    double rate() const;

  private:
    std::deque<double> frames_;  // seconds each, oldest first
    double total_ = 0;           // seconds, their sum
};

}  // namespace engine::inspector
