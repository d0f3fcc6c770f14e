#include "content/parking/parking_scene.h"

#include "content/car/car_rig.h"
#include "content/cockpit/cockpit_kit.h"
#include "content/kit/scenery.h"
#include "engine/render/texture.h"

namespace content {

using engine::Vec3;
namespace render = engine::render;

namespace {
// The lot: 150 m along x, 100 m along z, centred on the origin.
constexpr float kLotX = 150, kLotZ = 100;
constexpr float kBayWidth = 2.6f, kBayDepth = 5.2f;

/// A row of bays along x at `z`, opening towards +z (`facing` 1) or -z (-1).
void bay_row(engine::World& w, engine::Object* lines, float x0, float x1, float z, float facing,
             const render::MaterialRef& paint) {
    for (float x = x0; x <= x1 + 0.01f; x += kBayWidth)
        kit::paint_line(w, lines, {x, 0, z}, {x, 0, z - facing * kBayDepth}, 0.12f, paint);
    kit::paint_line(w, lines, {x0, 0, z - facing * kBayDepth}, {x1, 0, z - facing * kBayDepth},
                    0.12f, paint);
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
    const float hx = kLotX / 2, hz = kLotZ / 2;
    kit::solid_box(w, scenery, "KerbN", {0, 0.1f, hz}, {kLotX, 0.2f, 0.3f}, 0, kerb);
    kit::solid_box(w, scenery, "KerbE", {hx, 0.1f, 0}, {0.3f, 0.2f, kLotZ}, 0, kerb);
    kit::solid_box(w, scenery, "KerbW", {-hx, 0.1f, 0}, {0.3f, 0.2f, kLotZ}, 0, kerb);
    kit::solid_box(w, scenery, "KerbS1", {-hx / 2 - 6, 0.1f, -hz}, {hx - 12, 0.2f, 0.3f}, 0, kerb);
    kit::solid_box(w, scenery, "KerbS2", {hx / 2 + 6, 0.1f, -hz}, {hx - 12, 0.2f, 0.3f}, 0, kerb);

    // Three double rows of bays with open aisles between them; a kerbed island in each.
    const float rows[] = {28, 0, -28};
    for (float z : rows) {
        bay_row(w, lines, -52, 52, z + kBayDepth, 1, paint);
        bay_row(w, lines, -52, 52, z - kBayDepth, -1, paint);
        kit::solid_box(w, scenery, "Island", {-58, 0.1f, z}, {8, 0.2f, 2 * kBayDepth}, 0, kerb);
        kit::solid_box(w, scenery, "Island", {58, 0.1f, z}, {8, 0.2f, 2 * kBayDepth}, 0, kerb);
        for (float x : {-58.0f, 58.0f}) kit::lamp_post(w, scenery, {x, 0.2f, z});
    }
    // Aisle centre lines and arrows of yellow paint.
    for (float z : {14.0f, -14.0f, 41.6f, -41.6f})
        kit::paint_line(w, lines, {-52, 0, z}, {52, 0, z}, 0.15f, yellow);

    // Parked cars: obstacles to practise around.
    const engine::Color colours[] = {{0.15f, 0.3f, 0.65f, 1},
                                     {0.85f, 0.85f, 0.86f, 1},
                                     {0.1f, 0.1f, 0.11f, 1},
                                     {0.55f, 0.12f, 0.1f, 1},
                                     {0.45f, 0.47f, 0.5f, 1}};
    int k = 0;
    for (float z : rows)
        for (float x : {-46.8f, -31.2f, -13.0f, 2.6f, 20.8f, 39.0f}) {
            const float side = (k % 2 == 0) ? 1.0f : -1.0f;
            kit::parked_car(w, scenery, {x + 1.3f, 0, z + side * kBayDepth / 2},
                            side > 0 ? 180.0f : 0.0f, colours[k % 5]);
            ++k;
        }

    // The player's car on the right of the south aisle, facing east along it.
    CarRig car = build_car(w, kSaloon, {-45, 0.05f, -45}, 90, "FreeJuhang");
    Cockpit cockpit = build_cockpit(w, car);
    // No examiner here: the scene readies the key and clears the hazard flag itself.
    cockpit.controller->checkScene = 2;
    cockpit.controller->keyready = 1;
    cockpit.controller->dangerlight = 0;
}

}  // namespace content
