#include <gtest/gtest.h>

#include <vector>

#include "app/options.h"

namespace {

struct SizeCase {
    const char* value;
    int width, height;  // 0: refused
};

TEST(Options, SizeTakesWidthByHeightAndRefusesAnythingElse) {
    const SizeCase cases[] = {
        {"1024x768", 1024, 768}, {"2560x1080", 2560, 1080}, {"1280", 0, 0},
        {"x720", 0, 0},          {"1280x", 0, 0},           {"1280x720x2", 0, 0},
        {"-5x720", 0, 0},        {"10x10", 0, 0},           {"wide", 0, 0},
    };
    for (const SizeCase& c : cases) {
        std::vector<char*> argv{const_cast<char*>("jiakao"), const_cast<char*>("--size"),
                                const_cast<char*>(c.value)};
        std::string error;
        const auto o = jiakao::parse_options(static_cast<int>(argv.size()), argv.data(), error);
        if (c.width == 0) {
            EXPECT_FALSE(o) << c.value;
            EXPECT_NE(error.find("--size"), std::string::npos) << c.value;
            continue;
        }
        ASSERT_TRUE(o) << c.value << ": " << error;
        EXPECT_EQ(o->width, c.width);
        EXPECT_EQ(o->height, c.height);
    }
}

}  // namespace
