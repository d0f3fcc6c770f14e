// Draws a small scene through the real GL renderer and checks the picture. The drawing runs
// in a child process: under xvfb-run when there is no display, and always without leak
// checks, which GL drivers do not pass. JIAKAO_KEEP_SHOT=1 keeps the picture in the temp folder.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "app/game.h"
#include "app/scenario.h"
#include "engine/core/world.h"
#include "engine/platform/shell.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/shader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/cockpit/gear_swich.h"
#include "game/vehicle/car_controle_script_android.h"
#include "game/vehicle/car_extras.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using namespace engine::render;

constexpr const char* kChildFlag = "JIAKAO_GL_TEST_CHILD";
constexpr int kWidth = 640, kHeight = 360;
constexpr int kMirrorLayer = 5;

// Runs this test again in a child process that may open a display.
void run_in_child() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const char* display = std::getenv("DISPLAY");
    std::string wrapper;
    if (!display || !*display) {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no display and no xvfb-run";
        wrapper = "xvfb-run -a -s '-screen 0 1920x1080x24' ";
    }
    const std::string cmd = std::string(kChildFlag) + "=1 ASAN_OPTIONS=detect_leaks=0 " + wrapper +
                            "'" + self + "' --gtest_filter=" + filter;
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
}

bool in_child() {
    return std::getenv(kChildFlag) != nullptr;
}

engine::Object* solid(engine::World& w, const char* name, MeshRef mesh, Vec3 at, MaterialRef m) {
    engine::Object* o = w.create(name);
    o->set_position(at);
    o->add<MeshRenderer>(std::move(mesh), std::move(m));
    return o;
}

struct Scene {
    Camera* camera;
    Vec3 red, blue, mirror, magenta, upright, shifted;
};

// Red box on the right, blue on the left, a mirror above them showing a yellow box that
// only a second camera sees, a box with an unknown shader, a broken mesh, and a UI badge.
/// A picture read back from a PNG: RGBA rows from the top.
struct Shot {
    int width = 0, height = 0;
    std::vector<stbi_uc> rgba;
    Color at(Vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, height - 1);
        const stbi_uc* q = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
        return Color(q[0], q[1], q[2], 255) / 255.0f;
    }
    size_t colours() const {  // different colours among every seventh pixel
        std::set<uint32_t> seen;
        for (size_t i = 0; i + 3 < rgba.size(); i += 28)
            seen.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
        return seen.size();
    }
};

/// Takes a screenshot of `w` after `at` seconds and reads it back.
Shot shoot(engine::World& w, double at, std::string& error) {
    static int taken = 0;
    const std::string path = (std::filesystem::temp_directory_path() /
                              fmt::format("jiakao_shot_{}_{}.png", getpid(), ++taken))
                                 .string();
    Shot shot;
    if (!engine::platform::take_screenshot(w, path, at, kWidth, kHeight, &error)) return shot;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 4);
    if (!std::getenv("JIAKAO_KEEP_SHOT")) std::filesystem::remove(path);
    if (!data) {
        error = "the picture cannot be read back";
        return shot;
    }
    shot.rgba.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 4);
    stbi_image_free(data);
    return shot;
}

Scene build(engine::World& w) {
    Scene s{};
    engine::Object* eye = w.create("Main Camera");
    eye->set_position({0, 2, -10});
    eye->look_at({0, 1.5f, 0});
    s.camera = eye->add<Camera>();
    s.camera->culling_mask = ~(1u << kMirrorLayer);

    engine::Object* sun = w.create("Sun");
    sun->set_euler_angles({50, 30, 0});
    sun->add<Light>()->type = LightType::Directional;

    solid(w, "Ground", plane_mesh({40, 40}), {0, 0, 0}, make_material(Color(0.4f, 0.45f, 0.4f, 1)));
    s.red = {3, 0.75f, 0};
    s.blue = {-3, 0.75f, 0};
    s.magenta = {0, 0.5f, -4};
    solid(w, "Red", box_mesh(Vec3(1.5f)), s.red, make_material(Color(0.9f, 0.1f, 0.1f, 1)));
    solid(w, "Blue", box_mesh(Vec3(1.5f)), s.blue, make_material(Color(0.1f, 0.2f, 0.9f, 1)));
    solid(w, "Odd", box_mesh(Vec3(0.6f)), s.magenta,
          make_material(Color(1), nullptr, "NoSuchShader"));
    MeshRef broken = box_mesh();
    broken->indices[0] = 1000;
    solid(w, "Broken", broken, {0, 3, 0}, make_material(Color(1)));

    TextureRef picture = render_target("mirror picture", 128, 128);
    engine::Object* far_box = solid(w, "Far", box_mesh(), {0, -50, 0},
                                    make_material(Color(1, 1, 0, 1), nullptr, "Unlit"));
    far_box->set_layer(kMirrorLayer);
    engine::Object* mirror_eye = w.create("Mirror Camera");
    mirror_eye->set_position({0, -50, -3});
    auto* mirror_cam = mirror_eye->add<Camera>();
    mirror_cam->target = picture;
    mirror_cam->culling_mask = 1u << kMirrorLayer;
    mirror_cam->clear = ClearMode::SolidColor;
    mirror_cam->background = Color(0, 0, 0, 1);
    s.mirror = {0, 4, 0};
    engine::Object* mirror =
        solid(w, "Mirror", plane_mesh({2, 2}), s.mirror, make_material(Color(1), picture, "Unlit"));
    mirror->set_euler_angles({-90, 0, 0});  // faces the main camera

    // Two signs with a white top and a black bottom; the second is moved half a picture by
    // its texture offset, as lamp textures are.
    TextureRef sign = solid_texture("sign", 2, 2, Color(1));
    sign->set_pixels(2, 2, {255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255});
    sign->filter = Filter::Nearest;
    s.upright = {-3, 3.5f, 0};
    s.shifted = {3, 3.5f, 0};
    for (Vec3 at : {s.upright, s.shifted}) {
        auto m = make_material(Color(1), sign, "Unlit");
        if (at == s.shifted) m->set_texture_offset({0, 0.5f});
        solid(w, "Sign", plane_mesh({2, 2}), at, m)->set_euler_angles({-90, 0, 0});
    }

    engine::ui::install_ui(w);
    engine::Object* canvas = w.create("Canvas");
    canvas->add<engine::ui::Canvas>();
    engine::Object* badge = w.create("Badge", canvas);
    auto& rt = engine::ui::rect_of(*badge);
    rt.set_anchors({0, 1}, {0, 1});
    rt.set_size_delta({200, 100});
    rt.set_anchored_position({110, -60});
    badge->add<engine::ui::Image>()->color = Color(0, 1, 0, 1);
    return s;
}

TEST(Screenshot, ShowsTheSceneTheRightWayRound) {
    if (!in_child()) return run_in_child();
    engine::World w;
    const Scene s = build(w);
    std::string error;
    const Shot shot = shoot(w, 0.2, error);
    ASSERT_EQ(shot.width, kWidth) << error;
    ASSERT_EQ(shot.height, kHeight);
    const int width = shot.width, height = shot.height;
    auto at = [&](Vec2 p) { return shot.at(p); };
    auto of = [&](Vec3 world) {
        return at(Vec2(s.camera->world_to_screen(world, Vec2(width, height))));
    };
    EXPECT_GT(shot.colours(), 50u) << "the picture is blank or nearly uniform";

    const Color red = of(s.red), blue = of(s.blue), mirror = of(s.mirror), odd = of(s.magenta);
    EXPECT_GT(red.r, red.g + 0.2f) << "the +X box is on the right";
    EXPECT_GT(red.r, red.b + 0.2f);
    EXPECT_GT(blue.b, blue.r + 0.2f) << "the -X box is on the left";
    EXPECT_GT(mirror.r, 0.6f) << "the mirror shows the second camera's picture";
    EXPECT_GT(mirror.g, 0.6f);
    EXPECT_LT(mirror.b, 0.3f);
    EXPECT_GT(odd.r, 0.8f) << "an unknown shader draws magenta";
    EXPECT_LT(odd.g, 0.2f);
    EXPECT_GT(odd.b, 0.8f);
    const Vec3 half_up{0, 0.5f, 0};
    EXPECT_GT(of(s.upright + half_up).r, 0.9f) << "a picture's top row is at the top";
    EXPECT_LT(of(s.upright - half_up).r, 0.1f);
    EXPECT_LT(of(s.shifted + half_up).r, 0.1f) << "a texture offset moves the picture";
    EXPECT_GT(of(s.shifted - half_up).r, 0.9f);
    const Color sky = at({width / 2.0f, 2});
    EXPECT_GT(sky.b, sky.r) << "sky at the top";
    const Color badge = at({55, 30});
    EXPECT_GT(badge.g, 0.9f) << "the UI is drawn over the scene, scaled to the window";
    EXPECT_LT(badge.r, 0.1f);

    bool told_shader = false, told_mesh = false;
    for (const auto& e : w.log().recent()) {
        told_shader |= e.text.find("no shader named NoSuchShader") != std::string::npos;
        told_mesh |= e.text.find("not drawn") != std::string::npos;
    }
    EXPECT_TRUE(told_shader);
    EXPECT_TRUE(told_mesh);
}

/// Draws a world frame by frame through the GL renderer into an offscreen picture, reading
/// each frame back with the renderer's counts.
struct Offscreen {
    std::unique_ptr<engine::platform::Window> window;
    gl::GlRenderer* renderer = nullptr;
    bool open(engine::World& w, std::string& error) {
        engine::platform::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.hidden = true;
        o.vsync = false;
        window = engine::platform::Window::open(o, error);
        if (!window) return false;
        auto owned = std::make_unique<gl::GlRenderer>();
        renderer = owned.get();
        renderer->set_offscreen(kWidth, kHeight);
        render_system(w).set_backend(std::move(owned));
        engine::platform::set_screen_size(w, Vec2(kWidth, kHeight));
        return true;
    }
    Shot frame(engine::World& w) {
        w.frame(1.0 / 60);
        return {kWidth, kHeight, renderer->read_pixels()};
    }
};

// Boxes of one material and one mesh, or meshes alike in every vertex (the same box built
// again), are one instanced draw, each where it stands; a box of another material is a draw
// of its own, but not in the sun's shadow pass.
TEST(Screenshot, AlikeBoxesAreOneInstancedDraw) {
    if (!in_child()) return run_in_child();
    engine::World w;
    engine::Object* eye = w.create("Camera");
    eye->set_position({0, 3, -12});
    eye->look_at({0, 0.5f, 0});
    auto* cam = eye->add<Camera>();
    cam->clear = ClearMode::SolidColor;
    cam->background = Color(0, 0, 0, 1);
    engine::Object* sun = w.create("Sun");
    sun->set_euler_angles({50, 30, 0});
    sun->add<Light>()->type = LightType::Directional;
    const MeshRef box = box_mesh(Vec3(1));
    const MaterialRef red = make_material(Color(0.9f, 0.1f, 0.1f, 1));
    std::vector<Vec3> reds;
    for (float x = -6; x <= 6; x += 3) reds.push_back({x, 0.5f, 0});
    for (Vec3 at : reds) solid(w, "Red", at.x < 0 ? box : box_mesh(Vec3(1)), at, red);
    const Vec3 blue{0, 2.5f, 0};
    solid(w, "Blue", box_mesh(Vec3(1)), blue, make_material(Color(0.1f, 0.2f, 0.9f, 1)));
    set_quality(render_settings(w), Quality::Medium);
    Offscreen view;
    std::string error;
    ASSERT_TRUE(view.open(w, error)) << error;
    const Shot shot = view.frame(w);
    const FrameStats stats = view.renderer->stats();
    EXPECT_EQ(stats.instances, 12) << "six boxes, drawn lit and into the shadow map";
    EXPECT_EQ(stats.draw_calls, 3) << "lit, the red ones as one draw and the blue one";
    EXPECT_EQ(stats.shadow_draw_calls, 1) << "the shadow map needs no material: all six in one";
    EXPECT_EQ(stats.triangles, 12 * 12);
    auto of = [&](Vec3 p) { return shot.at(Vec2(cam->world_to_screen(p, Vec2(kWidth, kHeight)))); };
    for (Vec3 at : reds) {
        const Color c = of(at);
        EXPECT_GT(c.r, c.g + 0.2f) << "no red box at x " << at.x;
    }
    EXPECT_GT(of(blue).b, of(blue).r + 0.2f) << "the blue box";
    render_system(w).set_backend(nullptr);
}

// A shader added after the first frame draws from the next; only its program is built.
TEST(Screenshot, AShaderAddedLaterIsBuiltAlone) {
    if (!in_child()) return run_in_child();
    engine::World w;
    engine::Object* eye = w.create("Camera");
    eye->set_position({0, 1, -6});
    eye->look_at({0, 0.5f, 0});
    auto* cam = eye->add<Camera>();
    engine::Object* sun = w.create("Sun");
    sun->add<Light>()->type = LightType::Directional;
    solid(w, "Grey", box_mesh(Vec3(1)), {-1.5f, 0.5f, 0}, make_material(Color(0.5f)));
    const Vec3 late{1.5f, 0.5f, 0};
    solid(w, "Late", box_mesh(Vec3(1)), late, make_material(Color(1), nullptr, "LateGreen"));
    Offscreen view;
    std::string error;
    ASSERT_TRUE(view.open(w, error)) << error;
    const Vec2 late_px(cam->world_to_screen(late, Vec2(kWidth, kHeight)));
    EXPECT_GT(view.frame(w).at(late_px).b, 0.8f) << "magenta while the shader is unknown";
    add_shader(
        {"LateGreen", false, Blend::Opaque, false, "vec4 surface() { return vec4(0, 1, 0, 1); }"});
    const Shot shot = view.frame(w);
    EXPECT_EQ(view.renderer->stats().programs_built, 1) << "the grey box's program was kept";
    EXPECT_GT(shot.at(late_px).g, 0.8f);
    EXPECT_LT(shot.at(late_px).b, 0.2f);
    render_system(w).set_backend(nullptr);
}

// A post in the sun on grey ground, seen from above: its shadow falls towards +Z.
TEST(Screenshot, TheSunCastsShadowsAboveLowQuality) {
    if (!in_child()) return run_in_child();
    struct Case {
        Quality quality;
        bool shadow;
    } const cases[] = {{Quality::Low, false}, {Quality::Medium, true}, {Quality::High, true}};
    float lit_without = -1;  // lit ground at low quality
    for (const Case& c : cases) {
        engine::World w;
        engine::Object* eye = w.create("Camera");
        eye->set_position({6, 12, 1});  // off to the side, so that the post hides no ground
        eye->look_at({0, 0, 1});
        auto* cam = eye->add<Camera>();
        engine::Object* sun = w.create("Sun");
        sun->set_euler_angles({60, 0, 0});  // travelling down and towards +Z
        sun->add<Light>()->type = LightType::Directional;
        solid(w, "Ground", plane_mesh({40, 40}), {0, 0, 0}, make_material(Color(0.6f)));
        solid(w, "Post", box_mesh({0.6f, 3, 0.6f}), {0, 1.5f, 0}, make_material(Color(0.6f)));
        set_quality(render_settings(w), c.quality);
        std::string error;
        const Shot shot = shoot(w, 0.1, error);
        ASSERT_EQ(shot.width, kWidth) << error;
        auto ground = [&](Vec3 p) {
            const Color k = shot.at(Vec2(cam->world_to_screen(p, Vec2(kWidth, kHeight))));
            return (k.r + k.g + k.b) / 3;
        };
        const float shaded = ground({0, 0, 1.2f}), lit = ground({-2.5f, 0, 1.2f});
        if (lit_without < 0) lit_without = lit;
        EXPECT_NEAR(lit, lit_without, 0.03f) << quality_name(c.quality) << ": sunlit ground shaded";
        if (c.shadow) {
            EXPECT_LT(shaded, lit * 0.75f) << quality_name(c.quality) << ": no shadow";
        } else {
            EXPECT_NEAR(shaded, lit, 0.03f) << quality_name(c.quality) << ": a shadow";
        }
    }
}

// Every driving scene as the game builds it draws a picture, not a blank.
TEST(Screenshot, EveryDrivingSceneShowsAPicture) {
    if (!in_child()) return run_in_child();
    for (const char* scene : {"Car_Drive_Ginung", "Car_Drive_Juhang", "Parking"}) {
        engine::World w;
        jiakao::Options o;
        o.prefs = ":memory:";
        o.scene = scene;
        o.screenshot = "shot.png";
        std::string error;
        ASSERT_TRUE(jiakao::set_up_world(w, o, error)) << error;
        const Shot shot = shoot(w, 0.5, error);
        ASSERT_EQ(shot.width, kWidth) << scene << ": " << error;
        EXPECT_GT(shot.colours(), 200u) << scene << ": the picture is blank or nearly uniform";
        size_t dark = 0;
        for (size_t i = 0; i + 3 < shot.rgba.size(); i += 4)
            dark += shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2] < 30;
        EXPECT_LT(dark, shot.rgba.size() / 4 / 2) << scene << ": mostly black";
    }
}

/// Runs scenario lines against `w`; false, with the runner's report in `error`, when one fails.
bool run_lines(engine::World& w, const std::string& lines, std::string& error) {
    std::ostringstream out;
    jiakao::ScenarioRunner runner(w, 1.0 / 60, out,
                                  [&w](const std::string& n) { return jiakao::load_scene(w, n); });
    const bool ok = runner.run(jiakao::parse_script(lines)) == 0;
    if (!ok) error = out.str();
    return ok;
}

/// Where the shown interior's speedometer needle points on screen, degrees (counter-clockwise
/// from the right, y up), from the needle-coloured pixels about its pivot; NaN when fewer
/// than a handful of them show.
float needle_on_screen(engine::World& w, const Shot& shot) {
    const auto* seat = w.find_component<game::GearSwich>()->DownCamera.get();
    for (auto* meter : w.find_components<game::SpeedoMeter>()) {
        const engine::Object* needle = meter->rectT.get();
        if (!needle || !needle->active_in_hierarchy()) continue;
        const Vec2 size(shot.width, shot.height);
        const Vec2 pivot(seat->world_to_screen(needle->position(), size));
        // The needle's length on screen: its meshes' corners farthest from the pivot.
        float reach = 0;
        auto measure = [&](auto&& self, const engine::Object& o) -> void {
            if (const auto* r = o.get<MeshRenderer>(); r && r->mesh) {
                const engine::render::Bounds b = r->mesh->bounds();
                for (int k = 0; k < 8; ++k) {
                    const Vec3 corner{k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y,
                                      k & 4 ? b.max.z : b.min.z};
                    const Vec3 world(o.local_to_world() * engine::Vec4(corner, 1));
                    reach = std::max(
                        reach, glm::distance(pivot, Vec2(seat->world_to_screen(world, size))));
                }
            }
            for (const engine::Object* child : o.children()) self(self, *child);
        };
        measure(measure, *needle);
        reach *= 1.1f;
        Vec2 sum{0};
        int count = 0;
        for (float y = pivot.y - reach; y <= pivot.y + reach; ++y)
            for (float x = pivot.x - reach; x <= pivot.x + reach; ++x) {
                const Color c = shot.at({x, y});
                if (glm::distance(Vec2(x, y), pivot) > reach || c.r < 0.7f || c.g > 0.5f ||
                    c.b > 0.35f || c.r < c.g + 0.35f)
                    continue;
                sum += Vec2(x, y) - pivot;
                ++count;
            }
        if (count < 6) return NAN;
        return glm::degrees(std::atan2(-sum.y, sum.x));
    }
    return NAN;
}

// In every driving scene, seen from the driver's seat: a picture, not a blank, and the
// speedometer's needle turns between a frame at rest and one after driving off with the
// accelerator pedal held.
TEST(Screenshot, TheNeedleTurnsInEveryDrivingScene) {
    if (!in_child()) return run_in_child();
    constexpr const char* kStart =
        "press safeobject\npress keyobject\npress sidegearobject\ndown BrakeBTn\n"
        "value GearSwich.slider 3\nup BrakeBTn\nwait 4\n";  // till the subtitles have gone
    struct Case {
        const char* scene;
        const char* lead_in;  // the scene made and shown from the seat
        const char* start;    // ready to drive off
    } const cases[] = {
        {"yard",
         "pref set SceneCheck 1\nscene Car_Drive_Ginung\nset GearSwich.randomvar 0\n"
         "call GearSwich.ButtoncheckFun 2\nhide scrollp\n",
         "until GearSwich.audiovar == 24 timeout 3\npress sidegearobject\ndown BrakeBTn\n"
         "value GearSwich.slider 3\nup BrakeBTn\n"},
        {"road test", "pref set SceneCheck 2\nscene Car_Drive_Juhang\n",
         "press safeobject\npress keyobject\nwait 2\npress sidegearobject\ndown BrakeBTn\n"
         "value GearSwich.slider 3\nup BrakeBTn\npress arrow1\nwait 1\n"},
        {"parking lot", "scene Parking\n", kStart},
        {"highway", "pref set SceneCheck 5\nscene HighWay\n", kStart},
    };
    for (const Case& c : cases) {
        engine::World w;
        jiakao::Options o;
        o.prefs = ":memory:";
        o.screenshot = "shot.png";
        std::string error;
        ASSERT_TRUE(jiakao::set_up_world(w, o, error)) << error;
        const std::string seat = "call GearSwich.SWCamera\n";  // the front, above, the seat
        ASSERT_TRUE(run_lines(w, c.lead_in + std::string("wait 0.5\n") + seat + seat + seat, error))
            << c.scene << ": " << error;
        const Shot rest = shoot(w, 0.3, error);
        ASSERT_EQ(rest.width, kWidth) << c.scene << ": " << error;
        const float at_rest = needle_on_screen(w, rest);
        ASSERT_TRUE(run_lines(w, c.start + std::string("down AccelBTn\nwait 3\n"), error))
            << c.scene << ": " << error;
        const Shot moving = shoot(w, 0.1, error);
        ASSERT_EQ(moving.width, kWidth) << c.scene << ": " << error;
        const float driving = needle_on_screen(w, moving);
        const auto speed = static_cast<float>(
            w.find_component<game::CarControleScriptAndroid>()->currentSpeed);  // km/h

        EXPECT_GT(moving.colours(), 200u) << c.scene << ": the picture is blank or nearly uniform";
        size_t dark = 0;
        for (size_t i = 0; i + 3 < moving.rgba.size(); i += 4)
            dark += moving.rgba[i] + moving.rgba[i + 1] + moving.rgba[i + 2] < 30;
        EXPECT_LT(dark, moving.rgba.size() / 4 / 2) << c.scene << ": mostly black";
        EXPECT_GT(speed, 5) << c.scene << ": the car did not drive off";
        ASSERT_FALSE(std::isnan(at_rest)) << c.scene << ": no needle on the dial at rest";
        ASSERT_FALSE(std::isnan(driving)) << c.scene << ": no needle on the dial while driving";
        // Speed turns the needle clockwise on the dial's face, 0.75° a km/h: at least half
        // that on screen.
        const float turned = std::remainder(at_rest - driving, 360.0f);
        EXPECT_GT(turned, 0.75f * speed * 0.5f)
            << c.scene << ": the needle turned " << turned << "° at " << speed << " km/h";
    }
}

TEST(Screenshot, UnwritablePathIsRefusedWithAReason) {
    if (!in_child()) return run_in_child();
    engine::World w;
    build(w);
    std::string error;
    EXPECT_FALSE(
        engine::platform::take_screenshot(w, "/nonexistent-folder/shot.png", 0, 64, 64, &error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

}  // namespace
