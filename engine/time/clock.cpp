/*
 * Turns each real frame time into scaled time and fixed steps: begin_frame fills the accumulator,
 * then take_fixed_step drains it until it returns false.
 */
#include "engine/time/clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Clock::set_scale(float s) {
    if (!std::isfinite(s) || s < 0) return false;
    scale_ = s;
    return true;
}

void Clock::begin_frame(double real_dt) {
    if (!std::isfinite(real_dt) || real_dt < 0) real_dt = 0;
    ++frame_;
    unscaled_delta_ = static_cast<float>(real_dt);
    unscaled_time_ += real_dt;
    // Clamped before scaling: at scale 2, a one-second hitch adds 2/3 s.
    const double scaled = std::min(real_dt, kMaxDelta) * scale_;
    delta_ = static_cast<float>(scaled);
    time_ += scaled;
    accumulator_ += scaled;
    steps_this_frame_ = 0;
}

bool Clock::take_fixed_step() {
    // A small tolerance keeps 60 fps from drifting into uneven step counts.
    if (accumulator_ + 1e-9 < kFixedStep || steps_this_frame_ >= kMaxStepsPerFrame) {
        // At the cap the backlog is dropped, not carried into later frames.
        if (steps_this_frame_ >= kMaxStepsPerFrame) accumulator_ = 0;
        return false;
    }
    accumulator_ -= kFixedStep;
    ++steps_this_frame_;
    return true;
}

}  // namespace engine
