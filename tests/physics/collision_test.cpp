// Collision-start notices: once per touching pair, with the speed they met at.
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::RigidBody;

using CollisionTest = PhysicsTest;

TEST_F(CollisionTest, ADroppedBoxReportsOneStartWithItsLandingSpeed) {
    Object* g = ground();
    auto* at_ground = g->add<Recorder>();
    Object* crate = box("Crate", Vec3(0, 2.5f, 0), Vec3(1), 20);
    auto* at_crate = crate->add<Recorder>();
    run(3);
    EXPECT_EQ(at_crate->count("collision Ground"), 1);
    EXPECT_EQ(at_ground->count("collision Crate"), 1);
    // Falling 2 m: about 6.3 m/s.
    const float expected = std::sqrt(2 * 9.81f * 2.0f);
    EXPECT_NEAR(at_crate->last_collision.relative_speed, expected, 0.15f * expected);
    EXPECT_GT(at_crate->last_collision.normal.y, 0.9f) << "the normal points at the receiver";
    EXPECT_LT(at_ground->last_collision.normal.y, -0.9f);
    EXPECT_NEAR(at_crate->last_collision.point.y, 0, 0.05f);
    EXPECT_LT(crate->get<RigidBody>()->velocity().y, 0.05f);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
}

// Scenery never moves: pieces of it sunk into each other (a kerb in the ground) do not
// touch, while a body landing on them does.
TEST_F(CollisionTest, SceneryTouchingSceneryIsNoCollision) {
    Object* g = ground();
    auto* at_ground = g->add<Recorder>();
    Object* kerb = box("Kerb", Vec3(0, 0, 0), Vec3(4, 0.4f, 0.3f), 0);
    auto* at_kerb = kerb->add<Recorder>();
    box("Post", Vec3(0, 0.3f, 0), Vec3(0.2f, 1, 0.2f), 0);
    box("Crate", Vec3(1, 1.5f, 0), Vec3(1), 20);
    run(2);
    EXPECT_EQ(at_ground->count("collision Kerb"), 0);
    EXPECT_EQ(at_kerb->count("collision Ground"), 0);
    EXPECT_EQ(at_kerb->count("collision Post"), 0);
    EXPECT_EQ(at_kerb->count("collision Crate"), 1);
}

TEST_F(CollisionTest, TwoBodiesMeetingHeadOnBothHearOfIt) {
    Object* a = box("A", Vec3(-2, 0, 0), Vec3(1), 100);
    Object* b = box("B", Vec3(2, 0, 0), Vec3(1), 100);
    for (Object* o : {a, b}) o->get<RigidBody>()->use_gravity = false;
    a->get<RigidBody>()->set_velocity({3, 0, 0});
    b->get<RigidBody>()->set_velocity({-3, 0, 0});
    auto* at_a = a->add<Recorder>();
    auto* at_b = b->add<Recorder>();
    run(1.5f);
    EXPECT_EQ(at_a->count("collision B"), 1);
    EXPECT_EQ(at_b->count("collision A"), 1);
    EXPECT_NEAR(at_a->last_collision.relative_speed, 6, 1);
    // Momentum is kept: they push each other back.
    EXPECT_NEAR(a->get<RigidBody>()->velocity().x + b->get<RigidBody>()->velocity().x, 0, 0.01f);
    EXPECT_LT(a->get<RigidBody>()->velocity().x, 0.1f);
}

}  // namespace
}  // namespace physics_test
