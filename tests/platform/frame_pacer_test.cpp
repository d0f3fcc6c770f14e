// The windowed loop's pacer: frames no sooner than a frame's time after the previous one.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/platform/frame_pacer.h"

namespace {

using engine::platform::FramePacer;
using namespace std::chrono_literals;

struct Case {
    const char* name;
    double fps;
    std::chrono::microseconds since_last;  // of the previous frame's start
    std::chrono::microseconds left;
};

const std::vector<Case> kCases = {
    {"early in the frame", 50, 5000us, 15000us},
    {"just before it is due", 50, 19999us, 1us},
    {"due", 50, 20000us, 0us},
    {"late frames do not wait, nor make up for it", 50, 45000us, 0us},
    {"no limit", 0, 1us, 0us},
};

TEST(FramePacer, WaitsWhatIsLeftOfTheFrame) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const FramePacer pacer(c.fps);
        const FramePacer::Clock::time_point last{};
        const auto left = pacer.remaining(last, last + c.since_last);
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(left), c.left);
    }
}

TEST(FramePacer, FramesComeNoSoonerThanTheRate) {
    FramePacer pacer(200);  // 5 ms frames
    pacer.wait();           // the first frame starts at once
    const auto start = FramePacer::Clock::now();
    for (int i = 0; i < 4; ++i) pacer.wait();
    EXPECT_GE(FramePacer::Clock::now() - start, 20ms);
}

// A frame left out (nothing changed) has no swap to wait on: the loop sets the display's rate.
TEST(FramePacer, RateChangesFromTheNextFrame) {
    FramePacer pacer(90);
    pacer.set_rate(50);
    const FramePacer::Clock::time_point last{};
    EXPECT_EQ(pacer.remaining(last, last + 5ms), 15ms);
    pacer.set_rate(0);
    EXPECT_EQ(pacer.remaining(last, last + 5ms), FramePacer::Clock::duration::zero());
}

}  // namespace
