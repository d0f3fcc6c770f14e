/*
 * Drives the command-line parser and the quality setting from tables of cases. The first two tests
 * build an argument vector per case, call parse_options and check either the parsed value or an
 * error text that names the flag. The third skips parsing: it puts a preference into a new world,
 * applies a requested quality, then reads back the render settings, the preference and the log.
 * Cases share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/game.h"
#include "app/options.h"
#include "engine/render/render_system.h"
#include "engine/store/world_prefs.h"

namespace {

struct SizeCase {
    const char* value;
    int width, height;  // 0: refused
};

TEST(Options, SizeTakesWidthByHeightAndRefusesAnythingElse) {
    // Refusal covers bad numbers as well as bad shape: 10x10 is well formed and must still fail.
    const SizeCase cases[] = {
        {"1024x768", 1024, 768}, {"2560x1080", 2560, 1080}, {"1280", 0, 0},
        {"x720", 0, 0},          {"1280x", 0, 0},           {"1280x720x2", 0, 0},
        {"-5x720", 0, 0},        {"10x10", 0, 0},           {"wide", 0, 0},
    };
    for (const SizeCase& c : cases) {
        // The program name fills argv[0], which puts the flag at index 1 and its value at index 2.
        std::vector<char*> argv{const_cast<char*>("jiakao"), const_cast<char*>("--size"),
                                const_cast<char*>(c.value)};
        std::string error;
        const auto o = jiakao::parse_options(static_cast<int>(argv.size()), argv.data(), error);
        if (c.width == 0) {
            EXPECT_FALSE(o) << c.value;
            EXPECT_NE(error.find("--size"), std::string::npos) << c.value;
            continue;
        }
        // ASSERT leaves the whole test on failure, so the empty optional is not dereferenced
        // below.
        ASSERT_TRUE(o) << c.value << ": " << error;
        EXPECT_EQ(o->width, c.width);
        EXPECT_EQ(o->height, c.height);
    }
}

struct QualityCase {
    const char* value;
    bool accepted;
};

TEST(Options, QualityTakesLowMediumOrHigh) {
    // Matching is exact and case-sensitive, so HIGH is refused although high is accepted.
    const QualityCase cases[] = {{"low", true},   {"medium", true}, {"high", true},
                                 {"HIGH", false}, {"ultra", false}, {"", false}};
    for (const QualityCase& c : cases) {
        std::vector<char*> argv{const_cast<char*>("jiakao"), const_cast<char*>("--quality"),
                                const_cast<char*>(c.value)};
        std::string error;
        const auto o = jiakao::parse_options(static_cast<int>(argv.size()), argv.data(), error);
        EXPECT_EQ(o.has_value(), c.accepted) << c.value;
        if (o) {
            EXPECT_EQ(o->quality, c.value);
        } else {
            EXPECT_NE(error.find("--quality"), std::string::npos) << c.value;
        }
    }
}

struct ApplyCase {
    const char* kept;   // the preference before; empty: none
    const char* asked;  // --quality; empty: none
    engine::render::Quality quality;
    bool shadows;
    int msaa;
    bool warned;
};

// The flag is kept as the preference, the preference is read without it, and a kept value
// that is no quality is a warning and medium (also what a first run gets); low turns shadows
// and multisampling off.
TEST(Options, QualityReachesTheRendererAndIsKept) {
    using engine::render::Quality;
    const ApplyCase cases[] = {
        {"", "", Quality::Medium, true, 0, false},
        {"", "low", Quality::Low, false, 0, false},
        {"medium", "", Quality::Medium, true, 0, false},
        {"low", "high", Quality::High, true, 4, false},
        {"shiny", "", Quality::Medium, true, 0, true},
    };
    for (const ApplyCase& c : cases) {
        // A new world with an in-memory store for each case keeps a quality saved by one row from
        // becoming the kept value of the next.
        engine::World w;
        auto& prefs = engine::store::install_prefs(w, ":memory:");
        // An empty kept value leaves the key unset, as on a first run, instead of storing an empty
        // text.
        if (*c.kept) prefs.set_text(jiakao::kQualityPref, c.kept);
        jiakao::apply_quality(w, c.asked);
        const auto& s = engine::render::render_settings(w);
        EXPECT_EQ(s.quality, c.quality) << c.kept << " " << c.asked;
        EXPECT_EQ(s.shadows, c.shadows) << c.kept << " " << c.asked;
        EXPECT_EQ(s.msaa_samples, c.msaa) << c.kept << " " << c.asked;
        if (*c.asked) {
            EXPECT_EQ(prefs.get_text(jiakao::kQualityPref), c.asked);
        }
        // The row with the kept value "shiny" is the one that must warn; the first-run row gets
        // the same medium settings without a warning.
        bool warned = false;
        for (const auto& e : w.log().recent())
            warned |= e.kind == "warning" && e.text.find("Quality") != std::string::npos;
        EXPECT_EQ(warned, c.warned) << c.kept;
    }
}

}  // namespace
