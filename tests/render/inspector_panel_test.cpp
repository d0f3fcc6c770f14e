/*
 * Draws the inspector panel against a live world inside an ImGui context that has no window, and
 * checks its selection and its frame-rate reading. The fixture's frame() runs one ImGui frame
 * around panel.draw(); world.frame() is a separate step that supplies the frame times being
 * measured. The Everything component exists to put each kind of reflected field before the panel,
 * and FrameRate is also tested alone with made-up frame times.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/world.h"
#include "engine/inspector/frame_rate.h"
#include "engine/inspector/panel.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"

namespace {

// A component with a field of every reflected kind.
class Everything : public engine::Component {
    JIAKAO_COMPONENT(Everything)
  public:
    int count = 3;
    float speed = 1.5f;
    bool on = true;
    std::string label = "提示";
    engine::Vec2 v2{1, 2};
    engine::Vec3 v3{1, 2, 3};
    engine::Color color{1, 0, 0, 1};
    engine::Ref<engine::Object> target;
    engine::Ref<engine::render::Camera> camera;
    std::vector<int> list{1, 2, 3};
};

// Only fields listed here are reflected, so a new kind of field must be added both to the class
// and to this chain before the panel test covers it.
void Everything::describe(engine::TypeBuilder<Everything>& t) {
    t.field("count", &Everything::count)
        .field("speed", &Everything::speed)
        .field("on", &Everything::on)
        .field("label", &Everything::label)
        .field("v2", &Everything::v2)
        .field("v3", &Everything::v3)
        .field("color", &Everything::color)
        .field("target", &Everything::target)
        .field("camera", &Everything::camera)
        .field("list", &Everything::list);
}

// Runs inspector frames in an ImGui context without a window or GPU.
class PanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1280, 720);
        // Without a file name ImGui neither loads nor saves window settings, so runs do not affect
        // one another through the disk.
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the font atlas, which ImGui needs before NewFrame(). A
        // rendering backend would normally do this; the pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override { ImGui::DestroyContext(context); }
    void frame() {
        // ImGui expects a positive time step. It is fixed here and has no part in the rate the
        // panel reports.
        ImGui::GetIO().DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        panel.draw(world);
        ImGui::Render();
    }
    ImGuiContext* context = nullptr;
    engine::World world;
    engine::inspector::Panel panel;
};

TEST_F(PanelTest, DrawsEveryKindOfFieldAndFollowsSelectionAway) {
    engine::Object* root = world.create("Car");
    engine::Object* child = world.create("BackMirror", root);
    child->set_active(false);
    auto* e = root->add<Everything>();
    e->target = child;
    auto* cam = world.create("Camera")->add<engine::render::Camera>();
    e->camera = cam;
    root->add<engine::render::MeshRenderer>(engine::render::box_mesh(),
                                            engine::render::make_material(engine::Color(1)));
    world.create("Sun")->add<engine::render::Light>();
    world.log().line("广告管理器已就绪");

    // The selections cover an object with several components, an inactive child and the camera.
    // Each is drawn twice because ImGui lays out some things from sizes measured in the previous
    // frame.
    for (engine::Object* o : {root, child, &cam->object()}) {
        panel.select(o);
        frame();
        frame();
        EXPECT_EQ(panel.selected(), o);
    }
    panel.select(root);
    root->destroy();
    // The world runs a frame between destroy() and the draw, so the removal has taken effect when
    // the panel looks at its selection.
    world.frame(1.0 / 60);
    frame();
    EXPECT_EQ(panel.selected(), nullptr) << "a destroyed selection reads as none";
}

struct RateCase {
    const char* name;
    std::vector<std::pair<int, double>> frames;  // runs of frames: how many, seconds each
    double rate;
};

// Thirty frames of 1/30 s fill the last second, so the 600 faster ones before them no longer
// count. Ten frames of 0.1 s read as 10; counting the five empty ones would make it 15.
const std::vector<RateCase> kRateCases = {
    {"nothing counted yet", {}, 0},
    {"one frame", {{1, 0.25}}, 4},
    {"steady frames", {{120, 1.0 / 60}}, 60},
    {"the last second only", {{600, 1.0 / 60}, {30, 1.0 / 30}}, 30},
    {"frames of no time are not counted", {{10, 0.1}, {5, 0}}, 10},
};

TEST(FrameRate, AveragesTheLastSecond) {
    for (const RateCase& c : kRateCases) {
        SCOPED_TRACE(c.name);
        engine::inspector::FrameRate meter;
        for (auto [count, seconds] : c.frames)
            for (int i = 0; i < count; ++i) meter.add(seconds);
        // The tolerance leaves room for one frame on the edge of the second: 31 frames over 1 +
        // 1/60 s read 30.49 instead of 30.
        EXPECT_NEAR(meter.rate(), c.rate, 0.6);
    }
}

// Slow frames seen the last time the inspector was open do not weigh on the first reading
// after it opens again.
TEST_F(PanelTest, FrameRateCountsFromOpening) {
    for (int i = 0; i < 20; ++i) {
        world.frame(0.1);
        frame();
    }
    EXPECT_NEAR(panel.frame_rate(), 10, 0.6);
    for (int i = 0; i < 100; ++i) world.frame(1.0 / 60);  // closed: the panel is not drawn
    // Must come before the next measured frame: it drops the old 0.1 s frames, which would
    // otherwise pull the reading well below 60.
    panel.opened();
    world.frame(1.0 / 60);
    frame();
    EXPECT_NEAR(panel.frame_rate(), 60, 0.6);
}

}  // namespace
