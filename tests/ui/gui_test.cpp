#include "engine/ui/gui.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

/// Draws a wheel turned about its centre and, inside a group, a toggle of every style.
class Dashboard : public Component {
  public:
    float angle = 0;
    bool on = false;
    gui::SkinRef skin;
    TextureRef wheel = render::solid_texture("wheel", 4, 4, Color(1));
    void on_gui() override {
        gui::set_skin(skin);
        const gui::Matrix saved = gui::matrix();
        gui::rotate_around_pivot(angle, {228, 228});
        gui::draw_texture({100, 100, 256, 256}, wheel);
        gui::set_matrix(saved);
        gui::begin_group({400, 100, 300, 200}, "组");
        on = gui::toggle({20, 30, 100, 30}, on, "灯", gui::skin().style("toggle"));
        gui::end_group();
    }
};

TEST_F(UiFixture, ImmediateGuiDrawsUnderItsMatrixAndClicksInsideGroups) {
    auto* d = world.create("gui")->add<Dashboard>();
    d->angle = 90;
    frame();
    const DrawList& dl = *ui_draw_list(world);
    ASSERT_FALSE(dl.quads.empty());
    // The wheel's top-left corner (100, 100) turned a quarter clockwise about (228, 228).
    const DrawQuad& wheel = dl.quads.front();
    EXPECT_EQ(wheel.texture, d->wheel.get());
    EXPECT_NEAR(wheel.pos[0].x, 356, 0.01f);
    EXPECT_NEAR(wheel.pos[0].y, 100, 0.01f);
    // A click at the toggle (group corner + its own place) flips it once.
    world.input().set_mouse({400 + 20 + 50, 100 + 30 + 15});
    world.input().mouse_down(0);
    frame();
    EXPECT_FALSE(d->on);
    world.input().mouse_up(0);
    frame();
    EXPECT_TRUE(d->on);
    frame();
    EXPECT_TRUE(d->on);
    // Drawn inside the group's clip.
    const DrawList& after = *ui_draw_list(world);
    ASSERT_FALSE(after.clips.empty());
    EXPECT_EQ(after.clips.back().min, Vec2(400, 100));
    EXPECT_EQ(after.quads.back().clip, static_cast<int>(after.clips.size()) - 1);
}

TEST(GuiSkin, StylesAreFoundByNameAndAMissingOneDrawsNothing) {
    const gui::SkinRef skin = gui::default_skin();
    for (const char* name : {"box", "button", "toggle", "label", "window", "textfield"})
        EXPECT_NE(skin->find(name), nullptr) << name;
    EXPECT_EQ(skin->find("nope"), nullptr);
    EXPECT_EQ(skin->style("nope").normal.background, nullptr);
    // Outside the GUI pass calls do nothing and report no clicks.
    EXPECT_FALSE(gui::button({0, 0, 10, 10}, "x"));
    EXPECT_TRUE(gui::toggle({0, 0, 10, 10}, true, "x"));
}

}  // namespace
}  // namespace ui_test
