#pragma once
// What the autopilot drives: a route of legs, each a path of points on the road with the
// gear it is driven in, its pace, where it stops and what it waits for there. A route
// comes from a route source (the skills yard's plan today); the driver knows nothing of
// where its points came from, so a changed plan is a changed drive.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game::autopilot {

enum class Direction { Forward, Reverse };
/// The turn signal a leg wants on while it is driven (Keep: as it is).
enum class Signal { Keep, Left, Right, Off };
/// What a leg's stop waits for before the next leg starts (with the brake held).
enum class Gate {
    None,
    HillHold,  ///< the examiner has counted the hold on the hill
    Green,     ///< the crossroads' head lets the car go
    Parked,    ///< the examiner accepts the car in the bay
    Finished,  ///< the verdict: the drive ends here
    /// The head over the stop line of the leg's `lane` shows that lane's go with time to
    /// cross; a car that finds it so on the way in drives on without stopping.
    Lane,
    UturnArrow,  ///< the U-turn's head shows its left arrow (or no green)
};

struct Leg {
    std::string name;
    std::vector<engine::Vec2> points;  ///< world x, z in metres, about half a metre apart
    Direction direction = Direction::Forward;
    float speed = 2;    ///< metres a second, the pace between stops
    bool stop = false;  ///< comes to rest on its last point
    Signal signal = Signal::Keep;
    Gate gate = Gate::None;
    float hold = 0;  ///< seconds to stand after the gate opened, before moving on
    int lane = 0;    ///< the stop line's lane code (`RoadLane`) a `Gate::Lane` waits at
};

struct Route {
    std::string name;
    std::vector<Leg> legs;
    /// Index of the first leg called `name`, or -1.
    int find(std::string_view name) const;
};

/// The car's own figures a route is planned for.
struct CarShape {
    float wheelbase = 2.57f;  ///< metres
    float length = 4.25f;     ///< metres
    float min_radius = 13;    ///< metres of the rear axle's path at full lock
};

/// Where routes come from: the yard's plan, the city's road-test course.
class RouteSource {
  public:
    virtual ~RouteSource() = default;
    virtual Route plan(const CarShape& car) const = 0;
};

/// Draws a path as straights and arcs from a start pose (plan heading in degrees from +Z
/// towards +X), in points about `step` metres apart.
class PathPen {
  public:
    PathPen(engine::Vec2 at, float heading_deg, float step = 0.5f);
    PathPen& straight(float metres);
    /// An arc of `radius` metres turning `degrees` (positive to the right).
    PathPen& arc(float radius, float degrees);
    /// Straight on to the point where the path's heading line is closest to `p`.
    PathPen& to_along(engine::Vec2 p);
    /// Moves `offset` metres to the side (positive to the right) over `length` metres ahead,
    /// keeping the heading.
    PathPen& shift(float offset, float length);
    engine::Vec2 at() const { return at_; }
    float heading() const { return heading_; }
    /// The points drawn since the last take, starting with the point the pen stood on.
    std::vector<engine::Vec2> take();

  private:
    engine::Vec2 at_;
    float heading_;
    float step_;
    std::vector<engine::Vec2> points_;
};

}  // namespace game::autopilot
