#include "content/highway/highway_scene.h"

#include <fmt/format.h>

#include "content/car/car_rig.h"
#include "content/cockpit/cockpit_kit.h"
#include "content/cockpit/pause_menu.h"
#include "content/kit/scenery.h"
#include "game/vehicle/fall_guard.h"

namespace content {

namespace render = engine::render;

namespace {
// The road's plan, in metres (x east, z north along the road).
constexpr float kLength = 2000;     ///< from z = 0 to z = kLength
constexpr float kCarriageway = 11;  ///< three lanes each way
constexpr float kMedian = 3;        ///< between the carriageways
constexpr float kLane = kCarriageway / 3;
constexpr float kHalf = kMedian / 2 + kCarriageway;  ///< the road's edge from its centre line
constexpr float kLostBeyond = 10;
}  // namespace

void build_highway_scene(engine::World& w) {
    kit::sun(w, {45, 40, 0});
    auto asphalt = render::make_material({0.28f, 0.29f, 0.3f, 1});
    auto grass = render::make_material({0.3f, 0.52f, 0.24f, 1});
    auto paint = render::make_material({0.95f, 0.95f, 0.92f, 1}, nullptr, "Unlit", "paint");
    auto yellow = render::make_material({0.95f, 0.8f, 0.15f, 1}, nullptr, "Unlit", "yellow paint");
    auto barrier = render::make_material({0.7f, 0.7f, 0.68f, 1});

    const float mid = kLength / 2;
    kit::ground(w, "Road", {0, 0, mid}, {2 * kHalf, kLength + 40}, asphalt);
    kit::ground(w, "Field", {0, -0.02f, mid}, {2 * kHalf + 200, kLength + 240}, grass);
    engine::Object* scenery = w.create("Scenery");
    engine::Object* lines = w.create("Lines", scenery);
    kit::solid_box(w, scenery, "Median", {0, 0.4f, mid}, {kMedian - 1, 0.8f, kLength}, 0, barrier);
    for (float side : {-1.0f, 1.0f}) {
        const float inner = side * kMedian / 2, outer = side * kHalf;
        kit::paint_line(w, lines, {inner + side * 0.3f, 0, 0}, {inner + side * 0.3f, 0, kLength},
                        0.15f, yellow);
        kit::paint_line(w, lines, {outer - side * 0.3f, 0, 0}, {outer - side * 0.3f, 0, kLength},
                        0.15f, paint);
        for (int lane = 1; lane < 3; ++lane)  // dashed lane lines
            for (float z = 0; z < kLength; z += 15)
                kit::paint_line(w, lines, {inner + side * lane * kLane, 0, z},
                                {inner + side * lane * kLane, 0, z + 6}, 0.15f, paint);
        for (float z = 40; z < kLength; z += 80)
            kit::lamp_post(w, scenery, {outer + side * 2, 0, z});
    }
    const kit::WallLook wall{1.2f, 0.6f, barrier, nullptr};
    const kit::EdgeCorner edge[] = {{{-kHalf, -20}, &wall},
                                    {{kHalf, -20}, &wall},
                                    {{kHalf, kLength + 20}, &wall},
                                    {{-kHalf, kLength + 20}, &wall}};
    kit::edge_walls(w, scenery, "Walls", 0, edge);

    // The player's car in the middle lane of the northbound carriageway.
    const float start_x = kMedian / 2 + 1.5f * kLane;
    CarRig car = build_car(w, kSaloon, {start_x, 0.05f, 10}, 0, "FreeJuhang");
    Cockpit cockpit = build_cockpit(w, car);
    cockpit.controller->checkScene = 2;
    cockpit.controller->keyready = 1;
    cockpit.controller->dangerlight = 0;
    add_pause_menu(w, cockpit, Restart::Highway);

    auto* guard = car.car->add<game::FallGuard>();
    guard->body = car.controller->rb;
    guard->bounds_min = {-kHalf - kLostBeyond, guard->bounds_min.y, -20 - kLostBeyond};
    guard->bounds_max = {kHalf + kLostBeyond, guard->bounds_max.y, kLength + 20 + kLostBeyond};
    guard->messages = cockpit.controller;
    engine::Object* points = w.create("RoadPoints");
    for (int i = 0; i * 100.0f < kLength; ++i) {
        engine::Object* p = w.create(fmt::format("RoadPoint{}", i + 1), points);
        p->set_position({start_x, 0.05f, 10 + i * 100.0f});
        guard->road_points.push_back(p);
    }
}

}  // namespace content
