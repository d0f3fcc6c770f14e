#include "game/autopilot/city_course.h"

#include <algorithm>
#include <cmath>

#include "content/city/city_layout.h"
#include "game/course/road_codes.h"

namespace game::autopilot {

namespace {
namespace city = content::city;
using engine::Vec2;

constexpr float kPace = 7;           // metres a second on the streets: a speed figure under 30
constexpr float kTurnPace = 4;       // metres a second on turning paths
constexpr float kApproach = 5;       // metres a second up to a stop line
constexpr float kStopShort = 0.6f;   // a front bumper stops this far before a stop line
constexpr float kChangeLength = 16;  // metres a lane change takes
constexpr float kSignalRun = 36;     // metres driven with the signal on before a change
constexpr float kSettleRun = 40;     // metres in a lane before the next change

/// Draws the route leg by leg on the city's plan.
class Drawer {
  public:
    Drawer(Route& r, Vec2 at, float heading) : route_(r), pen_(at, heading) {}
    Leg& leg(const char* name, float speed, Signal signal = Signal::Keep) {
        Leg l;
        l.name = name;
        l.points = pen_.take();
        l.speed = speed;
        l.signal = signal;
        route_.legs.push_back(std::move(l));
        return route_.legs.back();
    }
    /// A stop before a stop line that waits for its lane's go (and drives on through when the
    /// go shows with time to spare).
    Leg& stop_line(const char* name, int lane, Signal signal, float speed = kApproach) {
        Leg& l = leg(name, speed, signal);
        l.stop = true;
        l.gate = Gate::Lane;
        l.lane = lane;
        return l;
    }
    PathPen& pen() { return pen_; }
    /// Straight on until level with world coordinate `axis` on the heading's own axis (z
    /// going north or south, x going east or west).
    Drawer& to(float axis) {
        const float h = pen_.heading();
        const Vec2 at = pen_.at();
        const bool along_z = std::abs(std::cos(glm::radians(h))) > 0.5f;
        pen_.to_along(along_z ? Vec2(at.x, axis) : Vec2(axis, at.y));
        return *this;
    }
    /// Over to the lane whose centre lies `lateral` metres to the right of the current one.
    Drawer& change(float lateral) {
        pen_.shift(lateral, kChangeLength);
        return *this;
    }

  private:
    Route& route_;
    PathPen pen_;
};

float lane_x(int dir, int lane) {  // the avenue's lanes: northbound dir +1, southbound -1
    return float(dir) * city::lane_centre(city::kAvenue, lane);
}

}  // namespace

Route CityCourse::plan(const CarShape& car) const {
    using city::kArm;
    Route r;
    r.name = "road";
    const float half = car.length / 2;
    const float line_back = kArm.stop_line + kArm.line_depth + kStopShort + half;
    const city::Junction& j1 = city::kJunctions[0];
    const city::Junction& j2 = city::kJunctions[1];
    const city::Junction& j3 = city::kJunctions[2];
    const float j1_reach = city::arm_reach(j1, 3), j2_reach = city::arm_reach(j2, 3);
    const float j3_reach = city::arm_reach(j3, 4);
    const float lane = city::kLane;
    const float east_lane3 = city::kEastX - city::lane_centre(city::kAvenue, 3);
    const float pocket_run = kArm.stop_line + kArm.pocket + 4;  // where a pocket change starts
    using L = RoadLane;

    Drawer d(r, city::kStart, 0);
    // Out of the start place with the left signal, over to lane 2 once the lane strips begin,
    // the signal off before the last start check.
    const float avenue_a = city::kStreets[0].a.y;
    d.to(avenue_a + 62).change(-lane).leg("start", kPace, Signal::Left);
    d.to(j1.centre.y - j1_reach - line_back - 60).leg("avenue", kPace, Signal::Off);
    // Straight over junction 1 in lane 2.
    d.to(j1.centre.y - j1_reach - line_back);
    d.stop_line("junction1", code(L::Arm3Straight2), Signal::Off, kPace);
    d.to(j1.centre.y + j1_reach + 4).leg("junction1_over", kTurnPace);
    // To lane 1, then the pocket of junction 2 and the U-turn on the arrow.
    d.to(j1.centre.y + j1_reach + 10).leg("north", kPace, Signal::Off);
    d.to(j1.centre.y + j1_reach + 10 + kSignalRun).leg("to_lane1", kPace, Signal::Left);
    d.change(-lane).leg("lane1", kPace);
    d.to(j2.centre.y - j2_reach - pocket_run - kSignalRun).leg("school", kPace, Signal::Off);
    d.to(j2.centre.y - j2_reach - pocket_run).leg("to_pocket", kPace, Signal::Left);
    d.change(-lane).leg("pocket", kPace, Signal::Left);
    // The sweep starts at the back of the opening: its far half lies over the next turn's
    // first prompt on the southbound lanes, which must come after the U-turn.
    const float uturn_at = j2.centre.y - j2_reach - kArm.stop_line - city::kUturnGap - 2.5f;
    d.to(uturn_at).leg("uturn_wait", kApproach, Signal::Left).stop = true;
    r.legs.back().gate = Gate::UturnArrow;
    const float uturn_r = (lane_x(+1, 0) - lane_x(-1, 2)) / 2;
    d.pen().arc(uturn_r, -180);
    d.leg("uturn", kTurnPace, Signal::Left);
    // South in lane 2, over to lane 1 and the pocket of junction 1, left into the cross street.
    d.to(uturn_at - 10).leg("south", kTurnPace, Signal::Off);
    d.to(uturn_at - 10 - kSignalRun).leg("to_lane1_south", kPace, Signal::Left);
    d.change(-lane).leg("lane1_south", kPace);
    d.to(j1.centre.y + j1_reach + pocket_run + kSignalRun).leg("school_south", kPace, Signal::Off);
    d.to(j1.centre.y + j1_reach + pocket_run).leg("to_pocket_south", kPace, Signal::Left);
    d.change(-lane).leg("pocket_south", kPace, Signal::Left);
    d.to(j1.centre.y + j1_reach + line_back);
    d.stop_line("junction1_left", code(L::Arm1Left), Signal::Left);
    const float left_r = 15;
    const float lane1_z = -city::lane_centre(city::kStreet, 1);
    d.to(lane1_z + left_r);
    d.pen().arc(left_r, -90);
    d.leg("left_turn", kTurnPace, Signal::Left);
    // The signal stays on over the crosswalk the turn leads across.
    const float left_out = j1.centre.x + city::arm_reach(j1, 2) + kArm.crosswalk_to + half + 1;
    d.to(left_out).leg("left_out", kTurnPace, Signal::Left);
    // East in lane 1, to lane 2, past the bus lane, to lane 3; right at junction 3.
    const float cross_a = city::kStreets[2].a.x;
    d.to(cross_a + city::kLaneStrips[4].from + 10).leg("cross", kPace, Signal::Off);
    d.to(cross_a + city::kLaneStrips[4].from + 10 + kSignalRun)
        .leg("to_lane2", kPace, Signal::Right);
    d.change(lane).leg("lane2", kPace);
    const float bus_end = cross_a + city::kBusLane.to;
    d.to(std::max(bus_end + 2, d.pen().at().x + kSettleRun)).leg("bus_lane", kPace, Signal::Off);
    d.to(d.pen().at().x + kSignalRun).leg("to_lane3", kPace, Signal::Right);
    d.change(lane).leg("lane3", kPace);
    d.to(d.pen().at().x + kSettleRun).leg("to_junction3", kPace, Signal::Off);
    d.to(j3.centre.x - j3_reach - line_back);
    d.stop_line("junction3", code(L::Arm4Right), Signal::Right);
    const float right_r = east_lane3 - (j3.centre.x - j3_reach);
    d.to(j3.centre.x - j3_reach);
    d.pen().arc(right_r, 90);
    d.leg("right_turn", kTurnPace, Signal::Right);
    d.to(j3.centre.y - city::arm_reach(j3, 3) - kArm.crosswalk_to - half - 1)
        .leg("right_out", kTurnPace, Signal::Right);
    // Down the east road's lane 3: the right signal past the end volume, the stop before the
    // parking entrance.
    const float east_a = city::kStreets[1].a.y;
    d.to(east_a + city::kEndVolumeAt + 30).leg("east", kPace, Signal::Off);
    d.to(east_a + (city::kEndVolumeAt + city::kParkingAt) / 2 + 5)
        .leg("finish", kApproach, Signal::Right)
        .stop = true;
    r.legs.back().gate = Gate::Finished;
    return r;
}

}  // namespace game::autopilot
