/*
 * Checks that frame_signature gives the same number while a scene stands still and another one
 * after an edit that shows on screen. A small scene with a box, a sun, a camera and a label is
 * stepped by next_frame(), which runs the world for a frame and then takes its signature. The
 * tests compare numbers from before and after an edit, so that edit must be the only difference
 * between the two frames.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frame_signature.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/build.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::Color;
using engine::Vec3;
namespace r = engine::render;
namespace ui = engine::ui;

// A camera looking at a box under the sun, with a line of text over it.
struct Still {
    engine::World w;
    r::MeshRenderer* box = nullptr;
    r::TextureRef paint = r::solid_texture("paint", 4, 4, Color(1));
    ui::Text* text = nullptr;
    r::Camera* camera = nullptr;

    Still() {
        ui::install_ui(w);
        w.create("Sun")->add<r::Light>()->type = r::LightType::Directional;
        engine::Object* eye = w.create("Eye");
        eye->set_position({0, 1, -5});
        camera = eye->add<r::Camera>();
        box =
            w.create("Box")->add<r::MeshRenderer>(r::box_mesh(), r::make_material(Color(1), paint));
        engine::Object& canvas = ui::add_canvas(w, "Canvas");
        text = ui::add_element(canvas, "Label", {300, 40}).add<ui::Text>();
        text->text = "请系好安全带";
        // One frame runs before a signature is taken, so that work done only on the first frame is
        // not mistaken for a change.
        w.frame(1.0 / 60);
    }
    // The signature is read after the frame has run, so an edit made between two calls shows up in
    // the second one.
    uint64_t next_frame() {
        w.frame(1.0 / 60);
        return r::frame_signature(w);
    }
};

TEST(FrameSignature, StillFrameKeepsItsSignature) {
    Still s;
    const uint64_t first = s.next_frame();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.next_frame(), first) << "frame " << i;
}

TEST(FrameSignature, EveryVisibleChangeChangesIt) {
    const struct {
        const char* what;
        std::function<void(Still&)> change;
    } cases[] = {
        {"box moved",
         [](Still& s) {
             s.box->object().set_position({0, 0.01f, 0});
         }},
        {"camera turned",
         [](Still& s) {
             s.camera->object().set_euler_angles({0, 1, 0});
         }},
        {"camera zoomed", [](Still& s) { s.camera->field_of_view = 40; }},
        {"box hidden", [](Still& s) { s.box->set_enabled(false); }},
        {"colour", [](Still& s) { s.box->shared_material()->set_color(Color(1, 0, 0, 1)); }},
        {"texture pixel", [](Still& s) { s.paint->set_pixel(0, 0, Color(0, 0, 0, 1)); }},
        {"mesh edited",
         [](Still& s) {
             s.box->mesh->vertices[0].x += 0.1f;
             // The vertices are written in place through a plain field, so changed() has to
             // announce the edit; the mesh pointer held by the box stays the same.
             s.box->mesh->changed();
         }},
        {"new mesh",
         [](Still& s) {
             s.box->mesh = r::box_mesh({2, 1, 1});
         }},
        {"sun", [](Still& s) { s.w.find_component<r::Light>()->intensity = 0.5f; }},
        {"fog", [](Still& s) { r::render_settings(s.w).fog = !r::render_settings(s.w).fog; }},
        {"quality", [](Still& s) { r::set_quality(r::render_settings(s.w), r::Quality::Low); }},
        {"shadow reach", [](Still& s) { r::render_settings(s.w).shadow_distance = 20; }},
        {"window size",
         [](Still& s) {
             r::render_system(s.w).set_screen_size({800, 600});
         }},
        {"UI text", [](Still& s) { s.text->text = "起步"; }},
        {"UI colour", [](Still& s) { s.text->color = Color(1, 0.9f, 0.2f, 1); }},
    };
    for (const auto& c : cases) {
        // A fresh scene for each case keeps the edits from adding up, so a failure points at the
        // one edit named in the message.
        Still s;
        const uint64_t before = s.next_frame();
        c.change(s);
        EXPECT_NE(s.next_frame(), before) << c.what;
    }
}

}  // namespace
