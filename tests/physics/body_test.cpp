// Rigid bodies: velocities, centre of mass, kinematic and teleported bodies, the scenario
// hooks, the time scale and repeatability.
#include <cstring>

#include "engine/core/script_hooks.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::BoxCollider;
using engine::RigidBody;

using BodyTest = PhysicsTest;

// Turns gravity off so that only the test's own velocities and forces act. The object must already
// have a RigidBody, which it keeps owning.
RigidBody* floating(Object* o) {
    auto* b = o->get<RigidBody>();
    b->use_gravity = false;
    return b;
}

TEST_F(BodyTest, VelocityMovesTheObjectEachStep) {
    Object* o = box("Puck", Vec3(0), Vec3(1), 2);
    auto* b = floating(o);
    ASSERT_TRUE(b->set_velocity({1, 0, 2}));
    run(1);
    EXPECT_NEAR(glm::distance(o->position(), Vec3(1, 0, 2)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(b->velocity(), Vec3(1, 0, 2)), 0, 1e-4f);
    // Without angular drag, 1 rad/s for one second turns the body a full radian, about 57.3°.
    b->angular_drag = 0;
    ASSERT_TRUE(b->set_angular_velocity({0, 1, 0}));
    run(1);
    EXPECT_NEAR(o->euler_angles().y, glm::degrees(1.0f), 0.1f);
}

TEST_F(BodyTest, DragSlowsAndGravityPulls) {
    Object* o = box("Leaf", Vec3(0, 100, 0), Vec3(1), 1);
    auto* b = o->get<RigidBody>();
    run(1);
    EXPECT_NEAR(b->velocity().y, -9.81f, 0.05f);
    b->use_gravity = false;
    b->drag = 1;
    b->set_velocity({10, 0, 0});
    run(1);
    // Drag 1 over one second leaves 10 · e⁻¹, about 3.68 m/s. Setting the velocity beforehand also
    // cleared the speed of the fall.
    EXPECT_NEAR(b->velocity().x, 10 * std::exp(-1.0f), 0.1f);
}

TEST_F(BodyTest, TheCentreOfMassMovesByItsOffset) {
    Object* o = box("Cart", Vec3(5, 0, 0), Vec3(2, 1, 4), 100);
    auto* b = floating(o);
    o->get<BoxCollider>()->center = {0, 1, 0};
    // The step takes up the shifted collider: its centre one metre up moves the centre of mass
    // from (5, 0, 0) to (5, 1, 0). The offset below is then added to that.
    run(kStep);
    EXPECT_NEAR(glm::distance(b->world_centre_of_mass(), Vec3(5, 1, 0)), 0, 1e-4f);
    b->centre_of_mass_offset = {0, -0.5f, 0.1f};
    run(kStep);
    EXPECT_NEAR(glm::distance(b->world_centre_of_mass(), Vec3(5, 0.5f, 0.1f)), 0, 1e-4f);
    // A push through the centre of mass does not spin the body; off it, it does.
    b->add_force({0, 0, 100});
    run(kStep);
    EXPECT_LT(glm::length(b->angular_velocity()), 1e-5f);
    // The arm (1, 0, 0) crossed with the force (0, 0, 100) gives a torque of (0, −100, 0), hence
    // the negative spin about y.
    b->add_force_at_position({0, 0, 100}, b->world_centre_of_mass() + Vec3(1, 0, 0));
    run(kStep);
    EXPECT_LT(b->angular_velocity().y, -1e-3f);
}

TEST_F(BodyTest, MovingTheObjectOrTeleportingKeepsTheVelocity) {
    Object* o = box("Puck", Vec3(0), Vec3(1), 2);
    auto* b = floating(o);
    b->set_velocity({1, 0, 0});
    run(0.5f);
    o->set_position({0, 30, 0});  // game code moves the object
    run(kStep);
    EXPECT_NEAR(o->position().y, 30, 1e-4f);
    EXPECT_NEAR(b->velocity().x, 1, 1e-4f);

    auto& hooks = engine::script_hooks(world);
    ASSERT_TRUE(hooks.place(*o, {7, 0, 7}, engine::angle_axis(90, engine::kUp)));
    EXPECT_EQ(o->position(), Vec3(7, 0, 7));
    run(kStep);
    // One step of 0.02 s at the kept 1 m/s adds 0.02 to 7. The velocity still points along world x
    // although the object was turned by 90°.
    EXPECT_NEAR(o->position().x, 7.02f, 1e-3f);
    EXPECT_NEAR(o->euler_angles().y, 90, 1e-2f);
    ASSERT_TRUE(hooks.set_velocity(*o, {0, 0, 5}));
    run(kStep);
    EXPECT_NEAR(b->velocity().z, 5, 1e-4f);
    // The box made with mass 0 cannot be given a velocity, and the hook reports that with false.
    EXPECT_FALSE(hooks.set_velocity(*box("Rock", Vec3(50), Vec3(1), 0), {1, 0, 0}));
}

TEST_F(BodyTest, AKinematicBodyFollowsItsTransformAndPushes) {
    ground();
    Object* crate = box("Crate", Vec3(0, 0.5f, 0), Vec3(1), 10);
    Object* dozer = box("Dozer", Vec3(-2, 0.5f, 0), Vec3(1, 1, 3), 1000);
    dozer->get<RigidBody>()->is_kinematic = true;
    run(0.5f);
    for (int i = 0; i < 100; ++i) {
        dozer->translate({0.02f, 0, 0});  // 1 m/s
        run(kStep);
    }
    EXPECT_NEAR(dozer->position().x, 0, 1e-4f);
    // The dozer ends at x = 0 with its front face at 0.5, and the crate's half width puts its
    // centre near 1.0. The bound of 0.9 leaves room for contact tolerance.
    EXPECT_GT(crate->position().x, 0.9f) << "pushed ahead";
}

// A kinematic body moves only as its transform is moved: its velocity is that motion's over
// the last step, zero from the moment the flag is set until it has moved as such.
TEST_F(BodyTest, AKinematicBodyReportsTheVelocityOfItsMotion) {
    Object* o = box("Sled", Vec3(0), Vec3(1), 2);
    auto* b = floating(o);
    b->angular_drag = 0;
    ASSERT_TRUE(b->set_velocity({30, 0, 0}));
    ASSERT_TRUE(b->set_angular_velocity({0, 2, 0}));
    run(0.2f);
    auto at_rest = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(b->velocity(), Vec3(0));
        EXPECT_EQ(b->angular_velocity(), Vec3(0));
        // A metre off the centre, leftover spin would show here as well.
        EXPECT_EQ(b->point_velocity(o->position() + Vec3(0, 0, 1)), Vec3(0));
    };
    world.clock().set_scale(0);  // no step runs while time stands
    // The body was moving at 30 m/s and no step can run now, so the zero must come from the flag
    // itself, not from a later step.
    b->is_kinematic = true;
    run(1);
    at_rest("made kinematic while time stands");
    world.clock().set_scale(1);
    // Taken as motion, 100 m in one step of 0.02 s would read as 5000 m/s; the first kinematic
    // step must count it as a placement.
    o->translate({100, 0, 0});  // placed far away
    run(kStep);
    at_rest("the first step as kinematic");
    run(3 * kStep);
    at_rest("standing");
    for (int i = 0; i < 5; ++i) {
        o->translate({0, 0, 0.04f});  // 2 m/s
        run(kStep);
    }
    EXPECT_NEAR(glm::distance(b->velocity(), Vec3(0, 0, 2)), 0, 1e-3f);
    run(kStep);
    at_rest("standing again");
}

TEST_F(BodyTest, NothingMovesWhileTimeStands) {
    Object* o = box("Puck", Vec3(0, 10, 0), Vec3(1), 2);
    world.clock().set_scale(0);
    run(1);
    EXPECT_EQ(o->position(), Vec3(0, 10, 0));
    world.clock().set_scale(1);
    // One step with time running shows that the body can fall, so the stillness before it came
    // from the clock.
    run(kStep);
    EXPECT_LT(o->position().y, 10);
}

TEST_F(BodyTest, ACopiedBodyIsABodyOfItsOwn) {
    Object* o = box("Puck", Vec3(0), Vec3(1), 2);
    floating(o)->set_velocity({1, 0, 0});
    run(kStep);
    Object* copy = world.instantiate(*o);
    // Moved away before a step runs, since the copy starts inside the original and the two would
    // push each other apart. That it then stays at 5 shows it took over the switched-off gravity.
    copy->set_position({0, 5, 0});
    run(1);
    EXPECT_NEAR(copy->position().y, 5, 1e-4f);
    EXPECT_NEAR(o->position().x, 1.02f, 1e-3f);
    EXPECT_NE(copy->get<RigidBody>(), o->get<RigidBody>());
}

TEST_F(BodyTest, BadValuesAreRefusedAndTheLastSoundOnesKept) {
    const float nan = std::nanf(""), inf = INFINITY;
    Object* o = box("Puck", Vec3(0), Vec3(1), 2);
    auto* b = floating(o);
    auto* shape = o->get<BoxCollider>();
    b->set_velocity({1, 0, 0});
    run(kStep);
    EXPECT_FALSE(b->set_velocity({nan, 0, 0}));
    EXPECT_FALSE(b->add_force({inf, 0, 0}));
    EXPECT_FALSE(b->teleport({0, nan, 0}, Quat(1, 0, 0, 0)));
    b->mass = nan;
    b->drag = -1;
    shape->size = {0, 1, 1};
    // Counted after the refused calls, so the three errors expected below belong to mass, drag and
    // size. Those fields are written directly, and the bad values are replaced during the next
    // step.
    const size_t before = errors().size();
    run(kStep);
    EXPECT_EQ(b->mass, 2);
    EXPECT_EQ(b->drag, 0);
    EXPECT_EQ(shape->size, Vec3(1));
    EXPECT_EQ(b->velocity(), Vec3(1, 0, 0));
    EXPECT_GE(errors().size(), before + 3);
    o->set_position({nan, 0, 0});
    run(kStep);
    EXPECT_TRUE(std::isfinite(o->position().x));
}

TEST_F(BodyTest, TheSameRunGivesTheSameWorldBitForBit) {
    auto simulate = [] {
        engine::World w;
        engine::install_physics(w);
        Object* g = w.create("Ground");
        g->add<engine::MeshCollider>()->set_mesh(
            {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}, {0, 2, 1, 0, 3, 2});
        std::vector<Object*> crates;
        for (int i = 0; i < 5; ++i) {
            Object* c = w.create("Crate");
            c->set_position({0.3f * i, 1.0f + 1.1f * i, 0.1f * i});
            // Tilts of 0° to 28° and the sideways offsets make the crates hit each other and
            // topple, so the comparison covers contacts and not just free fall.
            c->set_rotation(engine::angle_axis(7.0f * i, {1, 1, 0}));
            c->add<BoxCollider>();
            c->add<RigidBody>()->mass = 5;
            crates.push_back(c);
        }
        for (int i = 0; i < 200; ++i) w.frame(kFrame);
        std::vector<float> state;
        for (Object* c : crates)
            for (int k = 0; k < 3; ++k) state.push_back(c->position()[k]);
        return state;
    };
    const auto a = simulate(), b = simulate();
    ASSERT_EQ(a.size(), b.size());
    // Compares the bits of the positions, which is stricter than ==: 0.0 and −0.0 would count as
    // different. The size check above keeps memcmp within both arrays.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace physics_test
