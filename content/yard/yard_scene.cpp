#include "content/yard/yard_scene.h"

#include "content/car/car_rig.h"
#include "content/cockpit/cockpit_kit.h"
#include "content/cockpit/pause_menu.h"
#include "content/kit/ad_objects.h"
#include "content/kit/signal_heads.h"
#include "content/kit/yard_stations.h"
#include "content/report/course_plans.h"
#include "content/report/report_panel.h"
#include "content/yard/skills_panel.h"
#include "content/yard/yard_layout.h"
#include "content/yard/yard_scenery.h"
#include "game/vehicle/fall_guard.h"

namespace content {

using engine::Vec3;

namespace {

using namespace yard;

/// Lays every station's volumes on the plan, in the order the car drives them.
void lay_stations(engine::World& w, const kit::StationLinks& links) {
    engine::Object* root = w.create("Stations");
    const float nb = kLane / 2;  // northbound lane of the central road
    kit::StartSize start;
    start.box_length = 2;  // a start line just ahead of the painted box
    start.signal_off_at = 7;
    start.signal_check_at = 11;
    kit::start_station(w, root, links, {at(nb, kStartVolumeZ), 0}, start);
    kit::HillSize hill;
    hill.run = kHillRun;
    hill.rise = kHillRise;
    hill.stop_at = 7;
    kit::hill_start(w, root, links, {at(nb, kHillFootZ), 0}, hill);
    const Vec3 across{kLane - 0.3f, 2.5f, 0.3f}, along{0.3f, 2.5f, kLane - 0.3f};
    // After the hill, on the way to the crossroads.
    kit::station_volume(w, root, links, "TurnLine9In",
                        at(nb, kHillFootZ + 2 * kHillRun + kHillTop + 3), across,
                        game::EntryCode::TurnLine9, game::LineCode::None);
    kit::crossroads(w, root, links, {at(0, kCrossZ), 0});
    kit::TParkingSize bay;
    bay.lane_width = kRoad;
    kit::t_parking(w, root, links, {at(kBayX, kBayMouthZ), 0}, bay);
    // Leaving the garage: down the east ring, along the south ring, up the west ring and in
    // towards the crossroads; each line completes the turn before it.
    const float sb = kRingX - kLane / 2, wb = kRingSouth + kLane / 2;
    using game::LineCode;
    const game::EntryCode none = game::EntryCode::None;
    kit::station_volume(w, root, links, "TurnLine3", at(sb, kRingNorth - 8), across, none,
                        LineCode::TurnLine3);
    kit::station_volume(w, root, links, "TurnLine7", at(kRingX - 8, wb), along, none,
                        LineCode::TurnLine7);
    kit::station_volume(w, root, links, "TurnLine8", at(-kRingX + kLane / 2, kRingSouth + 8),
                        across, none, LineCode::TurnLine8);
    kit::station_volume(w, root, links, "TurnLine9", at(-kRingX + 8, kCrossZ - kLane / 2), along,
                        none, LineCode::TurnLine9);
    kit::acceleration_strip(w, root, links, {at(nb, kAccelStartZ), 0}, kAccelLength);
    const float west_sb = -kRingX - kLane / 2;
    kit::emergency_zones(w, root, links, {at(west_sb, kDrillZ), 180}, kDrillSpacing);
    kit::finish_station(w, root, links, {at(west_sb, kFinishZ), 180});
    // Wheel lines and kerb stones where the scenery paints and lays them.
    for (float s : {-1.0f, 1.0f}) {
        const float line = s * (kRoad / 2 - 0.15f), stone = s * (kRoad / 2 + 0.2f);
        kit::yellow_line(w, root, links, at(line, kStartZ + 4), at(line, kHillFootZ));
        kit::kerb_stones(w, root, links, at(stone, kStartZ + 6), at(stone, kHillFootZ));
        kit::kerb_stones(w, root, links, at(stone, kAccelStartZ),
                         at(stone, kAccelStartZ + kAccelLength));
        kit::wheel_detection_line(w, root, links, at(kBayX + s * 1.25f, kBayMouthZ),
                                  at(kBayX + s * 1.25f, kBayMouthZ - 5));
        kit::kerb_stones(w, root, links, at(kBayX + s * 1.7f, kBayMouthZ - 5),
                         at(kBayX + s * 1.7f, kBayMouthZ));
    }
}

/// Practice start positions: on the lane before each station, facing the way in. Returns
/// the object holding them.
engine::Object* place_positions(engine::World& w, game::GearSwich& g) {
    struct Spot {
        game::ObjRef game::GearSwich::*field;
        const char* name;
        Vec3 at;
        float yaw;
    };
    const float nb = kLane / 2;
    const Spot spots[] = {
        {&game::GearSwich::Position2, "Position2", yard::at(nb, kHillFootZ - 2.2f), 0},
        {&game::GearSwich::Position3, "Position3", yard::at(nb, kCrossZ - 12), 0},
        {&game::GearSwich::Position4, "Position4", yard::at(-kRingX + kLane / 2, kRingSouth + 12),
         0},
        {&game::GearSwich::Position5, "Position5", yard::at(nb, kCrossZ + 6), 0},
        {&game::GearSwich::Position56, "Position56", yard::at(-kRingX - kLane / 2, kDrillZ + 12),
         180},
        {&game::GearSwich::Position6, "Position6", yard::at(kRingX - 2, kRingNorth + kLane / 2),
         270},
        {&game::GearSwich::Position7, "Position7", yard::at(-kRingX - kLane / 2, kFinishZ + 8),
         180},
    };
    engine::Object* holder = w.create("Positions");
    for (const Spot& s : spots) {
        engine::Object* p = w.create(s.name, holder);
        p->set_position(s.at + Vec3(0, 0.05f, 0));
        p->set_euler_angles({0, s.yaw, 0});
        g.*s.field = p;
    }
    return holder;
}

/// Puts a lost car back on the nearest practice start position or the start box; lost means
/// below the ground or well beyond the yard's walls.
void guard_car(engine::World& w, const CarRig& car, const game::GearSwich& g,
               engine::Object* positions) {
    constexpr float kLostBeyond = 10;  // metres; the field reaches much further
    auto* guard = car.car->add<game::FallGuard>();
    guard->body = car.controller->rb;
    const Vec3 low = at(-kFenceX - kLostBeyond, kFenceSouth - kLostBeyond);
    const Vec3 high = at(kFenceX + kLostBeyond, kFenceNorth + kLostBeyond);
    guard->bounds_min = {low.x, guard->bounds_min.y, low.z};
    guard->bounds_max = {high.x, guard->bounds_max.y, high.z};
    engine::Object* start = w.create("StartSpot", positions);
    start->set_position(car.car->position());
    start->set_rotation(car.car->rotation());
    guard->road_points = {start,       g.Position2,  g.Position3, g.Position4,
                          g.Position5, g.Position56, g.Position6, g.Position7};
}

}  // namespace

void build_yard_scene(engine::World& w) {
    yard::build_yard_scenery(w);
    auto* marker = w.create("SceneGinung")->add<game::SceneGinung>();
    CarRig car = build_car(w, kSaloon, yard::at(kLane / 2, kStartZ, 0.05f), 0, "MainCar");
    kit::add_wheel_feelers(*car.car);
    Cockpit cockpit = build_cockpit(w, car);
    game::GearSwich& g = *cockpit.controller;
    g.dangerlight = 0;  // the test expects the hazard lights off from the start
    yard::build_skills_panels(g, *cockpit.canvas_up);
    g.PanelAnim->set_as_last_sibling();  // the penalty panel covers the yard's own panels
    add_pause_menu(w, cockpit, Restart::Test);

    // The crossroads head stands on the far right corner of the first approach, facing
    // back down it and across the second one.
    auto signal = kit::vehicle_signal<game::SignLightAniDONGSI_Ginung>(
        w, nullptr, "CrossSign", yard::at(kRoad / 2 + 1.5f, kCrossZ + kRoad / 2 + 1.5f), 225);
    kit::StationLinks links{&g, marker, car.controller, signal.head};
    lay_stations(w, links);
    guard_car(w, car, g, place_positions(w, g));
    report::add_report(w, g, *car.car, report::yard_plan());
    kit::add_ad_objects(w);
}

}  // namespace content
