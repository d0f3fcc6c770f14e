/*
 * Puts a car out of a boxed area and checks that the guard returns it to the nearest road point,
 * turned as that point is and at rest. Most checks go through a helper that loses the car and
 * calls the guard once by hand, so no physics step comes between the return and the exact
 * comparisons. One test uses the frame loop instead, to see the car come to a stand on the ground.
 * The last takes the road points away and expects an error and a disabled guard.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/vehicle/fall_guard.h"
#include "tests/game/fixture.h"

namespace {

using engine::Vec3;

/// The fixture's car in free practice, guarded over a 200 m square with two road points.
struct Guarded : test::CarFixture {
    game::FallGuard* guard = nullptr;
    engine::Object *west = nullptr, *east = nullptr;
    Guarded() {
        west = w.create("West");
        west->set_position({0, 0.05f, 0});
        east = w.create("East");
        east->set_position({50, 0.05f, 0});
        // East faces another way than West, so the rotation check fails for a guard that copies
        // only the position.
        east->set_euler_angles({0, 90, 0});
        guard = car->object().add<game::FallGuard>();
        guard->body = car->rb;
        guard->bounds_min = {-100, -20, -100};
        guard->bounds_max = {100, 100, 100};
        guard->road_points = {west, east};
        guard->messages = g;
        // The car is still inside the bounds during this frame, so `returns` is 0 when a test
        // loses it.
        frames(1);
    }
    /// Puts the car at `at` falling fast and tumbling, then lets the guard look once.
    void lose_at(Vec3 at) {
        car->rb->teleport(at, engine::Quat(Vec3(0.5f, 0.2f, 2.0f)));
        car->rb->set_velocity({3, -40, 1});
        car->rb->set_angular_velocity({1, 2, 3});
        guard->fixed_update();
    }
};

TEST(FallGuard, PutsALostCarBackOnTheNearestRoadPointAtRest) {
    struct Case {
        const char* what;
        Vec3 at;
        const char* point;  // nullptr: left where it is
    } cases[] = {
        {"below the ground", {44, -25, 3}, "East"},
        {"beyond the east edge", {130, 0.5f, 0}, "East"},
        {"beyond the south edge", {-5, 0.5f, -101}, "West"},
        {"in the air inside", {10, 30, 0}, nullptr},
    };
    // The nearer point wins by distance: from (-5, 0.5, -101) West is about 101 m away and East
    // about 115 m. The height of 30 in the last case lies within -20 to 100, so being airborne
    // alone does not count as lost.
    for (const Case& c : cases) {
        Guarded f;
        f.lose_at(c.at);
        engine::Object& body = f.car->object();
        const auto& log = f.w.log().recent();
        if (!c.point) {
            EXPECT_EQ(f.guard->returns, 0) << c.what;
            EXPECT_EQ(body.position(), c.at) << c.what;
            continue;
        }
        engine::Object* p = f.w.find(c.point);
        EXPECT_EQ(f.guard->returns, 1) << c.what;
        EXPECT_EQ(body.position(), p->position()) << c.what;
        // Two unit quaternions with a dot product of 1 are the same rotation.
        EXPECT_NEAR(glm::dot(body.rotation(), p->rotation()), 1, 1e-5f) << c.what;
        EXPECT_EQ(f.car->rb->velocity(), Vec3(0)) << c.what;
        EXPECT_EQ(f.car->rb->angular_velocity(), Vec3(0)) << c.what;
        // Searches from the newest event backwards, since other kinds may have been logged after
        // the warning.
        auto warning = std::find_if(log.rbegin(), log.rend(),
                                    [](const engine::LogEvent& e) { return e.kind == "warning"; });
        ASSERT_NE(warning, log.rend()) << c.what;
        EXPECT_NE(warning->text.find(std::string("put back at ") + c.point), std::string::npos)
            << warning->text;
        EXPECT_EQ(f.g->helptext->text, "车辆已回到道路上") << c.what;
    }
}

TEST(FallGuard, TheCarPutBackStandsOnTheRoad) {
    Guarded f;
    f.car->rb->teleport({44, -25, 3}, engine::Quat(Vec3(0.5f, 0.2f, 2.0f)));
    f.car->rb->set_velocity({3, -40, 1});
    // At y = -25 the car is already under the lower bound of -20. A fall speed left uncleared
    // would show in the checks below, which want one return and a car standing still after 120
    // frames.
    f.seconds(2);  // the guard runs in the frame loop
    EXPECT_EQ(f.guard->returns, 1);
    const Vec3 at = f.car->object().position();
    EXPECT_NEAR(at.x, 50, 0.05f);
    EXPECT_NEAR(at.y, 0, 0.1f);
    EXPECT_NEAR(at.z, 0, 0.05f);
    EXPECT_LT(glm::length(f.car->rb->velocity()), 0.05f);
    // Allows a lean of about 2.5 degrees.
    EXPECT_GT(glm::dot(f.car->object().up(), Vec3(0, 1, 0)), 0.999f);
}

TEST(FallGuard, WithoutRoadPointsItSaysSoAndStops) {
    Guarded f;
    // With nowhere to put the car, the guard must not count a return, and its error must be the
    // last event logged.
    f.guard->road_points.clear();
    f.lose_at({0, -25, 0});
    EXPECT_EQ(f.guard->returns, 0);
    EXPECT_FALSE(f.guard->enabled());
    EXPECT_EQ(f.w.log().recent().back().kind, "error");
}

}  // namespace
