#include "game/autopilot/yard_course.h"

#include <algorithm>
#include <cmath>

#include "content/yard/yard_layout.h"
#include "game/autopilot/city_course.h"

namespace game::autopilot {

namespace {
namespace yard = content::yard;
using engine::Vec2;

// Figures the plan does not hold, taken here from the station kits' sizes as the yard lays
// them (content/kit/yard_stations.h, content/yard/yard_scene.cpp).
constexpr float kHillStopAlong = 7;  // the hill's target line, metres along the incline
constexpr float kCrossHalf = 5.5f;   // crossroads centre to its stop lines
constexpr float kStopShort = 0.8f;   // a front bumper stops this far before a stop line,
                                     // outside the crossroads box
constexpr float kBayHalf = 1.25f;    // half the bay's width
constexpr float kBayDepth = 5;       // the bay, from its mouth
constexpr float kPassBeyond = 0.5f;  // the pass line, beyond the bay by a car length and this
constexpr float kFinishLine = 12;    // the finish line, from the box's entrance
constexpr float kAccelPace = 6.65f;  // metres a second: a speed figure of 20, under 21
constexpr float kPace = 3;           // metres a second on the ring
constexpr float kTurnPace = 2;       // metres a second in turns and stations

/// World x, z of a plan point.
Vec2 w(float x, float z) {
    const engine::Vec3 p = yard::at(x, z);
    return {p.x, p.z};
}

/// Draws the route leg by leg with a pen on the plan.
class Drawer {
  public:
    Drawer(Route& r, const CarShape& car, Vec2 at, float heading)
        : route_(r), radius_(car.min_radius * 1.1f), pen_(at, heading) {}

    /// Ends the leg drawn so far.
    Leg& leg(const char* name, float speed, bool stop = false, Signal signal = Signal::Keep,
             Gate gate = Gate::None) {
        Leg l;
        l.name = name;
        l.points = pen_.take();
        l.speed = speed;
        l.stop = stop;
        l.signal = signal;
        l.gate = gate;
        route_.legs.push_back(std::move(l));
        return route_.legs.back();
    }
    /// Straight on until level with plan point (x, z) along the heading.
    Drawer& to(float x, float z) {
        pen_.to_along(w(x, z));
        return *this;
    }
    /// A turn of `degrees` (`right` or left) ending on the line through plan point (x, z)
    /// along the new heading: straight on first as far as it takes to meet that line (none
    /// when the turn overshoots it). `radius` 0: the route's own.
    Drawer& turn_onto(bool right, float x, float z, float degrees = 90, float radius = 0) {
        const float r = radius > 0 ? radius : radius_;
        const float turn = right ? degrees : -degrees;
        PathPen trial = pen_;
        trial.arc(r, turn);
        const float h0 = glm::radians(pen_.heading()), h1 = glm::radians(trial.heading());
        const Vec2 d0{std::sin(h0), std::cos(h0)}, n1{std::cos(h1), -std::sin(h1)};
        const float across = glm::dot(d0, n1);
        const float run =
            std::fabs(across) > 1e-4f ? -glm::dot(trial.at() - w(x, z), n1) / across : 0;
        pen_.straight(std::max(0.0f, run)).arc(r, turn);
        return *this;
    }
    /// Over to the lane through plan point (x, z) parallel to the path, within `length`.
    Drawer& onto(float x, float z, float length) {
        const float h = glm::radians(pen_.heading());
        const Vec2 right{std::cos(h), -std::sin(h)};
        pen_.shift(glm::dot(w(x, z) - pen_.at(), right), length);
        return *this;
    }
    /// Starts drawing afresh from a pose (a reversing leg is drawn the way it moves).
    Drawer& from(float x, float z, float heading) { return from_world(w(x, z), heading); }
    Drawer& from_world(Vec2 at, float heading) {
        pen_ = PathPen(at, heading);
        return *this;
    }
    Drawer& arc(float degrees) {
        pen_.arc(radius_, degrees);
        return *this;
    }
    float radius() const { return radius_; }

  private:
    Route& route_;
    float radius_;
    PathPen pen_;
};

}  // namespace

Route YardCourse::plan(const CarShape& car) const {
    using yard::kLane;
    Route r;
    r.name = "skills";
    const float nb = kLane / 2;                           // central road, northbound lane
    const float eb = yard::kCrossZ - kLane / 2;           // cross road, eastbound lane
    const float east_nb = yard::kRingX + kLane / 2;       // east ring, northbound
    const float east_sb = yard::kRingX - kLane / 2;       // east ring, southbound
    const float north_wb = yard::kRingNorth + kLane / 2;  // north ring, westbound
    const float north_eb = yard::kRingNorth - kLane / 2;  // north ring, eastbound
    const float south_wb = yard::kRingSouth + kLane / 2;  // south ring, westbound
    const float west_nb = -yard::kRingX + kLane / 2;      // west ring, northbound
    const float west_sb = -yard::kRingX - kLane / 2;      // west ring, southbound
    const float half = car.length / 2;
    const float axle = car.wheelbase / 2;  // the body's middle to its rear axle
    const float pitch = std::atan2(yard::kHillRise, yard::kHillRun);
    const float hill_stop = yard::kHillFootZ + kHillStopAlong * std::cos(pitch) - half;
    const float stop_short = kCrossHalf + kStopShort + half;  // centre of a car at a stop line
    const float bay_x = yard::kBayX;
    const float bay_parked = yard::kBayMouthZ - kBayDepth / 2 - 0.1f;  // the body's middle

    Drawer d(r, car, w(nb, yard::kStartZ), 0);
    const float rad = d.radius();
    // The start and the hill.
    d.to(nb, hill_stop).leg("hill", kTurnPace, true, Signal::Left, Gate::HillHold).hold = 0.5f;
    d.to(nb, yard::kHillFootZ + 2 * yard::kHillRun + yard::kHillTop + 4).leg("down", kPace);
    // The crossroads from the south, turning right.
    d.to(nb, yard::kCrossZ - stop_short)
        .leg("crossroads", kTurnPace, true, Signal::Right, Gate::Green);
    d.turn_onto(true, 0, eb).leg("right_turn", kTurnPace);
    d.to(east_nb - rad - 4, eb).leg("east", kPace, false, Signal::Left);
    d.turn_onto(false, east_nb, 0).leg("east_ring", kTurnPace);
    d.to(east_nb, north_wb - rad - 6).leg("east_ring_north", kPace, false, Signal::Left);
    d.turn_onto(false, 0, north_wb).leg("north_ring", kTurnPace);
    // The garage: past the bay, nose turned a third of the way towards the yard's edge, then
    // back in on the rest of the turn and straight into the bay.
    constexpr float kAngle = 30;  // degrees the car stands turned before backing
    const float swing = rad * std::sin(glm::radians(kAngle));
    const float pass_x = bay_x - rad * std::sin(glm::radians(90 - kAngle)) - 1 - axle * 0.866f;
    d.to(pass_x + swing, north_wb).arc(kAngle).leg("garage_pass", kTurnPace, true, Signal::Off);
    const Vec2 stood = w(pass_x, north_wb + rad * (1 - std::cos(glm::radians(kAngle))));
    const float nose = glm::radians(270 + kAngle);
    const Vec2 rear_axle = stood - Vec2(std::sin(nose), std::cos(nose)) * axle;
    d.from_world(rear_axle, 90 + kAngle)
        .turn_onto(true, bay_x, 0, 90 - kAngle)
        .to(bay_x, bay_parked - axle);
    Leg& back = d.leg("garage", 0.8f, true, Signal::Keep, Gate::Parked);
    back.direction = Direction::Reverse;
    back.hold = 1;
    // Out to the right and round the ring the other way: east, south, west.
    d.from(bay_x, bay_parked, 0)
        .to(bay_x, yard::kBayMouthZ + axle + 0.3f)
        .arc(90)
        .onto(0, north_eb, 5)
        .leg("garage_out", kTurnPace, false, Signal::Right);
    d.turn_onto(true, east_sb, 0).leg("east_ring_south", kTurnPace);
    d.to(east_sb, yard::kRingSouth + rad + 8).leg("east_ring_down", kPace, false, Signal::Right);
    d.turn_onto(true, 0, south_wb).leg("south_ring", kTurnPace);
    d.to(-yard::kRingX + rad + 8, south_wb).leg("south_ring_west", kPace, false, Signal::Right);
    d.turn_onto(true, west_nb, 0).leg("west_ring", kTurnPace);
    d.to(west_nb, eb - rad - 6).leg("west_ring_north", kPace, false, Signal::Right);
    d.turn_onto(true, 0, eb).leg("cross_road", kTurnPace);
    // The crossroads from the west, turning left, and the acceleration section.
    d.to(-stop_short, eb).leg("crossroads_west", kTurnPace, true, Signal::Left, Gate::Green);
    d.turn_onto(false, nb, 0).leg("left_turn", kTurnPace);
    d.to(nb, yard::kAccelStartZ + yard::kAccelLength - 3).leg("acceleration", kAccelPace);
    d.to(nb, north_wb - rad - 3).leg("slow_down", kTurnPace, false, Signal::Left);
    // Left twice, down the west ring through the emergency zones to the finish.
    d.turn_onto(false, 0, north_wb).leg("north_ring_west", kTurnPace);
    d.to(west_sb + rad + 6, north_wb).leg("north_ring_end", kPace, false, Signal::Left);
    d.turn_onto(false, west_sb, 0).leg("west_ring_south", kTurnPace);
    d.to(west_sb, yard::kFinishZ + 6).leg("emergency", kPace);
    d.to(west_sb, yard::kFinishZ - kFinishLine - 1)
        .leg("finish", kTurnPace, true, Signal::Right, Gate::Finished);
    return r;
}

const RouteSource* route_source(int check_scene) {
    static const YardCourse yard;
    static const CityCourse city;
    struct Source {
        int check_scene;
        const RouteSource* source;
    };
    const Source sources[] = {{1, &yard}, {0, &city}};
    for (const Source& s : sources)
        if (s.check_scene == check_scene) return s.source;
    return nullptr;
}

}  // namespace game::autopilot
