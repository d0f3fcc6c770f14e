// The scenery's small animations: billboard trees, timed removal, scrolling markings, waves,
// and where the skin viewer places its elements.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/draw_list.h"
#include "game/scenery/destroy_timer_script.h"
#include "game/scenery/show_skin.h"
#include "game/scenery/tree_billboard.h"
#include "game/scenery/wave_animation.h"
#include "game/scenery/way_ani.h"
#include "tests/game/game_world.h"

namespace {

namespace render = engine::render;
using engine::Vec3;

struct SceneryTest : test::GameWorld {
    // The caller keeps its handle to the material, so a test can tell later whether a script
    // changed the shared one or a copy.
    engine::Object* shown(const char* name, const render::MaterialRef& m) {
        engine::Object* o = w.create(name);
        o->add<render::MeshRenderer>(render::box_mesh(), m);
        return o;
    }
};

TEST(TreeBillboard, FacesTheCarAboutTheVerticalOnlyAndStaysWithoutOne) {
    struct Case {
        const char* car;  // name and tag of the car object; empty: none
        Vec3 car_at;
        float yaw;  // degrees the tree should face
    };
    // The yaw is atan2(x, z) of the car seen from the tree at the origin: (10, 5, 0) gives 90, (0,
    // -3, -10) gives 180 and (-10, 0, 0) gives -90, which is 270. Without a car the starting 30
    // must remain.
    const Case cases[] = {{"", {0, 0, 0}, 30},
                          {"Car", {10, 5, 0}, 90},
                          {"Car", {0, -3, -10}, 180},
                          {"Body", {-10, 0, 0}, 270}};  // a car by its tag only
    for (const Case& c : cases) {
        SceneryTest t;
        engine::Object* tree = t.w.create("Tree");
        // The 30 degrees match no case that has a car, so a tree that never turned would fail
        // those.
        tree->set_euler_angles({0, 30, 0});
        if (c.car[0]) {
            // The car exists and carries its tag before the billboard is added, so it can be found
            // whenever the script first looks.
            engine::Object* car = t.w.create(c.car);
            car->set_tag("Car");
            car->set_position(c.car_at);
        }
        tree->add<game::TreeBillboard>();
        t.frames(3);
        const Vec3 f = tree->forward();
        // The cars at heights 5 and -3 would tilt the tree if the height difference were not left
        // out.
        EXPECT_NEAR(f.y, 0, 1e-4f) << c.car;
        // atan2 answers from -180 to 180. Adding 360 and taking the remainder brings that to 0 up
        // to 360, so -90 compares as 270.
        EXPECT_NEAR(std::fmod(glm::degrees(std::atan2(f.x, f.z)) + 360, 360.0f), c.yaw, 0.01f)
            << c.car;
    }
}

TEST(DestroyTimerScript, RemovesItsObjectOnceItsTimeIsUp) {
    for (const float after : {0.0f, 0.5f}) {
        SceneryTest t;
        // The Ref turns false once its object is destroyed, so it can be tested after the removal,
        // where a plain pointer would dangle.
        engine::Ref<engine::Object> o = t.w.create("Smoke");
        o->add<game::DestroyTimerScript>()->destroyAfter = after;
        const int expected_frames = after == 0 ? 1 : 30;  // frames of 1/60 s
        // This runs 0 frames for a time of 0 and 29 for half a second, so the object must still be
        // there. The two frames after it leave one spare for rounding in the summed frame times.
        t.frames(expected_frames - 1);
        EXPECT_TRUE(o) << after;
        t.frames(2);
        EXPECT_FALSE(o) << after;
    }
}

TEST(WayAni, ScrollsOneTextureWidthASecond) {
    SceneryTest t;
    auto m = render::make_material({1, 1, 1, 1});
    engine::Object* o = t.shown("Markings", m);
    auto* ani = o->add<game::WayAni>();
    t.seconds(1.5);
    auto* r = o->get<render::MeshRenderer>();
    // After 1.5 s the offset is 1.5 and not 0.5: it keeps growing past a whole texture width
    // instead of wrapping.
    EXPECT_NEAR(r->material()->texture_offset().x, 1.5f, 1e-3f);
    EXPECT_NEAR(r->material()->texture_offset().y, 0, 1e-6f);
    EXPECT_NEAR(ani->mytimerSign, 1.5f, 1e-3f);
    EXPECT_EQ(m->texture_offset(), engine::Vec2(0));  // the shared material stays as it was
}

TEST(WaveAnimation, HidesItselfAndItsSiblingsWhileTheShaderCannotRun) {
    SceneryTest t;
    // The shader is added before the material that names it is made.
    game::add_wave_shader();
    auto m = render::make_material({1, 1, 1, 0.8f}, nullptr, game::kWaveShader);
    engine::Object* wave = t.shown("Waves", m);
    engine::Object* band = t.shown("Band", render::make_material({1, 1, 1, 1}));
    auto* a = wave->add<game::WaveAnimation>();
    // The band has no script of its own. It is hidden and shown only through this list.
    a->siblings.push_back(band);
    a->fadeSpeed = 0;
    const auto shown = [&] {
        return std::pair{wave->get<render::MeshRenderer>()->enabled(),
                         band->get<render::MeshRenderer>()->enabled()};
    };
    t.frames(5);
    EXPECT_EQ(shown(), std::pair(true, true));
    // Support is set by shader name, without a world, so switching it back on below also keeps
    // this test from affecting later ones.
    render::set_shader_supported(game::kWaveShader, false);
    t.frames(1);
    EXPECT_EQ(shown(), std::pair(false, false));
    render::set_shader_supported(game::kWaveShader, true);
    t.frames(1);
    EXPECT_EQ(shown(), std::pair(true, true));
    t.seconds(2);
    // It slid and fed the shader its matrix; with no fade speed the colour kept its start.
    EXPECT_GT(a->slide, 0);
    // These read theMaterial, the one the script works on, rather than the handle m that the test
    // made.
    EXPECT_NE(a->theMaterial->texture_offset().y, 0);
    EXPECT_NE(a->theMaterial->matrix("_WavesBaseMatrix"), engine::Mat4(1));
    EXPECT_EQ(a->fade, 1);
    EXPECT_EQ(a->theMaterial->color(), engine::Color(1, 1, 1, 0.8f));
    for (const engine::LogEvent& e : t.w.log().recent()) EXPECT_NE(e.kind, "error") << e.text;
}

TEST(ShowSkin, FillsRowsAndBreaksBeforeTheRightEdge) {
    // The padding is left 5, right 7, top 9, bottom 0. The unequal numbers show which side each
    // result used: x starts at 5, y at 9, and the 7 narrows the row.
    const game::SkinGrid grid{100, 30, 400, {5, 7, 9, 0}};
    const auto at = grid.place(4);
    // Columns 120 apart from the left padding; a fourth would start at 3 × 120 > 400 − 100 −
    // 40 − 7, so it starts the next row, 45 lower.
    ASSERT_EQ(at.size(), 4u);
    EXPECT_EQ(at[0].x, 5);
    EXPECT_EQ(at[0].y, 9);
    EXPECT_EQ(at[1].x, 125);
    EXPECT_EQ(at[2].x, 245);
    EXPECT_EQ(at[2].y, 9);
    EXPECT_EQ(at[3].x, 5);
    EXPECT_EQ(at[3].y, 9 + 45);
    EXPECT_EQ(at[3].width, 100);
}

TEST(ShowSkin, DrawsAToggleForEveryStyleAndAClickFlipsTheSharedState) {
    SceneryTest t;
    auto* view = t.w.create("ShowSkin")->add<game::ShowSkin>();
    t.frames(1);
    const size_t styles = engine::gui::default_skin()->styles.size();
    // Other things may draw quads too, so the number of styles is only a lower bound.
    EXPECT_GE(engine::ui::ui_draw_list(t.w)->quads.size(), styles);
    // The first toggle: the group's corner (30, 20) and the window style's padding.
    const engine::gui::RectOffset pad = engine::gui::default_skin()->style("window").padding;
    t.w.input().set_mouse({30 + pad.left + 50, 20 + pad.top + 15});
    t.w.input().mouse_down(0);
    // The press and the release each get their own frame, so the view sees the button go down and
    // then come up over the same toggle.
    t.frames(1);
    t.w.input().mouse_up(0);
    t.frames(1);
    EXPECT_TRUE(view->testBool);
}

}  // namespace
