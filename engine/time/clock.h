#pragma once
// The game clock: scaled and unscaled frame time, the fixed step, time since start.
// Real time is the sum of unscaled frame times, so headless runs are repeatable.
#include <cstdint>

namespace engine {

class Clock {
  public:
    static constexpr double kFixedStep = 0.02;    ///< seconds of scaled time per physics step
    static constexpr double kMaxDelta = 1.0 / 3;  ///< longest frame the game is told about
    static constexpr int kMaxStepsPerFrame = 50;

    /// Seconds of scaled time this frame; the fixed step inside fixed updates.
    float delta() const { return in_fixed_ ? static_cast<float>(kFixedStep) : delta_; }
    float unscaled_delta() const { return unscaled_delta_; }
    float fixed_delta() const { return static_cast<float>(kFixedStep); }
    /// Seconds of scaled time since the world began.
    double time() const { return time_; }
    /// Seconds of scaled time since the current scene was loaded.
    double scene_time() const { return time_ - scene_start_; }
    double unscaled_time() const { return unscaled_time_; }
    /// Seconds of real time since start (unscaled, unclamped).
    double realtime() const { return unscaled_time_; }
    uint64_t frame() const { return frame_; }

    float scale() const { return scale_; }
    /// 0 freezes the world; negative or non-finite values are refused (returns false).
    bool set_scale(float s);

    // Driven by the world.
    void begin_frame(double real_dt);
    bool take_fixed_step();
    void set_in_fixed(bool on) { in_fixed_ = on; }
    void mark_scene_start() { scene_start_ = time_; }

  private:
    float delta_ = 0, unscaled_delta_ = 0, scale_ = 1;
    double time_ = 0, unscaled_time_ = 0, scene_start_ = 0, accumulator_ = 0;
    int steps_this_frame_ = 0;
    uint64_t frame_ = 0;
    bool in_fixed_ = false;
};

}  // namespace engine
