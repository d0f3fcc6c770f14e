/*
 * Drives keyboard and gamepad focus through simulated input and checks which button holds the
 * focus and which presses were counted. The fixture puts four buttons under a `FocusScope` and a
 * fifth outside it, so a press that strays from the panel shows up. Input set on `world.input()`
 * is followed by a `frame()` before focus or presses are checked.
 */
#include "engine/ui/focus.h"

#include "engine/ui/selectable.h"
#include "tests/ui/ui_fixture.h"

namespace ui_test {

/// A panel of a 2 × 2 grid of buttons counting their presses, plus a button behind it.
class Focus : public UiFixture {
  protected:
    Focus() {
        Object& c = canvas();
        // Made before the grid so that its counter is `presses[0]`; `pressed` relies on this order
        // and finds grid button i at i + 1.
        behind = button(c, "behind", {-500, 0});
        panel = &element(c, "panel", {.size = {400, 300}});
        scope = panel->add<FocusScope>();
        const Vec2 at[] = {{-100, 50}, {100, 50}, {-100, -50}, {100, -50}};
        const char* names[] = {"b0", "b1", "b2", "b3"};
        for (int i = 0; i < 4; ++i) grid[i] = button(*panel, names[i], at[i]);
        frame();
    }
    Button* button(Object& parent, std::string name, Vec2 at) {
        auto* b =
            element(parent, std::move(name), {.position = at, .size = {160, 60}}).add<Button>();
        const int i = static_cast<int>(presses.size());
        presses.push_back(0);
        // Captures the index, not a reference into `presses`, because later `push_back` calls may
        // move the elements.
        b->on_click.add([this, i] { ++presses[i]; });
        return b;
    }
    void tap(const char* key) {
        world.input().press_key(key);
        frame();
        world.input().release_key(key);
        frame();
    }
    // `b` must be `behind` or a grid button: for another one the search yields 4, and index 5 lies
    // past the five counters.
    int pressed(Button* b) const {
        return b == behind ? presses[0] : presses[std::find(grid, grid + 4, b) - grid + 1];
    }

    Object* panel = nullptr;
    FocusScope* scope = nullptr;
    Button* behind = nullptr;
    Button* grid[4] = {};
    std::vector<int> presses;
};

TEST_F(Focus, ArrowsMoveTheFocusAcrossTheGridAndEnterPressesTheFocusedButton) {
    EXPECT_TRUE(panel_owns_keys(world));
    EXPECT_EQ(scope->focused(), grid[0]);  // the first control below the scope
    struct Step {
        const char* key;
        int focused;
    };
    // From 0, right goes to 1 and a second right stays there, as nothing lies further right; then
    // 3, 2, 0, 2 and back to 0.
    const Step steps[] = {{"Right", 1}, {"Right", 1},   {"Down", 3}, {"Left", 2},
                          {"PadUp", 0}, {"PadDown", 2}, {"Up", 0}};
    for (const Step& s : steps) {
        tap(s.key);
        EXPECT_EQ(scope->focused(), grid[s.focused]) << s.key;
    }
    tap("Return");
    EXPECT_EQ(pressed(grid[0]), 1);
    EXPECT_EQ(pressed(behind), 0);
}

TEST_F(Focus, TheStickStepsOncePerPushAndTheFocusIsOutlined) {
    world.input().set_controller_axis("LeftStickX", 0.9f);
    frame();
    frame();
    EXPECT_EQ(scope->focused(), grid[1]);
    world.input().set_controller_axis("LeftStickX", 0);
    world.input().set_controller_axis("LeftStickY", -0.9f);
    frame();
    EXPECT_EQ(scope->focused(), grid[3]);
    // Four white quads frame the focused button, just outside its bounds.
    const DrawList& list = ui.draw_list(world);
    ASSERT_GE(list.quads.size(), 4u);
    const Vec4 b = bounds(grid[3]->object());
    const DrawQuad& bottom = list.quads[list.quads.size() - 4];
    EXPECT_EQ(bottom.source, QuadSource::White);
    EXPECT_EQ(bottom.color, ui.focus_outline_color);
    EXPECT_NEAR(bottom.pos[0].x, b.x - ui.focus_outline_width, 0.01f);
    // Bounds have y up and quads y down, hence the flip at 720: the button's lower edge at 280
    // becomes 440, plus the outline's width.
    EXPECT_NEAR(bottom.pos[0].y, 720 - (b.y - ui.focus_outline_width), 0.01f);
}

TEST_F(Focus, EscapePressesTheWayBackOnlyWhenTheScopeHasOne) {
    tap("Escape");
    EXPECT_EQ(std::count(presses.begin(), presses.end(), 0), 5);
    scope->back = grid[2];
    tap("PadB");
    EXPECT_EQ(pressed(grid[2]), 1);
}

TEST_F(Focus, AClosingPanelKeepsTheKeysForItsFrameAndAHiddenOneTakesNone) {
    grid[0]->on_click.add([this] { panel->set_active(false); });
    world.input().press_key("Space");
    frame();
    EXPECT_EQ(pressed(grid[0]), 1);
    EXPECT_FALSE(panel->active_self());
    EXPECT_TRUE(panel_owns_keys(world));  // Space does not reach the game this frame
    world.input().release_key("Space");
    frame();
    EXPECT_FALSE(panel_owns_keys(world));
    panel->set_active(true);
    // Showing the panel claims the keys at once, before a frame has run.
    EXPECT_TRUE(panel_owns_keys(world));
    frame();
    EXPECT_EQ(scope->focused(), grid[0]);  // each showing starts at the first control
}

TEST_F(Focus, ControlsThatCannotBePressedAreSkipped) {
    grid[1]->interactable = false;
    scope->first = grid[1];
    panel->set_active(false);
    panel->set_active(true);
    frame();
    EXPECT_EQ(scope->focused(), grid[0]);
    // b1 is passed over and b2 is straight below b0, which leaves b3 at (100, -50) as the button
    // to the right.
    tap("Right");
    EXPECT_EQ(scope->focused(), grid[3]);  // the nearest one to the right that takes it
}

}  // namespace ui_test
