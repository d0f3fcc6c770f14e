#pragma once
// A course as the report draws it and names its places: the roads seen from above and the
// stations (or stretches of the route) a fault is put in. Plain data, filled by the scene
// that lays the course (content/report/course_plans) from its own plan.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game::report {

/// A place of the course, an axis-aligned box of the plan (world x, z; metres).
struct Zone {
    std::string name;
    engine::Vec2 min, max;
    int item = -1;  ///< the practice item that trains it; -1: none
    bool contains(engine::Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

/// A straight road of the plan between two points along its centre line.
struct PlanRoad {
    engine::Vec2 a, b;
    float width = 7;  ///< metres
};

struct CoursePlan {
    std::string name;
    engine::Vec2 min, max;        ///< what the map shows (world x, z; metres)
    std::vector<PlanRoad> roads;  ///< drawn first
    std::vector<Zone> areas;      ///< paved boxes drawn over the roads (junctions, bays)
    std::vector<Zone> zones;      ///< looked up in order: the first that holds a point
    std::string elsewhere;        ///< the name of a point no zone holds

    /// The zone holding `p`, or null.
    const Zone* zone_at(engine::Vec2 p) const {
        for (const Zone& z : zones)
            if (z.contains(p)) return &z;
        return nullptr;
    }
};

}  // namespace game::report
