/*
 * Checks the orbiting camera against a real world stepped in frames, then the garage's colour
 * buttons through to the stored preference. The camera tests share a small world with a target and
 * a camera 5 m behind it. They feed it input, a wall or a moving target, run some frames, and read
 * the orbit's angles in degrees, its distance or the camera's position.
 */
#include <gtest/gtest.h>

#include "content/menu/garage_kit.h"
#include "engine/physics/colliders.h"
#include "game/vehicle/car_paint.h"
#include "tests/game/game_world.h"

namespace {

using engine::Vec2;
using engine::Vec3;

/// A camera orbiting a target 5 m away, level, looking along +Z.
struct OrbitWorld : test::GameWorld {
    // These initialisers run after the base constructor, so the store, the UI and physics are
    // already installed when the objects are created.
    engine::Object* target = w.create("Target");
    engine::Object* cam = w.create("Camera");
    game::MouseOrbit* orbit = nullptr;
    OrbitWorld() {
        target->set_position({0, 1, 0});
        cam->set_position({0, 1, -5});
        orbit = cam->add<game::MouseOrbit>();
        orbit->target = target;
    }
};

/// Moves its object along +X by 1 m every frame.
struct Mover : engine::Component {
    JIAKAO_COMPONENT(Mover)
    void update() override { object().translate({1, 0, 0}); }
};
// Declared by the macro in the class; the body is empty because Mover has no fields.
void Mover::describe(engine::TypeBuilder<Mover>&) {}

TEST(MouseOrbit, AMouseDragTurnsItAsAFingerDoes) {
    struct Case {
        const char* what;
        bool mouse;
    };
    for (const Case c : {Case{"finger", false}, Case{"mouse", true}}) {
        SCOPED_TRACE(c.what);
        OrbitWorld o;
        o.frames(2);  // a frame without touches arms the drag
        engine::Input& in = o.w.input();
        const Vec2 from{600, 300}, to{610, 296};  // 10 px right, 4 px up
        // The press gets a frame of its own, so the move in the next frame is measured from
        // `from`.
        if (c.mouse) {
            in.set_mouse(from);
            in.mouse_down(0);
            o.frames(1);
            in.set_mouse(to);
        } else {
            in.touch(0, from, engine::TouchPhase::Began);
            o.frames(1);
            in.touch(0, to, engine::TouchPhase::Moved);
        }
        o.frames(1);
        // 10 px to the right gives 24 degrees, and 4 px up, where the screen's y falls from 300 to
        // 296, gives -9.6.
        EXPECT_NEAR(o.orbit->x, 10 * 120 * 0.02f, 1e-3);
        EXPECT_NEAR(o.orbit->y, -4 * 120 * 0.02f, 1e-3);  // a drag upwards looks up from below
        EXPECT_NEAR(glm::distance(o.cam->position(), o.target->position()), 5, 1e-3);
    }
}

TEST(MouseOrbit, SomethingInTheWayShortensTheDistanceForGood) {
    OrbitWorld o;
    engine::Object* wall = o.w.create("Wall");
    wall->set_position({0, 1, -3});
    // The wall's faces are 2.9 m and 3.1 m from the target, between it and the camera. The bound
    // below comes to 2.25 m, which puts the camera on the target's side.
    wall->add<engine::BoxCollider>()->size = {4, 4, 0.2f};
    o.frames(2);
    const float shortened = o.orbit->distance;
    EXPECT_LT(shortened, 5 - 2.8f + 0.05f);
    // Removed at once, so the next three frames have a clear view; the shortened distance must
    // still not grow back.
    o.w.destroy_now(*wall);
    o.frames(3);
    EXPECT_FLOAT_EQ(o.orbit->distance, shortened);
}

// The target moves in its own update, so the orbit must place the camera after that. Placed
// earlier in the frame, it would trail by 1 m.
TEST(MouseOrbit, ThePlacementFollowsATargetMovedThisFrame) {
    OrbitWorld o;
    o.target->add<Mover>();
    o.frames(3);
    EXPECT_NEAR(o.cam->position().x, o.target->position().x, 1e-4);
    EXPECT_NEAR(o.cam->position().z, -5, 1e-4);
}

TEST(MouseOrbit, ACameraLookingUpStartsBelowTheLevel) {
    OrbitWorld o;
    // A pitch of -5 is the same rotation as 355; the orbit must take it over in the signed form.
    o.cam->set_euler_angles({-5, 30, 0});
    o.frames(1);
    EXPECT_NEAR(o.orbit->y, -5, 1e-3);
    EXPECT_NEAR(o.orbit->x, 30, 1e-3);
}

TEST(Garage, EveryColourButtonReadsBackAsItsOwnNumber) {
    test::GameWorld g;
    g.w.begin_batch();
    game::DemoManager& d = content::add_garage(g.w, {});
    g.w.end_batch();
    g.frames(2);
    auto& prefs = engine::store::prefs(g.w);
    ASSERT_EQ(d.colorButtons.size(), game::kPaintSwatches.size());
    for (int c = 0; c < static_cast<int>(game::kPaintSwatches.size()); ++c) {
        d.changeColor(c);
        d.CarSelectok();
        EXPECT_EQ(prefs.get_int("carcolnum"), c);
    }
    // A number without a button changes nothing.
    d.changeColor(10);
    // The loop ended on the last swatch, number 9, so 10 is the first number without a button and
    // the choice stays at 9.
    EXPECT_EQ(d.Collorno, 9);
}

}  // namespace
