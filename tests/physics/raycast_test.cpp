// Ray and line casts: what they hit, where, and what they leave out.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::layer_bit;
using engine::LayerMask;
using engine::RaycastHit;

// A ray along +Z from (0, 1, 0) meets three front faces in turn: the trigger Rule at 1.9, Crate at
// 4 and Wall at 9.5. The expected distances below follow from these, so moving or resizing a box
// changes them too.
class RaycastTest : public PhysicsTest {
  protected:
    void SetUp() override {
        ground();
        box("Crate", Vec3(0, 1, 5), Vec3(2), 0)->set_layer(3);
        box("Wall", Vec3(0, 1, 10), Vec3(4, 2, 1), 0);
        box("Rule", Vec3(0, 1, 2), Vec3(4, 2, 0.2f), 0, true)->set_layer(4);
        Object* turned = box("Turned", Vec3(10, 1, 0), Vec3(1), 0);
        turned->set_rotation(engine::angle_axis(45, engine::kUp));
    }
};

TEST_F(RaycastTest, FindsTheFirstColliderItMayHit) {
    struct Case {
        const char* what;
        Vec3 origin, dir;
        float length;
        LayerMask mask;
        bool triggers;
        const char* hit;  // nullptr: nothing
        float distance;
        Vec3 normal;
    };
    const LayerMask all = engine::kAllLayers;
    // The ray at the turned box runs 0.2 beside its nearest edge, which is at z = -0.707. The face
    // recedes there by the same 0.2, to z = -0.507, so the distance from z = -5 is 4.493. The ray
    // from inside Crate ignores it and meets Wall after 9.5 - 5 = 4.5.
    const Case cases[] = {
        {"down onto the road", {3, 5, 0}, {0, -1, 0}, 100, all, false, "Ground", 5, {0, 1, 0}},
        {"onto a box's face", {0, 1, 0}, {0, 0, 1}, 100, all, false, "Crate", 4, {0, 0, -1}},
        {"triggers left out", {0, 1, 0}, {0, 0, 1}, 100, all, false, "Crate", 4, {0, 0, -1}},
        {"triggers seen", {0, 1, 0}, {0, 0, 1}, 100, all, true, "Rule", 1.9f, {0, 0, -1}},
        {"a layer left out",
         {0, 1, 0},
         {0, 0, 1},
         100,
         all & ~layer_bit(3),
         false,
         "Wall",
         9.5f,
         {0, 0, -1}},
        {"too short", {0, 1, 0}, {0, 0, 1}, 3.9f, all, false, nullptr, 0, {}},
        {"from inside a box", {0, 1, 5}, {0, 0, 1}, 100, all, false, "Wall", 4.5f, {0, 0, -1}},
        {"any length of direction", {0, 1, 0}, {0, 0, 7}, 100, all, false, "Crate", 4, {0, 0, -1}},
        {"onto a turned box",
         {10.2f, 1, -5},
         {0, 0, 1},
         100,
         all,
         false,
         "Turned",
         5 - std::sqrt(0.5f) + 0.2f,
         {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
        {"up into the sky", {0, 1, 0}, {0, 1, 0}, 100, all, false, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = physics.raycast(c.origin, c.dir, c.length, hit, c.mask, c.triggers);
        ASSERT_EQ(found, c.hit != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.object->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 1e-3f);
        // The direction is normalized because one row passes a length of 7: unscaled, 4 * 7 would
        // put the expected point at z = 28.
        EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.dir) * c.distance), 0,
                    1e-3f);
    }
}

// Crate's face is at z = 4, between the two ends. The second line also crosses the trigger Rule
// and still reports Crate, so triggers are left out by default.
TEST_F(RaycastTest, LineCastStopsAtItsEnd) {
    RaycastHit hit;
    EXPECT_FALSE(physics.linecast({0, 1, 0}, {0, 1, 3.9f}, hit));
    ASSERT_TRUE(physics.linecast({0, 1, 0}, {0, 1, 4.1f}, hit));
    EXPECT_EQ(hit.object->name(), "Crate");
}

TEST_F(RaycastTest, BadInputIsRefusedWithoutAHit) {
    const float nan = std::nanf("");
    RaycastHit hit;
    EXPECT_FALSE(physics.raycast({nan, 0, 0}, {0, -1, 0}, 10, hit));
    EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, 0, 0}, 10, hit));
    EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, -1, 0}, nan, hit));
    EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, -1, 0}, -1, hit));
    // One hit serves all four refused casts, so this catches any that wrote an object. The endless
    // ray must come later, since it fills the hit.
    EXPECT_EQ(hit.object, nullptr);
    EXPECT_FALSE(errors().empty());
    EXPECT_TRUE(physics.raycast({0, 5, 0}, {0, -1, 0}, INFINITY, hit)) << "an endless ray";
}

// The meshes fail for an index past the last vertex, an index count that is no multiple of three,
// and a NaN coordinate, with one error each. None of them reaches x = 3, so the final hit can only
// be the fixture's ground.
TEST_F(RaycastTest, ABadMeshIsRefusedAndTheLastOneKept) {
    auto* mesh = world.find("Ground")->get<engine::MeshCollider>();
    const size_t complaints = errors().size();
    EXPECT_FALSE(mesh->set_mesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
    EXPECT_FALSE(mesh->set_mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}));
    EXPECT_FALSE(mesh->set_mesh({{0, NAN, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}));
    EXPECT_EQ(errors().size(), complaints + 3);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({3, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.object->name(), "Ground");
}

TEST_F(RaycastTest, SeesCollidersAddedAndMovedSinceTheLastStep) {
    RaycastHit hit;
    Object* post = box("Post", Vec3(-10, 1, 0), Vec3(1), 0);
    // No step runs between creating the post and this cast, nor after the deactivation below, so a
    // cast must see such changes by itself.
    ASSERT_TRUE(physics.raycast({-10, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.object, post);
    post->set_active(false);
    ASSERT_TRUE(physics.raycast({-10, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.object->name(), "Ground");
    post->set_active(true);
    post->get<engine::BoxCollider>()->size = Vec3(3);
    run(kStep);
    ASSERT_TRUE(physics.raycast({-10, 5, 0}, {0, -1, 0}, 10, hit));
    // The enlarged box tops out at 1 + 1.5 = 2.5, which is 2.5 below the ray's start; the old size
    // would give 3.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
