#include "content/parking/parking_scene.h"

#include <fmt/format.h>

#include "content/bike/motorbike_rig.h"
#include "content/car/car_rig.h"
#include "content/cockpit/cockpit_kit.h"
#include "content/cockpit/pause_menu.h"
#include "content/flow/portal_kit.h"
#include "content/kit/ad_objects.h"
#include "content/kit/scenery.h"
#include "content/kit/scenery_models.h"
#include "engine/render/texture.h"
#include "game/vehicle/fall_guard.h"

namespace content {

using engine::Vec3;
namespace render = engine::render;

namespace {
// The lot's plan, in metres from its centre (x east, z north). The scenery, the walls, the
// road points and the fall guard's bounds all read these numbers.
constexpr float kLotX = 150, kLotZ = 100;  ///< the asphalt
constexpr float kKerb = 0.3f;              ///< kerb width along the lot's edge
constexpr float kEntrance = 24;            ///< the gap in the south kerb, closed by a gate
/// The walls' inner faces: just outside the kerbs.
constexpr float kEdgeX = kLotX / 2 + kKerb / 2, kEdgeZ = kLotZ / 2 + kKerb / 2;
constexpr float kBayWidth = 2.6f, kBayDepth = 5.2f;
constexpr float kRows[] = {28, 0, -28};  ///< centre lines of the double rows of bays
constexpr float kBaysX = 52;             ///< the bays run from -kBaysX to kBaysX
/// Centre lines of the aisles: between the rows, and along the north and south edges.
constexpr float kAisles[] = {41.6f, 14, -14, -41.6f};
constexpr engine::Vec2 kStart{-45, -45};  ///< the player's car, facing east along the south edge
/// Beyond the walls by this much a car counts as lost (metres); the field reaches further.
constexpr float kLostBeyond = 10;

/// A row of bays along x at `z`, opening towards +z (`facing` 1) or -z (-1).
void bay_row(engine::World& w, engine::Object* lines, float x0, float x1, float z, float facing,
             const render::MaterialRef& paint) {
    for (float x = x0; x <= x1 + 0.01f; x += kBayWidth)
        kit::paint_line(w, lines, {x, 0, z}, {x, 0, z - facing * kBayDepth}, 0.12f, paint);
    kit::paint_line(w, lines, {x0, 0, z - facing * kBayDepth}, {x1, 0, z - facing * kBayDepth},
                    0.12f, paint);
}

/// Concrete walls round the lot just outside its kerbs; a closed gate across the entrance.
void build_walls(engine::World& w, engine::Object* parent) {
    auto stripes = render::make_material(
        {1, 1, 1, 1}, render::checker_texture("gate stripes", 8, 8, {0.85f, 0.15f, 0.12f, 1},
                                              {0.92f, 0.92f, 0.9f, 1}, 2));
    stripes->set_texture_scale({1, 12});
    const kit::WallLook wall{1.2f, 0.6f, render::make_material({0.68f, 0.67f, 0.64f, 1}),
                             render::make_material({0.52f, 0.52f, 0.5f, 1})};
    const kit::WallLook gate{1.2f, 0.6f, stripes, nullptr};
    const float gx = kEntrance / 2;
    const kit::EdgeCorner edge[] = {
        {{-kEdgeX, -kEdgeZ}, &wall}, {{-gx, -kEdgeZ}, &gate},   {{gx, -kEdgeZ}, &wall},
        {{kEdgeX, -kEdgeZ}, &wall},  {{kEdgeX, kEdgeZ}, &wall}, {{-kEdgeX, kEdgeZ}, &wall},
    };
    kit::edge_walls(w, parent, "Walls", 0, edge);
}

/// Round the lot, outside its walls: lamps reaching over them, a ring of trees (none before
/// the gate) and buildings beyond on the field, their fronts towards the lot.
void build_surroundings(engine::World& w, engine::Object* parent) {
    using kit::Model;
    engine::Object* round = w.create("Surroundings", parent);
    const float lx = kEdgeX + 1.5f, lz = kEdgeZ + 1.5f;  // lamps, just outside the walls
    for (float x = -60; x <= 60; x += 30) {
        kit::place_model(w, round, Model::LampPost, {x, 0, lz}, 180);
        if (std::abs(x) > kEntrance) kit::place_model(w, round, Model::LampPost, {x, 0, -lz}, 0);
    }
    for (float z : {-30.0f, 0.0f, 30.0f}) {
        kit::place_model(w, round, Model::LampPost, {lx, 0, z}, -90);
        kit::place_model(w, round, Model::LampPost, {-lx, 0, z}, 90);
    }
    const float tx = kEdgeX + 6, tz = kEdgeZ + 6;  // trees
    int n = 0;
    auto tree = [&](float x, float z) {
        ++n;
        kit::place_model(w, round, n % 3 ? Model::TreeBroad : Model::TreePine, {x, 0, z},
                         static_cast<float>(n * 47 % 360));
    };
    for (float x = -tx; x <= tx + 0.1f; x += 10) {
        tree(x, tz);
        if (std::abs(x) > kEntrance) tree(x, -tz);
    }
    for (float z = -tz + 10; z < tz - 5; z += 10) {
        tree(tx, z);
        tree(-tx, z);
    }
    struct Placed {
        Model model;
        engine::Vec2 at;
        float yaw;
    };
    constexpr Placed kBuildings[] = {
        {Model::BuildingBlock, {-55, 73}, 180}, {Model::BuildingTower, {-15, 76}, 180},
        {Model::BuildingHouse, {22, 70}, 180},  {Model::BuildingBlock, {58, 73}, 180},
        {Model::BuildingTower, {-48, -76}, 0},  {Model::BuildingHouse, {-26, -70}, 0},
        {Model::BuildingBlock, {42, -73}, 0},   {Model::BuildingHouse, {70, -70}, 0},
        {Model::BuildingBlock, {98, -22}, -90}, {Model::BuildingHouse, {95, 24}, -90},
        {Model::BuildingTower, {-100, 12}, 90}, {Model::BuildingHouse, {-95, -30}, 90},
    };
    for (const Placed& b : kBuildings)
        kit::place_model(w, round, b.model, {b.at.x, 0, b.at.y}, b.yaw);
}

/// Road points on the right of each aisle, facing east like the start; the fall guard puts a
/// lost car back on the nearest, and counts it lost beyond the walls.
void guard_car(engine::World& w, const CarRig& car, game::GearSwich& cockpit) {
    auto* guard = car.car->add<game::FallGuard>();
    guard->body = car.controller->rb;
    guard->bounds_min = {-kEdgeX - kLostBeyond, guard->bounds_min.y, -kEdgeZ - kLostBeyond};
    guard->bounds_max = {kEdgeX + kLostBeyond, guard->bounds_max.y, kEdgeZ + kLostBeyond};
    guard->messages = &cockpit;
    engine::Object* points = w.create("RoadPoints");
    const float lane = kAisles[3] - kStart.y;  // the start's offset from its aisle
    int n = 0;
    for (float z : kAisles)
        for (float x : {-40.0f, 0.0f, 40.0f}) {
            engine::Object* p = w.create(fmt::format("RoadPoint{}", ++n), points);
            p->set_position({x, 0.05f, z - lane});
            p->set_euler_angles({0, 90, 0});
            guard->road_points.push_back(p);
        }
}

}  // namespace

void build_parking_scene(engine::World& w) {
    kit::sun(w, {50, 30, 0});
    auto asphalt = render::make_material(
        {1, 1, 1, 1}, render::checker_texture("asphalt", 64, 64, {0.29f, 0.3f, 0.31f, 1},
                                              {0.27f, 0.28f, 0.29f, 1}, 16));
    asphalt->set_texture_scale({30, 20});
    auto paint = render::make_material({0.95f, 0.95f, 0.92f, 1}, nullptr, "Unlit", "paint");
    auto yellow = render::make_material({0.95f, 0.8f, 0.15f, 1}, nullptr, "Unlit", "yellow paint");
    auto kerb = render::make_material({0.72f, 0.72f, 0.7f, 1});
    auto grass = render::make_material({0.28f, 0.5f, 0.22f, 1});

    kit::ground(w, "Lot", {0, 0, 0}, {kLotX, kLotZ}, asphalt);
    kit::ground(w, "Field", {0, -0.02f, 0}, {kLotX + 80, kLotZ + 80}, grass);
    engine::Object* scenery = w.create("Scenery");
    engine::Object* lines = w.create("Lines", scenery);

    // Kerbs around the lot with a gap for the entrance on the south side.
    const float hx = kLotX / 2, hz = kLotZ / 2, piece = hx - kEntrance / 2;
    kit::solid_box(w, scenery, "KerbN", {0, 0.1f, hz}, {kLotX, 0.2f, kKerb}, 0, kerb);
    kit::solid_box(w, scenery, "KerbE", {hx, 0.1f, 0}, {kKerb, 0.2f, kLotZ}, 0, kerb);
    kit::solid_box(w, scenery, "KerbW", {-hx, 0.1f, 0}, {kKerb, 0.2f, kLotZ}, 0, kerb);
    for (float s : {-1.0f, 1.0f})
        kit::solid_box(w, scenery, s < 0 ? "KerbS1" : "KerbS2",
                       {s * (hx + kEntrance / 2) / 2, 0.1f, -hz}, {piece, 0.2f, kKerb}, 0, kerb);
    build_walls(w, scenery);
    build_surroundings(w, scenery);

    // Three double rows of bays with open aisles between them; a kerbed island in each.
    for (float z : kRows) {
        bay_row(w, lines, -kBaysX, kBaysX, z + kBayDepth, 1, paint);
        bay_row(w, lines, -kBaysX, kBaysX, z - kBayDepth, -1, paint);
        for (float s : {-1.0f, 1.0f}) {
            kit::solid_box(w, scenery, "Island", {s * (kBaysX + 6), 0.1f, z},
                           {8, 0.2f, 2 * kBayDepth}, 0, kerb);
            kit::lamp_post(w, scenery, {s * (kBaysX + 6), 0.2f, z});
        }
    }
    // Aisle centre lines of yellow paint.
    for (float z : kAisles)
        kit::paint_line(w, lines, {-kBaysX, 0, z}, {kBaysX, 0, z}, 0.15f, yellow);

    // Parked cars: obstacles to practise around.
    const engine::Color colours[] = {{0.15f, 0.3f, 0.65f, 1},
                                     {0.85f, 0.85f, 0.86f, 1},
                                     {0.1f, 0.1f, 0.11f, 1},
                                     {0.55f, 0.12f, 0.1f, 1},
                                     {0.45f, 0.47f, 0.5f, 1}};
    int k = 0;
    for (float z : kRows)
        for (float x : {-46.8f, -31.2f, -13.0f, 2.6f, 20.8f, 39.0f}) {
            const float side = (k % 2 == 0) ? 1.0f : -1.0f;
            kit::parked_car(w, scenery, {x + 1.3f, 0, z + side * kBayDepth / 2},
                            side > 0 ? 180.0f : 0.0f, colours[k % 5]);
            ++k;
        }

    // The player's car on the right of the south aisle, facing east along it.
    CarRig car = build_car(w, kSaloon, {kStart.x, 0.05f, kStart.y}, 90, "FreeJuhang");
    Cockpit cockpit = build_cockpit(w, car);
    // No examiner here: the scene readies the key and clears the hazard flag itself.
    cockpit.controller->checkScene = 2;
    cockpit.controller->keyready = 1;
    cockpit.controller->dangerlight = 0;
    add_pause_menu(w, cockpit, Restart::Parking);
    guard_car(w, car, *cockpit.controller);
    add_motorbike(w, car, cockpit);
    kit::add_ad_objects(w);
    add_parking_exit(w, {0, 0, -kEdgeZ}, kEntrance);
}

}  // namespace content
