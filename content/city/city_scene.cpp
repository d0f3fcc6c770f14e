#include "content/city/city_scene.h"

#include <fmt/format.h>

#include "content/bike/motorbike_rig.h"
#include "content/car/car_rig.h"
#include "content/city/city_plan.h"
#include "content/city/city_scenery.h"
#include "content/city/city_traffic.h"
#include "content/city/city_volumes.h"
#include "content/cockpit/cockpit_kit.h"
#include "content/cockpit/pause_menu.h"
#include "content/cockpit/road_examiner_kit.h"
#include "content/flow/portal_kit.h"
#include "content/kit/ad_objects.h"
#include "content/report/course_plans.h"
#include "content/report/report_panel.h"
#include "content/world/world_sections.h"
#include "engine/store/world_prefs.h"
#include "game/vehicle/fall_guard.h"

namespace content {

using engine::Vec3;

namespace {

using namespace city;

/// The player car's tag for the mode the menu chose.
const char* car_tag(engine::World& w) {
    const int mode = engine::store::prefs(w).get_int("SceneCheck", 2);
    return mode == 4 || mode == 7 ? "FreeJuhang" : "MainCar";
}

/// Puts a lost car back on the nearest road point: the start place, or a point every 60 m
/// down the kerb lane of each run; lost means below the ground or well beyond the walls
/// (in free driving, beyond the sections out of the city).
void guard_car(engine::World& w, const CarRig& car, game::GearSwich& g) {
    constexpr float kLostBeyond = 10;  // metres
    auto* guard = car.car->add<game::FallGuard>();
    guard->body = car.controller->rb;
    guard->messages = &g;
    Vec2 lo{kWallWest, kWallSouth}, hi{kWallEast, kWallNorth};
    if (car.car->tag() == "FreeJuhang") std::tie(lo, hi) = free_drive_bounds();
    guard->bounds_min = {lo.x - kLostBeyond, guard->bounds_min.y, lo.y - kLostBeyond};
    guard->bounds_max = {hi.x + kLostBeyond, guard->bounds_max.y, hi.y + kLostBeyond};
    engine::Object* points = w.create("RoadPoints");
    engine::Object* start = w.create("StartSpot", points);
    start->set_position(car.car->position());
    start->set_rotation(car.car->rotation());
    guard->road_points.push_back(start);
    int n = 0;
    for (const Run& r : all_runs()) {
        const Section& s = kStreets[r.street].section;
        const Vec2 d = direction(kStreets[r.street]) * float(r.dir);
        for (float dist = 10; dist < r.length() - 10; dist += 60) {
            const Vec2 p = run_point(r, dist, lane_centre(s, s.lanes));
            engine::Object* o = w.create(fmt::format("RoadPoint{}", ++n), points);
            o->set_position({p.x, 0.05f, p.y});
            o->set_euler_angles({0, glm::degrees(std::atan2(d.x, d.y)), 0});
            guard->road_points.push_back(o);
        }
    }
}

}  // namespace

void build_city_scene(engine::World& w) {
    const char* tag = car_tag(w);
    const bool free = std::string_view(tag) == "FreeJuhang";
    build_city_scenery(w, free ? CityUse::FreeDrive : CityUse::RoadTest);
    CarRig car = build_car(w, kSaloon, {kStart.x, 0.05f, kStart.y}, 0, tag);
    // The bus starts a little ahead, its tail where a car's would be; coming back from the
    // parking lot the car starts in the car park's driveway, facing the road.
    car.controller->Position_Bus =
        start_marker(w, "Position_Bus", {kStart.x, 0.05f, kStart.y + 3}, 0);
    const StartPlace back = parking_return();
    car.controller->PositionPark = start_marker(w, "PositionPark", back.position, back.yaw);
    Cockpit cockpit = build_cockpit(w, car);
    game::GearSwich& g = *cockpit.controller;
    g.dangerlight = 0;  // the road test starts with the hazard lights off
    const RoadExaminer examiner = add_road_examiner(w, cockpit, car.car);
    car.controller->Navi2 = examiner.examiner->navi2;
    g.PanelAnim->set_as_last_sibling();  // the penalty panel covers the navigation prompt
    add_pause_menu(w, cockpit, Restart::Test);
    lay_course(w, {&g, &examiner, car.controller});
    guard_car(w, car, g);
    if (!free) report::add_report(w, g, *car.car, report::city_plan(), examiner.examiner);
    // In free driving car 12 rides the motorbike, and the traffic goes by it.
    engine::Object* player =
        tag == std::string_view("FreeJuhang") ? add_motorbike(w, car, cockpit) : car.car;
    add_city_traffic(w, player, examiner.examiner);
    kit::add_ad_objects(w);
    if (free) {
        add_city_portals(w);
        add_world_sections(w, player);
    }
}

}  // namespace content
