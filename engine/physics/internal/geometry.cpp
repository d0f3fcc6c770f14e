/*
 * Overlap and ray tests on oriented boxes, done by projecting onto axes. The moving-box test and
 * the ray test share one idea: each axis allows an interval of time or distance, the intervals are
 * intersected, and an empty result means no touch.
 */
#include "engine/physics/internal/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The offset from the centre is measured along each box axis; a point exactly on a face counts as
// inside.
bool Obb::contains(Vec3 point) const {
    const Vec3 d = point - center;
    for (int i = 0; i < 3; ++i)
        if (std::abs(glm::dot(d, axes[i])) > half[i]) return false;
    return true;
}

bool boxes_touch_during(const Obb& a, Vec3 a_motion, const Obb& b, Vec3 b_motion) {
    // Separating axes with the relative motion: on each axis the boxes' projections overlap
    // during an interval of the step; they touch when all intervals share a moment.
    const Vec3 d1 = b.center - a.center;         // at the end of the step
    const Vec3 d0 = d1 - (b_motion - a_motion);  // at its start
    float t_in = 0, t_out = 1;
    auto axis = [&](Vec3 l) {
        // Sum of both boxes' half widths along l; they overlap there while the centres' distance
        // lies within -r to r.
        const float r = a.half.x * std::abs(glm::dot(a.axes[0], l)) +
                        a.half.y * std::abs(glm::dot(a.axes[1], l)) +
                        a.half.z * std::abs(glm::dot(a.axes[2], l)) +
                        b.half.x * std::abs(glm::dot(b.axes[0], l)) +
                        b.half.y * std::abs(glm::dot(b.axes[1], l)) +
                        b.half.z * std::abs(glm::dot(b.axes[2], l));
        const float p0 = glm::dot(d0, l);
        const float dp = glm::dot(d1, l) - p0;
        // No relative motion along this axis: the overlap holds for the whole step or not at all.
        if (std::abs(dp) < 1e-9f) return std::abs(p0) <= r;
        // With r = 1, p0 = 3 and dp = -4 this gives 1 and 0.5, swapped to the interval 0.5 to 1.
        float lo = (-r - p0) / dp, hi = (r - p0) / dp;
        if (lo > hi) std::swap(lo, hi);
        t_in = std::max(t_in, lo);
        t_out = std::min(t_out, hi);
        return t_in <= t_out;
    };
    for (int i = 0; i < 3; ++i)
        if (!axis(a.axes[i]) || !axis(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const Vec3 l = glm::cross(a.axes[i], b.axes[j]);
            // Near-parallel edges give almost no cross product, and the face axes already cover
            // that case. The length of l does not matter, as r, p0 and dp all scale with it.
            if (glm::dot(l, l) > 1e-10f && !axis(l)) return false;
        }
    return true;
}

bool ray_enters_box(const Obb& box, Vec3 origin, Vec3 dir, float max_distance, float& distance,
                    Vec3& normal) {
    const Vec3 o = origin - box.center;
    float t_in = 0, t_out = max_distance;
    int in_axis = -1;
    float in_sign = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float po = glm::dot(o, box.axes[i]);
        const float pd = glm::dot(dir, box.axes[i]);
        const float h = box.half[i];
        if (std::abs(po) > h) inside = false;
        if (std::abs(pd) < 1e-12f) {
            if (std::abs(po) > h) return false;
            continue;
        }
        float t0 = (-h - po) / pd, t1 = (h - po) / pd;
        float sign = -1;  // entering through the negative face
        // From po = 5 with pd = -1 and h = 1 the distances are 6 and 4; swapped, the ray enters at
        // 4 through the positive face.
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > t_in) {
            t_in = t0;
            in_axis = i;
            in_sign = sign;
        }
        t_out = std::min(t_out, t1);
        if (t_in > t_out) return false;
    }
    // On every failure distance and normal stay as the caller had them.
    if (inside || in_axis < 0) return false;
    distance = t_in;
    normal = box.axes[in_axis] * in_sign;
    return true;
}

}  // namespace engine
