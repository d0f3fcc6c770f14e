#pragma once
// Poses and oriented boxes: the geometry the trigger, ray and wheel code share.
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/math.h"

namespace engine {

/// A rigid placement without scale, metres.
struct Pose {
    Vec3 p{0};
    Quat q{1, 0, 0, 0};
    Vec3 apply(Vec3 x) const { return p + q * x; }
    Pose operator*(const Pose& o) const { return {p + q * o.p, q * o.q}; }
    Pose inverse() const {
        const Quat iq = glm::inverse(q);
        return {iq * -p, iq};
    }
};

/// An oriented box: centre, unit axes (columns) and half extents, metres.
struct Obb {
    Vec3 center{0};
    glm::mat3 axes{1};
    Vec3 half{0.5f};

    static Obb at(const Pose& frame, Vec3 half_extents) {
        return {frame.p, glm::mat3_cast(frame.q), half_extents};
    }
    /// Half extents of the world-aligned box around it.
    Vec3 aabb_half() const {
        return glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    }
    bool contains(Vec3 point) const;
};

/// Whether two boxes touch at any moment of a step in which `a` moved by `a_motion` and `b`
/// by `b_motion` (straight lines; both given at the end of the step with their end axes).
bool boxes_touch_during(const Obb& a, Vec3 a_motion, const Obb& b, Vec3 b_motion);

/// Where a ray (unit direction) enters a box within `max_distance`; false when it misses or
/// starts inside.
bool ray_enters_box(const Obb& box, Vec3 origin, Vec3 dir, float max_distance, float& distance,
                    Vec3& normal);

inline bool finite(float x) {
    return std::isfinite(x);
}
inline bool finite(Vec3 v) {
    return finite(v.x) && finite(v.y) && finite(v.z);
}
inline bool finite(Quat q) {
    return finite(q.x) && finite(q.y) && finite(q.z) && finite(q.w);
}

}  // namespace engine
