#include "engine/inspector/frame_rate.h"

namespace engine::inspector {

void FrameRate::reset() {
    frames_.clear();
    total_ = 0;
}

void FrameRate::add(double seconds) {
    if (!(seconds > 0)) return;
    frames_.push_back(seconds);
    total_ += seconds;
    // The oldest frames go while the rest still fill the window.
    while (frames_.size() > 1 && total_ - frames_.front() >= kWindow) {
        total_ -= frames_.front();
        frames_.pop_front();
    }
}

double FrameRate::rate() const {
    return total_ > 0 ? static_cast<double>(frames_.size()) / total_ : 0;
}

}  // namespace engine::inspector
