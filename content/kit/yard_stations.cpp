/*
 * Lays out the trigger volumes of a driving yard's stations. Each station gets a root at its pose
 * with its volumes beneath it, so moving or turning the pose carries the whole station along. The
 * components receive the shared links, and those made by `station_volume` also an entry code and a
 * line code. Kerbs and lines are instead stretched between two world points, and
 * `add_wheel_feelers` gives a car's wheels low triggers of their own.
 */
#include "content/kit/yard_stations.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/physics/colliders.h"
#include "engine/physics/wheel_collider.h"

namespace content::kit {

using engine::Object;
using engine::Vec3;
using In = game::EntryCode;
using Out = game::LineCode;

namespace {

constexpr float kTall = 2.5f;  // body-judged volumes: road to above any car's roof

Object* station_root(engine::World& w, Object* parent, const char* name, StationPose pose) {
    Object* o = w.create(name, parent);
    o->set_position(pose.origin);
    o->set_euler_angles({0, pose.yaw, 0});
    return o;
}

/// A trigger box of `size` standing on `at` in `parent`'s axes.
Object* volume_object(engine::World& w, Object* parent, const std::string& name, Vec3 at,
                      Vec3 size) {
    Object* o = w.create(name, parent);
    // `at` marks the middle of the box's underside: a 2.5 m tall box at height 0 is centred at
    // 1.25 m.
    o->set_local_position({at.x, at.y + size.y / 2, at.z});
    auto* box = o->add<engine::BoxCollider>();
    box->size = size;
    box->is_trigger = true;
    return o;
}

template <class Volume>
Volume* wired(Object* o, const StationLinks& links) {
    auto* v = o->add<Volume>();
    v->imt3 = links.cockpit;
    return v;
}

/// A flat volume from `a` to `b` (world, on the road), `width` wide and `height` tall.
template <class Volume>
Volume* strip(engine::World& w, Object* parent, const StationLinks& links, const char* name, Vec3 a,
              Vec3 b, float width, float height) {
    // Only the ground direction counts: a difference in height between the ends doesn't tilt the
    // box, which stands on their mean height.
    const Vec3 d{b.x - a.x, 0, b.z - a.z};
    Object* o = w.create(name, parent);
    o->set_position((a + b) * 0.5f + Vec3(0, height / 2, 0));
    if (glm::length(d) > 0) o->set_rotation(engine::look_rotation(d));
    auto* box = o->add<engine::BoxCollider>();
    // Ends less than `width` apart give a square patch instead of a sliver; ends that coincide
    // also leave the rotation alone.
    box->size = {width, height, std::max(glm::length(d), width)};
    box->is_trigger = true;
    return wired<Volume>(o, links);
}

}  // namespace

// One component type serves many volumes, and the two codes tell them apart. Each caller here
// passes one real code and `None` for the other.
game::GStopLinecollider* station_volume(engine::World& w, Object* parent, const StationLinks& links,
                                        const char* name, Vec3 at, Vec3 size, game::EntryCode in,
                                        game::LineCode out) {
    auto* v = wired<game::GStopLinecollider>(volume_object(w, parent, name, at, size), links);
    v->InColl = game::code(in);
    v->OutColl = game::code(out);
    v->imt4 = links.marker;
    v->imt = links.car;
    v->CrossSign = links.signal;
    // `cockpit` may be null; the volume then keeps its own initial `timertext`.
    if (links.cockpit) v->timertext = links.cockpit->timertext;
    return v;
}

StartStation start_station(engine::World& w, Object* parent, const StationLinks& links,
                           StationPose pose, const StartSize& size) {
    StartStation s;
    s.root = station_root(w, parent, "StartStation", pose);
    const float lane = size.lane_width;
    // The parts lie along the lane at distances from the pose; the start box is centred on the
    // pose itself, so half of it lies behind.
    auto part = [&](const char* name, float z, float length) {
        return wired<game::StartColGinung>(
            volume_object(w, s.root, name, {0, 0, z}, {lane, kTall, length}), links);
    };
    s.box = part("StartBox", 0, size.box_length);
    s.signal_off = part("StartSignalOff", size.signal_off_at, 0.5f);
    s.signal_check = part("StartSignalCheck", size.signal_check_at, 0.5f);
    return s;
}

HillStation hill_start(engine::World& w, Object* parent, const StationLinks& links,
                       StationPose pose, const HillSize& size) {
    HillStation h;
    h.root = station_root(w, parent, "HillStart", pose);
    // The volumes lie on the incline: its own axes, +Z up the slope.
    Object* incline = w.create("Incline", h.root);
    // A rise of 1 m over a run of 10 m gives 5.7 degrees; the sign is negative because a positive
    // turn about X would tip +Z down.
    const float pitch = glm::degrees(std::atan2(size.rise, size.run));
    incline->set_local_euler_angles({-pitch, 0, 0});
    const float lane = size.lane_width, s = size.stop_at, tol = size.tolerance;
    // Take `stop_at` 10, `tolerance` 0.5 and a car 4.5 m long: a good stop has the front between
    // 9.5 and 10.5 and the rear between 5 and 6, so this is 5. The rollback line stays behind it
    // at 4.8 to 4.9, and the overrun line begins at 10.5.
    const float spot_rear = s - tol - size.car_length;  // rear of a car stopped at the near end
    auto line = [&](const char* name, float at, float depth, In in, Out out) {
        return station_volume(w, incline, links, name, {0, 0, at}, {lane, kTall, depth}, in, out);
    };
    // Thin volumes across the lane: a car in place spans 7 and 8 and touches neither line.
    h.stop7 = line("HillStop7", s - tol, 0.2f, In::HillStopFront, Out::None);
    // With those numbers this lies at 6.6, ahead of the rear even at its furthest, 6, so a car
    // stopped at the far end still spans it.
    h.stop8 =
        line("HillStop8", s - size.car_length + tol + 0.6f, 0.2f, In::HillStopRear, Out::None);
    h.overrun4 = line("HillOverRun4", s + tol + 0.1f, 0.2f, In::None, Out::HillOverrun);
    h.rollback5 = line("HillRollBack5", spot_rear - 0.15f, 0.1f, In::None, Out::HillRollback);
    // One `roll_back` behind the rollback line, so a car slipping backwards reaches that line
    // first and this one only if it goes on.
    h.slideback6 = line("HillSlideBack6", spot_rear - 0.15f - size.roll_back, 0.1f, In::None,
                        Out::HillSlideback);
    return h;
}

TParkingStation t_parking(engine::World& w, Object* parent, const StationLinks& links,
                          StationPose pose, const TParkingSize& size) {
    // Folds the yaw into -180 to 180, so 350 counts as -10 and passes. Beyond 50 degrees either
    // way an error is logged, but the station is still built.
    const float yaw = std::remainder(pose.yaw, 360.0f);
    if (std::fabs(yaw) > 50)
        w.log().error(
            fmt::format("T-parking turned {} degrees: the examiner judges the parked "
                        "car by its world heading, so its bay must face +Z",
                        pose.yaw));
    TParkingStation t;
    t.root = station_root(w, parent, "TParking", pose);
    // The origin is the middle of the bay's open edge: the lane takes z from 0 to `lane`, and the
    // bay runs back along -Z.
    const float half = size.bay_width / 2, lane = size.lane_width;
    const float mouth = 1.5f;  // the bay's front part, where a parked car's bonnet stays
    auto part = [&](const char* name, Vec3 at, Vec3 box, In in, Out out) {
        return station_volume(w, t.root, links, name, at, box, in, out);
    };
    t.enter3 = part("TParkEnter3", {half + size.entry_at, 0, lane / 2}, {0.3f, kTall, lane},
                    In::ParkingEnter, Out::None);
    // For a bay 2.5 m wide and a 4.5 m car this is at x = -6.25. A car driving towards -X touches
    // its near face at -6.1 with its rear at -1.6, past the bay's edge at -1.25.
    t.pass4 = part("TParkPass4", {-(half + size.car_length + 0.5f), 0, lane / 2},
                   {0.3f, kTall, lane}, In::ParkingPass, Out::None);
    t.mouth5 = part("TParkMouth5", {0, 0, -mouth / 2}, {size.bay_width, kTall, mouth},
                    In::ParkingMouth, Out::None);
    // The two bay volumes meet without a gap: with a depth of 6 m the mouth covers 0 to -1.5 and
    // this part -1.5 to -6. `bay_depth` must exceed `mouth`, or the box has no length.
    const float deep = size.bay_depth - mouth;
    t.bay6 = part("TParkBay6", {0, 0, -mouth - deep / 2}, {size.bay_width, kTall, deep},
                  In::ParkingBay, Out::None);
    // While any of the car still stands in the lane before the mouth it is not parked.
    t.zone44 = part("TParkZone44", {0, 0, 0.05f + 1.25f}, {size.bay_width, kTall, 2.5f}, In::None,
                    Out::ParkingZone);
    return t;
}

CrossroadsStation crossroads(engine::World& w, Object* parent, const StationLinks& links,
                             StationPose pose, const CrossroadsSize& size) {
    CrossroadsStation c;
    c.root = station_root(w, parent, "Crossroads", pose);
    const float lane = size.lane_width, half = size.half_size, depth = size.line_depth;
    // Far enough to hold the stop lines, which end at `half + depth`: 8 m, 1 m and a margin of 0.5
    // m make a square of 19 m.
    const float reach = half + depth + size.box_margin;
    c.box888 = station_volume(w, c.root, links, "CrossBox888", {0, 0, 0},
                              {2 * reach, kTall, 2 * reach}, In::CrossBox, Out::None);
    // Each arm in its own axes: +Z out of the junction, +X to the right of a car leaving,
    // so the lane going out lies at +X and the lane coming in at -X.
    struct Arm {
        const char* name;
        float yaw;
        In stop;
        Out exit;
        game::GStopLinecollider **stop_volume, **exit_volume;
    };
    // Stop and exit numbers don't run in step: South has stop 111 but exit 444, and only West has
    // the same number in both.
    const Arm arms[] = {{"South", 180, In::StopSouth, Out::ExitSouth, &c.stop111, &c.exit444},
                        {"West", 270, In::StopWest, Out::ExitWest, &c.stop222, &c.exit222},
                        {"North", 0, In::StopNorth, Out::ExitNorth, &c.stop333, &c.exit111},
                        {"East", 90, In::StopEast, Out::ExitEast, &c.stop444, &c.exit333}};
    const float across = lane - 0.3f;  // clear of the centre line and the kerb
    for (const Arm& a : arms) {
        Object* arm = w.create(fmt::format("{}Arm", a.name), c.root);
        arm->set_local_euler_angles({0, a.yaw, 0});
        *a.stop_volume = station_volume(
            w, arm, links, fmt::format("Stop{}", game::code(a.stop)).c_str(),
            {-lane / 2, 0, half + depth / 2}, {across, kTall, depth}, a.stop, Out::None);
        *a.exit_volume = station_volume(
            w, arm, links, fmt::format("Exit{}", game::code(a.exit)).c_str(),
            {lane / 2, 0, half + size.exit_at}, {across, kTall, depth}, In::None, a.exit);
    }
    return c;
}

game::GStopLinecollider* acceleration_strip(engine::World& w, Object* parent,
                                            const StationLinks& links, StationPose pose,
                                            float length, float lane_width) {
    Object* root = station_root(w, parent, "Acceleration", pose);
    return station_volume(w, root, links, "Acceleration11", {0, 0, length / 2},
                          {lane_width, kTall, length}, In::Acceleration, Out::None);
}

EmergencyZones emergency_zones(engine::World& w, Object* parent, const StationLinks& links,
                               StationPose pose, float spacing, float lane_width) {
    EmergencyZones e;
    e.root = station_root(w, parent, "EmergencyZones", pose);
    auto zone = [&](const char* name, float z, int draw) {
        auto* d = wired<game::DolBalColl>(
            volume_object(w, e.root, name, {0, 0, z}, {lane_width, kTall, 2}), links);
        d->DolBalChk = draw;
        return d;
    };
    e.draw0 = zone("Emergency0", 0, 0);
    e.draw1 = zone("Emergency1", spacing, 1);
    return e;
}

FinishStation finish_station(engine::World& w, Object* parent, const StationLinks& links,
                             StationPose pose, const FinishSize& size) {
    FinishStation f;
    f.root = station_root(w, parent, "Finish", pose);
    const float lane = size.lane_width;
    // Starts at the pose and reaches forward, unlike the start box, which is centred on its pose.
    f.box = wired<game::endboxcollider>(
        volume_object(w, f.root, "FinishBox", {0, 0, size.box_length / 2},
                      {lane, kTall, size.box_length}),
        links);
    f.finish_line = wired<game::EndCol2>(
        volume_object(w, f.root, "FinishLine", {0, 0, size.finish_line_at}, {lane, kTall, 0.3f}),
        links);
    f.end_line = station_volume(w, f.root, links, "EndLine12", {0, 0, size.end_line_at},
                                {lane, kTall, 0.3f}, In::None, Out::EndLine);
    return f;
}

game::StonTuchiColl* kerb_stones(engine::World& w, Object* parent, const StationLinks& links,
                                 Vec3 a, Vec3 b) {
    return strip<game::StonTuchiColl>(w, parent, links, "KerbStones", a, b, 0.3f, 0.3f);
}

game::YellowLineColl* yellow_line(engine::World& w, Object* parent, const StationLinks& links,
                                  Vec3 a, Vec3 b) {
    return strip<game::YellowLineColl>(w, parent, links, "YellowLine", a, b, 0.15f, 0.1f);
}

game::T_YellowLineColl* wheel_detection_line(engine::World& w, Object* parent,
                                             const StationLinks& links, Vec3 a, Vec3 b) {
    return strip<game::T_YellowLineColl>(w, parent, links, "WheelDetectionLine", a, b, 0.15f, 0.1f);
}

// Walks the whole tree below the car with a stack, so wheels are found at any depth. The car's
// origin must be at road level, because the feeler's height is worked out from it; cars from
// `build_traffic_car` have theirs 0.7 m higher. A second call adds a second set of boxes.
void add_wheel_feelers(Object& car, float height) {
    std::vector<Object*> todo{&car};
    while (!todo.empty()) {
        Object* o = todo.back();
        todo.pop_back();
        // Children are queued before the test, so an object without a wheel doesn't cut off those
        // below it.
        for (Object* ch : o->children()) todo.push_back(ch);
        auto* wheel = o->get<engine::WheelCollider>();
        if (!wheel || o == &car) continue;
        o->set_tag("Wheel");
        // The wheel's object is its mount; the car's own origin is at road level.
        const float mount = car.inverse_transform_point(o->position()).y;
        auto* box = o->add<engine::BoxCollider>();
        box->is_trigger = true;
        box->size = {0.22f, height, wheel->radius * 1.4f};
        // With the mount 0.43 m up and `height` 0.2 m, the centre is 0.38 m below the mount, so
        // the box spans -0.05 to 0.15 m and overlaps a line lying on the road.
        box->center = {0, -mount + height / 2 - 0.05f, 0};
    }
}

}  // namespace content::kit
