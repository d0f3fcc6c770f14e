#include "engine/platform/frame_pacer.h"

#include <thread>

namespace engine::platform {
namespace {
// Sleeps end late by the timer's slack and the scheduler's whims; this much before the
// frame is due the pacer stops sleeping and waits out the rest.
constexpr auto kPreciseWait = std::chrono::milliseconds(1);
}  // namespace

FramePacer::FramePacer(double fps) {
    set_rate(fps);
}

void FramePacer::set_rate(double fps) {
    period_ =
        fps > 0
            ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / fps))
            : Clock::duration::zero();
}

FramePacer::Clock::duration FramePacer::remaining(Clock::time_point last,
                                                  Clock::time_point now) const {
    const Clock::duration left = last + period_ - now;
    return left > Clock::duration::zero() ? left : Clock::duration::zero();
}

void FramePacer::wait() {
    if (started_ && period_ > Clock::duration::zero()) {
        const Clock::time_point due = last_ + period_;
        if (remaining(last_, Clock::now()) > kPreciseWait)
            std::this_thread::sleep_until(due - kPreciseWait);
        while (Clock::now() < due) std::this_thread::yield();
    }
    last_ = Clock::now();
    started_ = true;
}

}  // namespace engine::platform
