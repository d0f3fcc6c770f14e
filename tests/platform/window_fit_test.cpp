// A window opened larger than the desktop shrinks to fit it, keeping its shape.
#include <gtest/gtest.h>

#include "engine/platform/window.h"

namespace {

using engine::Vec2;
using engine::platform::fit_on_desktop;

struct Case {
    const char* name;
    Vec2 wanted, usable, got;
};

// Both sides are scaled by the smaller ratio of usable to wanted, and never enlarged. On 1024x768
// the ratios are 0.8 and about 1.07, so 0.8 gives 1024x576. On 2560x600 the height's 0.833 gives a
// width of 1066.67, expected as 1066.
const Case kCases[] = {
    {"fits as it is", {1280, 720}, {1920, 1040}, {1280, 720}},
    {"too wide for a 4:3 desktop", {1280, 720}, {1024, 768}, {1024, 576}},
    {"too tall for a wide, short desktop", {1280, 720}, {2560, 600}, {1066, 600}},
    {"nothing known of the desktop", {1280, 720}, {0, 0}, {1280, 720}},
};

TEST(WindowFit, ShrinksToTheDesktopKeepingItsShape) {
    for (const Case& c : kCases) {
        const Vec2 got = fit_on_desktop(c.wanted, c.usable);
        EXPECT_EQ(got.x, c.got.x) << c.name;
        EXPECT_EQ(got.y, c.got.y) << c.name;
    }
}

}  // namespace
