// The scene's skid-mark strip: a ring of sections rebuilt into one mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "game/scenery/destroy_timer_script.h"
#include "game/sound/skidmarks.h"
#include "tests/game/fixture.h"

namespace {

using engine::Vec3;

struct Strip {
    engine::World w;
    game::Skidmarks* marks = nullptr;
    Strip() {
        marks = w.create("Skidmarks")->add<game::Skidmarks>();
        marks->SetUp();
    }
    /// A mark of `n` sections 0.1 m apart along +Z from `from`; returns the last number.
    int mark(int n, Vec3 from = {0, 0, 0}, int last = -1) {
        for (int i = 0; i < n; ++i)
            last = marks->AddSkidMark(from + Vec3(0, 0, 0.1f * i), {0, 1, 0}, 0.6f, last);
        return last;
    }
    size_t quads() {
        marks->rebuild();
        return marks->mesh()->vertices.size() / 4;
    }
};

TEST(Skidmarks, SetUpComesLateAndMakesTheRing) {
    engine::World w;
    auto* marks = w.create("Skidmarks")->add<game::Skidmarks>();
    w.frame(1.0 / 60);
    EXPECT_EQ(marks->AddSkidMark({0, 0, 0}, {0, 1, 0}, 1, -1), -1);  // not set up yet
    for (int i = 0; i < 130; ++i) w.frame(1.0 / 60);                 // 2.1 s
    ASSERT_EQ(marks->skidmarks.size(), 1024u);
    EXPECT_EQ(marks->AddSkidMark({0, 0, 0}, {0, 1, 0}, 1, -1), 0);
}

TEST(Skidmarks, FirstQuadOfAMarkHasZeroLength) {
    Strip s;
    s.mark(2);
    ASSERT_EQ(s.quads(), 1u);
    const auto& v = s.marks->mesh()->vertices;
    EXPECT_EQ(v[0], v[2]);
    EXPECT_EQ(v[1], v[3]);
    // The strip is markWidth across, raised by groundOffset, left at -x going +z.
    EXPECT_NEAR(v[2].x, -0.1375f, 1e-6f);
    EXPECT_NEAR(v[3].x, 0.1375f, 1e-6f);
    EXPECT_NEAR(v[2].y, 0.02f, 1e-6f);
    // The next quad has length and faces up: cross(b - a, c - a) of both its triangles.
    s.mark(1, {0, 0, 0.2f}, 1);
    ASSERT_EQ(s.quads(), 2u);
    const auto& idx = s.marks->mesh()->indices;
    for (size_t t = 6; t < 12; t += 3) {
        const Vec3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.01f);
    }
}

TEST(Skidmarks, OneSectionAloneDrawsNothing) {
    Strip s;
    s.mark(1);
    EXPECT_EQ(s.quads(), 0u);
    EXPECT_EQ(s.marks->mesh()->colors.size(), 0u);
}

TEST(Skidmarks, NegativeIntensityAddsNothingButRunsTheLimiter) {
    Strip s;
    EXPECT_EQ(s.marks->AddSkidMark({0, 0, 0}, {0, 1, 0}, -0.5f, -1), -1);
    EXPECT_EQ(s.marks->numMarks, 0);
    EXPECT_GT(s.marks->soundWait, 0);  // the squeal fired and waits
    EXPECT_EQ(s.marks->AddSkidMark({0, 0, 0}, {0, 1, 0}, 3, -1), 0);
    EXPECT_FLOAT_EQ(s.marks->skidmarks[0].intensity, 1);  // clamped
}

TEST(Skidmarks, BadNumbersAddNothingAndBreakNothing) {
    Strip s;
    const float nan = std::nanf("");
    EXPECT_EQ(s.marks->AddSkidMark({nan, 0, 0}, {0, 1, 0}, 1, -1), -1);
    EXPECT_EQ(s.marks->AddSkidMark({0, 0, 0}, {0, 1, 0}, nan, -1), -1);
    // A previous number from nowhere still names a slot of the ring.
    EXPECT_EQ(s.marks->AddSkidMark({0, 0, 0}, {0, 1, 0}, 1, -7), 0);
    s.marks->numMarks = -3;
    EXPECT_EQ(s.marks->AddSkidMark({0, 0, 1}, {0, 1, 0}, 1, -1), -3);
    s.quads();
    s.marks->maxMarks = 1 << 30;  // refused: the ring stays its default size
    s.marks->SetUp();
    EXPECT_EQ(s.marks->skidmarks.size(), 1024u);
}

TEST(Skidmarks, RingWrapsAt1024) {
    Strip s;
    // One long mark: section k continues k - 1; a section draws while its previous one is
    // newer than numMarks - maxMarks.
    int last = s.mark(1023);
    EXPECT_EQ(last, 1022);
    EXPECT_EQ(s.quads(), 1022u);
    last = s.mark(1, {0, 0, 102.3f}, last);
    EXPECT_EQ(last, 1023);
    EXPECT_EQ(s.quads(), 1022u);  // section 1's previous, 0, now counts as overwritten
    last = s.mark(1, {0, 0, 102.4f}, last);
    EXPECT_EQ(last, 1024);
    EXPECT_EQ(s.marks->numMarks, 1025);
    // The 1025th section took slot 0 and joins the 1024th (slot 1023).
    EXPECT_NEAR(s.marks->skidmarks[0].pos.z, 102.4f, 1e-4f);
    EXPECT_EQ(s.marks->skidmarks[0].lastIndex, 1023);
    EXPECT_EQ(s.quads(), 1022u);
    const auto& v = s.marks->mesh()->vertices;
    EXPECT_NEAR(v[2].z, 102.4f, 1e-4f);  // slot 0 draws first: the newest quad
    EXPECT_NEAR(v[0].z, 102.3f, 1e-4f);
    // A whole ring of a new mark later, only its sections draw.
    s.mark(1024, {50, 0, 0});
    EXPECT_EQ(s.quads(), 1022u);
    EXPECT_NEAR(s.marks->mesh()->vertices[0].x, 50, 0.2f);
}

TEST(Skidmarks, RebuildsOnlyWhenASectionCame) {
    Strip s;
    s.mark(3);
    EXPECT_TRUE(s.marks->updated);
    s.w.frame(1.0 / 60);
    EXPECT_FALSE(s.marks->updated);
    const uint64_t version = s.marks->mesh()->version();
    EXPECT_EQ(s.marks->mesh()->vertices.size(), 8u);
    s.w.frame(1.0 / 60);
    EXPECT_EQ(s.marks->mesh()->version(), version);
}

// A car sliding sideways: every wheel of its set marks the strip, and a wheel's own quads
// start with a zero-length one, join up frame after frame and go after 4 s.
TEST(Skidmarks, SlidingCarMarksTheRoad) {
    test::CarFixture f;
    f.seconds(2.2);  // the strip is set up
    game::Skidmarks* strip = f.w.find_component<game::Skidmarks>();
    ASSERT_NE(strip, nullptr);
    auto* wheel = f.car->wheelFL.get();
    auto* quads = wheel->object().add<game::SkiddingScript1>();
    quads->skidAt = 0.5f;
    f.frames(1);
    EXPECT_EQ(strip->numMarks, 0);
    f.car->rb.get()->set_velocity(f.car->object().right() * 8.0f);
    auto marks = [&] {
        std::vector<engine::Object*> out;
        for (auto* t : f.w.find_components<game::DestroyTimerScript>())
            if (t->object().name() == "Mark") out.push_back(&t->object());
        return out;
    };
    ASSERT_TRUE(f.until([&] { return !marks().empty(); }, 0.5));
    const auto first = marks();
    ASSERT_EQ(first.size(), 1u);
    const auto& v0 = first[0]->get<engine::render::MeshRenderer>()->mesh->vertices;
    EXPECT_EQ(v0[0], v0[3]);  // the strip's first quad has no length
    EXPECT_EQ(v0[1], v0[2]);
    f.frames(1);
    const auto second = marks();
    ASSERT_EQ(second.size(), 2u);
    const auto& v1 = second[1]->get<engine::render::MeshRenderer>()->mesh->vertices;
    EXPECT_EQ(v1[0], v0[3]);  // it starts where the first one ended
    EXPECT_EQ(v1[1], v0[2]);
    EXPECT_GT(glm::distance(v1[2], v0[2]), 0.05f);
    f.seconds(0.3);
    EXPECT_GE(strip->numMarks, 4 * 10);  // all four wheels, every physics step
    EXPECT_GT(strip->mesh()->vertices.size(), 0u);
    ASSERT_TRUE(f.until([&] { return quads->currentFrictionValue < 0.5f; }, 3));
    f.seconds(4.1);  // 4 s after the slide ended its quads are gone
    EXPECT_TRUE(marks().empty());
}

}  // namespace
