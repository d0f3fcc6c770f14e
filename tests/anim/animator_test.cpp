/*
 * Checks the Animator by stepping a World in 0.02 s frames and reading back what the clips wrote:
 * a door's yaw, a lamp's active flag and an image's alpha. The fixture builds the objects and a
 * three-state controller afresh for each test. One test switches states through the "Open"
 * parameter, the other through play and by disabling and enabling the animator. The run lengths
 * are picked to land partway through a one-second clip or well past its end.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace anim_test {
namespace {

using namespace engine;

AnimationClipRef clip(std::string name, bool loop, std::vector<AnimationClip::Track> tracks) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->loop = loop;
    c->tracks = std::move(tracks);
    return c;
}

/// A door that opens (turns 90° about y over one second) while "Open" is set, closes when
/// it is cleared, and a help text whose alpha pulses while idle.
class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        ui::install_ui(world);
        auto c = std::make_shared<AnimatorController>();
        using P = AnimProperty;
        // Track paths are relative to the animator's object, "car", so the lamp is "door/lamp".
        // Rotation keys hold degrees about x, y and z in the first three components.
        c->states = {
            {"Idle",
             clip("pulse", true, {{"help", P::Alpha, {{0, Vec4(1)}, {1, Vec4(0)}, {2, Vec4(1)}}}})},
            {"Open", clip("open", false,
                          {{"door", P::LocalRotation, {{0, Vec4(0)}, {1, {0, 90, 0, 0}}}},
                           {"door/lamp", P::Active, {{0, Vec4(0)}, {0.5f, Vec4(1)}}}})},
            {"Close", clip("close", false,
                           {{"door", P::LocalRotation, {{0, {0, 90, 0, 0}}, {1, Vec4(0)}}}})},
        };
        // Close to Idle has no condition and waits for its exit time, so the closing clip plays
        // out before the pulse resumes.
        c->transitions = {{"", "Open", {{"Open", true}}},
                          {"Open", "Close", {{"Open", false}}},
                          {"Close", "Idle", {}, true, 1}};
        c->parameters = {{"Open", false}};
        Object& cv = ui::add_canvas(world, "Canvas");
        root = &ui::add_element(cv, "car");
        door = world.create("door", root);
        lamp = world.create("lamp", door);
        help = ui::add_element(*root, "help").add<ui::Image>();
        animator = root->add<Animator>();
        animator->controller = c;
    }
    void run(double seconds) {
        // Rounds to whole frames: 0.3 s is 15 frames, while 0.25 s is 12.5 and becomes 13, or 0.26
        // s.
        for (int i = 0; i < std::lround(seconds * 50); ++i) world.frame(0.02);
    }
    float door_yaw() const { return door->local_euler_angles().y; }

    World world;
    Object *root, *door, *lamp;
    ui::Image* help;
    Animator* animator;
};

TEST_F(AnimatorTest, ParametersSwitchStatesAndClipsDriveTheirTracks) {
    run(0.5);
    EXPECT_EQ(animator->current_state(), "Idle");
    EXPECT_NEAR(help->color.a, 0.5f, 0.05f);
    animator->set_bool("Open", true);
    run(0.3);
    EXPECT_EQ(animator->current_state(), "Open");
    // About 0.3 s into the clip the lamp's key at 0.5 s is still ahead; the next run takes it to
    // about 0.8 s.
    EXPECT_FALSE(lamp->active_self());
    run(0.5);
    EXPECT_TRUE(lamp->active_self());
    run(1);
    EXPECT_NEAR(door_yaw(), 90, 0.01f);
    EXPECT_FALSE(animator->playing());  // holds its last frame
    animator->set_bool("Open", false);
    run(0.5);
    EXPECT_EQ(animator->current_state(), "Close");
    EXPECT_NEAR(door_yaw(), 45, 2);
    run(1);
    EXPECT_EQ(animator->current_state(), "Idle");  // after its exit time
}

TEST_F(AnimatorTest, PlayStartsAStateFromItsFirstFrameAtTheAnimatorsSpeed) {
    animator->controller = std::make_shared<AnimatorController>(*animator->controller);
    // Without transitions, the state changes below come only from play and from enabling the
    // animator again. The copy was created non-const, so casting const away to edit it is well
    // defined.
    const_cast<AnimatorController&>(*animator->controller).transitions.clear();
    run(0.1);
    animator->play("Close");
    EXPECT_NEAR(door_yaw(), 90, 0.01f);  // applied at once
    animator->speed = 2;
    run(0.25);
    // At speed 2 the 0.26 s count as 0.52 s, which leaves the door near 90 * 0.48 = 43.2 degrees,
    // inside the tolerance of 2.
    EXPECT_NEAR(door_yaw(), 45, 2);
    // Disabled, it holds its pose; enabled again it starts over from the default state.
    animator->set_enabled(false);
    run(1);
    EXPECT_NEAR(door_yaw(), 45, 2);
    animator->set_enabled(true);
    EXPECT_EQ(animator->current_state(), "Idle");
    // Unknown states are reported and change nothing.
    animator->play("Nope");
    EXPECT_EQ(animator->current_state(), "Idle");
    // Frozen game time stops it.
    world.clock().set_scale(0);
    // Idle loops, so half a second of moving game time would visibly change this alpha; the exact
    // comparison shows that no time passed.
    const float a = help->color.a;
    run(0.5);
    EXPECT_EQ(help->color.a, a);
}

}  // namespace
}  // namespace anim_test
