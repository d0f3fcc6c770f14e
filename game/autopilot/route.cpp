/*
 * Finds legs by name and draws the point lists that legs carry. The pen keeps a position and a
 * heading, and each stroke starts from where the last one ended, so the order of calls shapes the
 * path. Taking the points cuts the drawing into one leg's share.
 */
#include "game/autopilot/route.h"

#include <cmath>

namespace game::autopilot {

int Route::find(std::string_view name) const {
    for (size_t i = 0; i < legs.size(); ++i)
        if (legs[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {
engine::Vec2 heading_vector(float degrees) {
    const float r = glm::radians(degrees);
    return {std::sin(r), std::cos(r)};
}
}  // namespace

PathPen::PathPen(engine::Vec2 at, float heading_deg, float step)
    : at_(at), heading_(heading_deg), step_(step), points_{at} {}

// A negative length backs the pen up without turning it, and even a zero length adds one point.
PathPen& PathPen::straight(float metres) {
    const engine::Vec2 d = heading_vector(heading_);
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(metres) / step_)));
    const engine::Vec2 from = at_;
    for (int i = 1; i <= n; ++i) points_.push_back(from + d * (metres * i / n));
    at_ = from + d * metres;
    return *this;
}

PathPen& PathPen::arc(float radius, float degrees) {
    const float side = degrees >= 0 ? 1.0f : -1.0f;
    const engine::Vec2 d = heading_vector(heading_), right{d.y, -d.x};
    const engine::Vec2 centre = at_ + right * (side * radius);
    const float length = glm::radians(std::fabs(degrees)) * radius;
    // Radius 10 and 90 degrees at a step of 0.5 give a length of 15.7 and so 32 points; from the
    // origin at heading 0 the arc ends at (10, 10).
    const int n = std::max(1, static_cast<int>(std::ceil(length / step_)));
    const float start = heading_;
    for (int i = 1; i <= n; ++i) {
        const float h = start + degrees * i / n;
        const engine::Vec2 dh = heading_vector(h), rh{dh.y, -dh.x};
        points_.push_back(centre - rh * (side * radius));
    }
    heading_ = start + degrees;
    at_ = points_.back();
    return *this;
}

PathPen& PathPen::to_along(engine::Vec2 p) {
    return straight(glm::dot(p - at_, heading_vector(heading_)));
}

PathPen& PathPen::shift(float offset, float length) {
    const engine::Vec2 d = heading_vector(heading_), right{d.y, -d.x};
    const int n = std::max(1, static_cast<int>(std::ceil(length / step_)));
    const engine::Vec2 from = at_;
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // The zero slope at both ends lets the path leave and arrive along its heading; a quarter
        // of the way, 0.156 of the offset is done.
        const float smooth = t * t * (3 - 2 * t);
        points_.push_back(from + d * (length * t) + right * (offset * smooth));
    }
    at_ = points_.back();
    return *this;
}

std::vector<engine::Vec2> PathPen::take() {
    std::vector<engine::Vec2> out;
    out.swap(points_);
    // The next leg begins on this leg's last point, so the path has no gap.
    points_.push_back(at_);
    return out;
}

}  // namespace game::autopilot
