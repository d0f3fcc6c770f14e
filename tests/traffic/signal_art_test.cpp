#include <gtest/gtest.h>

#include <cmath>

#include "content/kit/signal_art.h"

namespace traffic_test {
namespace {

namespace kit = content::kit;
using engine::Color;
using engine::Vec2;

/// The texel a quad shows at its own coordinates `quad_uv` with the given scale and offset,
/// wrapping as the sampler does.
Color seen(const engine::render::Texture& t, Vec2 scale, Vec2 offset, Vec2 quad_uv) {
    const Vec2 uv = quad_uv * scale + offset;
    const float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
    return t.pixel(static_cast<int>(u * static_cast<float>(t.width())),
                   static_cast<int>((1 - v) * static_cast<float>(t.height())));
}

enum Hue { kDark, kRed, kYellow, kGreen };
Hue hue(Color c) {
    if (std::max({c.r, c.g, c.b}) < 0.4f) return kDark;
    if (c.r > 0.8f && c.g > 0.5f) return kYellow;
    return c.r > c.g ? kRed : kGreen;
}

// The skills head writes (0, code) into its face quad: the face must light exactly the lamp
// of that phase, left to right red, yellow, green.
TEST(SignalArt, SkillsHeadOffsetsLightTheirPhasesLamp) {
    const auto atlas = kit::lamp_atlas();
    struct Case {
        float v;  // the offset as written; 1.345 and 1.56 wrap onto 0.345 and 0.56
        Hue lamps[3];
    };
    const Case cases[] = {{0.345f, {kDark, kDark, kGreen}}, {0.56f, {kDark, kYellow, kDark}},
                          {0.78f, {kRed, kDark, kDark}},    {0, {kDark, kDark, kDark}},
                          {1.345f, {kDark, kDark, kGreen}}, {1.56f, {kDark, kYellow, kDark}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        for (int lamp = 0; lamp < 3; ++lamp)
            EXPECT_EQ(hue(seen(*atlas, kit::kLampFace, {0, c.v},
                               {(static_cast<float>(lamp) + 0.5f) / 3, 0.5f})),
                      c.lamps[lamp])
                << "lamp " << lamp;
    }
}

TEST(SignalArt, SingleLampOffsetsPickTheirImages) {
    const auto atlas = kit::lamp_atlas();
    struct Case {
        Vec2 offset;
        Hue centre;  // at the middle of the lamp
        Hue shaft;   // on the arrow's shaft (right of centre)
        Hue above;   // above the shaft, where an arrow is dark
    };
    namespace l = kit::lamp;
    const Case cases[] = {
        {l::kRed, kRed, kRed, kRed},           {l::kYellow, kYellow, kYellow, kYellow},
        {l::kGreen, kGreen, kGreen, kGreen},   {l::kUnlitRed, kDark, kDark, kDark},
        {l::kUnlitGreen, kDark, kDark, kDark}, {l::kGreenArrow, kGreen, kGreen, kDark},
        {l::kRedArrow, kRed, kRed, kDark},     {l::kUnlitArrow, kDark, kDark, kDark}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        EXPECT_EQ(hue(seen(*atlas, kit::kLampCell, c.offset, {0.5f, 0.5f})), c.centre);
        EXPECT_EQ(hue(seen(*atlas, kit::kLampCell, c.offset, {0.65f, 0.5f})), c.shaft);
        EXPECT_EQ(hue(seen(*atlas, kit::kLampCell, c.offset, {0.65f, 0.68f})), c.above);
    }
}

TEST(SignalArt, CrossingOffsetsShowWalkAndStop) {
    const auto atlas = kit::crossing_atlas();
    for (auto [offset, colour] : {std::pair{kit::kWalkImage, kGreen}, {kit::kStopImage, kRed}}) {
        SCOPED_TRACE(offset.x);
        bool found = false, other = false;
        for (float u = 0.05f; u < 1; u += 0.05f)
            for (float v = 0.05f; v < 1; v += 0.05f) {
                const Hue h = hue(seen(*atlas, kit::kCrossingCell, offset, {u, v}));
                found |= h == colour;
                other |= h != colour && h != kDark;
            }
        EXPECT_TRUE(found);
        EXPECT_FALSE(other);
    }
}

}  // namespace
}  // namespace traffic_test
