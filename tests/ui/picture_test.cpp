/*
 * Paints the same shape twice, once with a `Picture` helper and once through `shape` with the
 * distance function written out here, and compares the pixels. A second test checks that the
 * cockpit art functions give equal results for equal arguments and different ones otherwise.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/art/cockpit_art.h"
#include "content/art/picture.h"

namespace ui_test {
namespace {

using content::art::Picture;
using engine::Color;
using engine::Vec2;

const Color kInk{0.3f, 0.6f, 0.9f, 0.8f};

/// A shape painted only near its outline must equal the same distance painted everywhere.
TEST(Picture, ShapesLookOnlyWhereTheyPaint) {
    struct Case {
        const char* what;
        void (*bounded)(Picture&);
        float (*distance)(float, float);
    };
    const Case cases[] = {
        {"circle",
         [](Picture& p) {
             p.circle({20.3f, 17.8f}, 9.4f, kInk);
         },
         [](float x, float y) { return glm::distance(Vec2(x, y), Vec2(20.3f, 17.8f)) - 9.4f; }},
        {"ring",
         [](Picture& p) {
             p.ring({24, 20}, 12, 3.5f, kInk);
         },
         [](float x, float y) {
             // Half the 3.5 width lies on either side of radius 12, so the band runs from 10.25 to
             // 13.75.
             return std::fabs(glm::distance(Vec2(x, y), Vec2(24, 20)) - 12) - 1.75f;
         }},
        {"line",
         [](Picture& p) {
             p.line({5.2f, 30}, {41, 7.7f}, 4.4f, kInk);
         },
         [](float x, float y) {
             const Vec2 p(x, y), a(5.2f, 30), ab = Vec2(41, 7.7f) - a;
             // Clamping to the segment gives the line round ends of radius 2.2.
             const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
             return glm::distance(p, a + ab * t) - 2.2f;
         }},
        {"upside-down rect",
         [](Picture& p) {
             p.rounded_rect({10, 30}, {30.5f, 12}, 3, kInk);
         },
         [](float x, float y) {
             // The corners are swapped in y, so the half height is -9 - 3 = -12 and `q.y` is at
             // least 12. The distance never falls below 12 - 3 = 9, so no point counts as inside.
             const Vec2 c(20.25f, 21), half = Vec2(20.5f, -18) * 0.5f - Vec2(3);
             const Vec2 q = glm::abs(Vec2(x, y) - c) - half;
             return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - 3;
         }},
    };
    for (const Case& c : cases) {
        Picture bounded(48, 40, {0.1f, 0.1f, 0.1f, 0.5f}), whole(48, 40, {0.1f, 0.1f, 0.1f, 0.5f});
        c.bounded(bounded);
        whole.shape(kInk, c.distance);
        // Compared exactly, so even a faint edge pixel missed by the bounded version fails.
        EXPECT_EQ(bounded.texture("a")->pixels(), whole.texture("b")->pixels()) << c.what;
    }
}

TEST(Picture, EachCockpitPictureIsPaintedOnce) {
    namespace art = content::art;
    EXPECT_EQ(art::steering_wheel(), art::steering_wheel());
    EXPECT_EQ(art::panel({1, 0, 0, 1}), art::panel({1, 0, 0, 1}));
    EXPECT_NE(art::panel({1, 0, 0, 1}), art::panel({0, 1, 0, 1}));
    EXPECT_NE(art::switch_face(true, {1, 0, 0, 1}), art::switch_face(false, {1, 0, 0, 1}));
}

}  // namespace
}  // namespace ui_test
