#include "game/autopilot/yard_course.h"

#include <algorithm>
#include <cmath>

#include "content/yard/yard_layout.h"

namespace game::autopilot {

namespace {
namespace yard = content::yard;
using engine::Vec2;

// Figures the plan does not hold, derived here from the station kits' own defaults (see
// content/kit/yard_stations.h): the hill's target line along the incline, the crossroads'
// stop lines from its centre, the finish box's length.
constexpr float kHillStopAlong = 7;  // metres along the incline from the foot
constexpr float kCrossHalf = 5.5f;   // crossroads centre to its stop lines
constexpr float kStopShort = 0.4f;   // a front bumper stops this far before a stop line
constexpr float kFinishBox = 15;     // metres from the finish box's entrance
constexpr float kDrillDepth = 2;     // an emergency zone, metres along the lane

/// World x, z of a plan point.
Vec2 w(float x, float z) {
    const engine::Vec3 p = yard::at(x, z);
    return {p.x, p.z};
}

class Drawer {
  public:
    Drawer(Route& r, const CarShape& car, Vec2 at, float heading)
        : route_(r), car_(car), pen_(at, heading) {}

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
    /// Straight on until the car's centre is level with plan point `p` along the heading.
    Drawer& to(float x, float z) {
        pen_.to_along(w(x, z));
        return *this;
    }
    /// A quarter turn (`right` or left) that ends on the lane through plan point (x, z): as
    /// tight as the car turns, started late enough to meet the lane, or at once when the
    /// lane is nearer than the car's turning circle.
    Drawer& turn_onto(bool right, float x, float z) {
        const float r = car_.min_radius * 1.05f;
        const float h = glm::radians(pen_.heading());
        const Vec2 d{std::sin(h), std::cos(h)}, side = right ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x};
        const float across = glm::dot(w(x, z) - pen_.at(), side);
        if (across > r) pen_.straight(0);
        const float ahead = std::max(0.0f, across - r);
        pen_.straight(ahead).arc(r, right ? 90.0f : -90.0f);
        return *this;
    }

  private:
    Route& route_;
    const CarShape& car_;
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
    const float pitch = std::atan2(yard::kHillRise, yard::kHillRun);
    const float hill_stop = yard::kHillFootZ + kHillStopAlong * std::cos(pitch) - half;
    const float cross_stop = yard::kCrossZ - kCrossHalf - kStopShort - half;

    Drawer d(r, car, w(nb, yard::kStartZ), 0);
    d.to(nb, hill_stop).leg("start", 2, true, Signal::Left, Gate::HillHold).hold = 0.5f;
    d.to(nb, yard::kHillFootZ + 2 * yard::kHillRun + yard::kHillTop + 4).leg("hill", 2.5f);
    d.to(nb, cross_stop).leg("crossroads", 2, true, Signal::Right, Gate::Green);
    d.turn_onto(true, 0, eb).leg("right turn", 2);
    d.turn_onto(false, east_nb, 0).leg("east ring", 3, false, Signal::Left);
    d.turn_onto(false, 0, north_wb).leg("north ring", 3, false, Signal::Left);
    d.to(yard::kBayX - 6, north_wb).leg("garage", 2.5f, true);
    d.to(yard::kBayX - 10, north_wb).leg("past the garage", 2.5f);
    d.turn_onto(false, west_sb, 0).leg("north-west corner", 3, false, Signal::Left);
    (void)north_eb;
    (void)east_sb;
    (void)south_wb;
    (void)west_nb;
    (void)eb;
    d.to(west_sb, yard::kDrillZ + 6).leg("emergency zones", 3);
    d.to(west_sb, yard::kDrillZ - yard::kDrillSpacing - kDrillDepth - 3).leg("drill", 3);
    d.to(west_sb, yard::kFinishZ - kFinishBox / 2)
        .leg("finish", 2, true, Signal::Right, Gate::Finished);
    return r;
}

}  // namespace game::autopilot
