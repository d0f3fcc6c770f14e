#include "content/menu/menu_backdrop.h"

#include <fmt/format.h>

#include "content/city/city_scenery.h"
#include "content/kit/scenery.h"
#include "engine/render/camera.h"

namespace content::menu {

using engine::Vec3;

namespace {

/// A waypoint of the tour: where the camera stands and what it looks at (metres).
struct Viewpoint {
    Vec3 at, looking_at;
};
/// Low over the avenue, up over the first junction, high along the avenue to the second
/// and round back: low only above the road, above the roofs (24 m) elsewhere.
constexpr Viewpoint kTour[] = {
    {{0, 12, -110}, {0, 3, -20}}, {{10, 28, -20}, {-10, 0, 60}}, {{0, 40, 120}, {0, 0, 260}},
    {{60, 45, 200}, {0, 0, 120}}, {{70, 38, 20}, {-20, 0, 0}},   {{16, 18, -60}, {0, 2, 10}},
};
/// Where the camera is when the menu opens: on the way to the first waypoint.
constexpr Viewpoint kOpening{{5, 14, -150}, {0, 3, -60}};

}  // namespace

game::cameraMoveTest& add_menu_backdrop(engine::World& w) {
    city::build_city_scenery(w);
    const engine::Color paints[] = {{0.85f, 0.1f, 0.12f, 1},
                                    {0.92f, 0.92f, 0.94f, 1},
                                    {0.12f, 0.3f, 0.7f, 1},
                                    {0.1f, 0.1f, 0.11f, 1},
                                    {0.95f, 0.7f, 0.1f, 1}};
    // Cars parked by the avenue's kerbs.
    for (int k = 0; k < 10; ++k) {
        const float side = k % 2 == 0 ? 1.0f : -1.0f;
        kit::parked_car(w, nullptr, {side * 20.4f, 0, -150.0f + k * 37}, side > 0 ? 0.0f : 180.0f,
                        paints[k % 5]);
    }

    engine::Object* points = w.create("CamPoints");
    auto* cam_obj = w.create("MenuCamera");
    cam_obj->set_position(kOpening.at);
    cam_obj->look_at(kOpening.looking_at);
    cam_obj->add<engine::render::Camera>()->field_of_view = 55;
    auto* tour = cam_obj->add<game::cameraMoveTest>();
    int n = 0;
    for (const Viewpoint& v : kTour) {
        engine::Object* p = w.create(fmt::format("CamPoint{}", ++n), points);
        p->set_position(v.at);
        p->look_at(v.looking_at);
        tour->ToCamera.push_back(p);
    }
    return *tour;
}

}  // namespace content::menu
