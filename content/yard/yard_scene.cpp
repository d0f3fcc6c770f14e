#include "content/yard/yard_scene.h"

#include "content/car/car_rig.h"
#include "content/cockpit/cockpit_kit.h"
#include "content/kit/scenery.h"
#include "content/yard/skills_panel.h"
#include "content/yard/yard_frame.h"
#include "engine/render/texture.h"

namespace content {

using engine::Vec3;
namespace render = engine::render;

namespace {
/// A painted rectangle outline on the ground.
void box_outline(engine::World& w, engine::Object* parent, Vec3 centre, float width, float length,
                 const render::MaterialRef& m) {
    const float hx = width / 2, hz = length / 2;
    const Vec3 c[4] = {centre + Vec3(-hx, 0, -hz), centre + Vec3(hx, 0, -hz),
                       centre + Vec3(hx, 0, hz), centre + Vec3(-hx, 0, hz)};
    for (int i = 0; i < 4; ++i) kit::paint_line(w, parent, c[i], c[(i + 1) % 4], 0.15f, m);
}
}  // namespace

void build_yard_scene(engine::World& w) {
    using namespace yard;
    kit::sun(w, {50, 30, 0});
    auto asphalt = render::make_material(
        {1, 1, 1, 1}, render::checker_texture("yard asphalt", 64, 64, {0.31f, 0.32f, 0.33f, 1},
                                              {0.29f, 0.3f, 0.31f, 1}, 16));
    asphalt->set_texture_scale({16, 24});
    auto grass = render::make_material({0.3f, 0.52f, 0.24f, 1});
    auto white = render::make_material({0.95f, 0.95f, 0.92f, 1}, nullptr, "Unlit", "paint");
    auto yellow = render::make_material({0.95f, 0.8f, 0.15f, 1}, nullptr, "Unlit", "yellow paint");

    kit::ground(w, "Yard", kCentre, {kWidth, kLength}, asphalt);
    kit::ground(w, "Field", kCentre + Vec3(0, -0.02f, 0), {kWidth + 200, kLength + 200}, grass);
    engine::Object* marks = w.create("Markings");

    // Start box at the south-west corner, finish box beside it.
    const Vec3 start_box = kCentre + Vec3(-kWidth / 2 + 8, 0, -kLength / 2 + 10);
    const Vec3 finish_box = kCentre + Vec3(-kWidth / 2 + 20, 0, -kLength / 2 + 10);
    box_outline(w, marks, start_box, 3.4f, 7, white);
    box_outline(w, marks, finish_box, 3.4f, 7, yellow);

    w.create("SceneGinung")->add<game::SceneGinung>();
    CarRig car = build_car(w, kSaloon, start_box + Vec3(0, 0.05f, 0), 0, "MainCar");
    Cockpit cockpit = build_cockpit(w, car);
    game::GearSwich& g = *cockpit.controller;
    g.dangerlight = 0;  // the test expects the hazard lights off from the start
    yard::build_skills_panels(w, g, *cockpit.canvas_up);

    // Practice start positions, moved to their stations when the yard is laid out.
    const std::pair<game::ObjRef game::GearSwich::*, const char*> positions[] = {
        {&game::GearSwich::Position2, "Position2"}, {&game::GearSwich::Position3, "Position3"},
        {&game::GearSwich::Position4, "Position4"}, {&game::GearSwich::Position5, "Position5"},
        {&game::GearSwich::Position6, "Position6"}, {&game::GearSwich::Position7, "Position7"},
        {&game::GearSwich::Position56, "Position56"},
    };
    engine::Object* holder = w.create("Positions");
    for (const auto& [field, name] : positions) {
        engine::Object* p = w.create(name, holder);
        p->set_position(start_box + Vec3(0, 0.05f, 0));
        g.*field = p;
    }
}

}  // namespace content
