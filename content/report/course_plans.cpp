/*
 * Turns the layouts of the two courses into flat plans for the report: a boundary, roads as thick
 * lines, unnamed areas to paint and named zones that tell where something happened. Yard points
 * pass through yard_point to become world (x, z), while city points are used as they are. Zones
 * overlap, with narrow ones listed ahead of the wide ones that contain them, so their order
 * carries meaning. yard_plan() and city_plan() build their plan on the first call and return that
 * same object afterwards.
 */
#include "content/report/course_plans.h"

#include "content/city/city_layout.h"
#include "content/yard/yard_layout.h"

namespace content::report {

using engine::Vec2;
using game::report::CoursePlan;
using game::report::Zone;

namespace {

/// World plan point (x, z) of a point of the yard's plan.
Vec2 yard_point(float x, float z) {
    const engine::Vec3 p = yard::at(x, z);
    return {p.x, p.z};
}
// Unlike city_zone this does not sort the corners, so pass the low x and z first. An `item` of -1
// stands for no practice item.
Zone yard_zone(const char* name, float x0, float z0, float x1, float z1, int item) {
    return {name, yard_point(x0, z0), yard_point(x1, z1), item};
}

CoursePlan make_yard_plan() {
    using namespace yard;
    CoursePlan p;
    p.name = "科目二 场地";
    p.min = yard_point(-kFenceX, kFenceSouth);
    p.max = yard_point(kFenceX, kFenceNorth);
    for (const Road& r : kRoads)
        p.roads.push_back({yard_point(r.a.x, r.a.y), yard_point(r.b.x, r.b.y), kRoad});
    p.areas.push_back(yard_zone("", kBayX - 1.5f, kBayMouthZ - 5.5f, kBayX + 1.5f, kBayMouthZ, -1));
    // The practice items' numbers as the introduction panel lists them.
    const float c = kRoad / 2 + 1, hill_end = kHillFootZ + 2 * kHillRun + kHillTop + 3;
    const float ring = kLane + 1.5f;
    // The last zone spans the whole ring and overlaps earlier ones, so a search that takes the
    // first hit needs it to stay at the end.
    p.zones = {
        yard_zone("倒车入库", kBayX - 8, kBayMouthZ - 8, kBayX + 8, kRingNorth + ring, 7),
        yard_zone("起步", -c, kRingSouth + ring, c, kHillFootZ, 1),
        yard_zone("坡道定点停车与起步", -c, kHillFootZ, c, hill_end, 2),
        yard_zone("十字路口", -kRingX + ring, hill_end, kRingX - ring, kCrossZ + c + 2, 3),
        yard_zone("加速路段", -c, kCrossZ + c + 2, c, kRingNorth - ring, 5),
        yard_zone("紧急情况处置", -kRingX - ring, kDrillZ - kDrillSpacing - 6, -kRingX + ring,
                  kRingNorth - ring, 6),
        yard_zone("终点停车", -kRingX - ring, kFinishZ - 24, -kRingX + ring, kCrossZ + c, 8),
        // The rest of the ring: the right-angle turns round its corners.
        yard_zone("直角转弯", -kRingX - ring, kRingSouth - ring, kRingX + ring, kRingNorth + ring,
                  4),
    };
    p.elsewhere = "场地内";
    return p;
}

Zone city_zone(const char* name, Vec2 a, Vec2 b) {
    return {name, glm::min(a, b), glm::max(a, b), -1};
}

CoursePlan make_city_plan() {
    using namespace city;
    CoursePlan p;
    p.name = "科目三 道路";
    p.min = {kWallWest - 6, kWallSouth - 6};
    p.max = {kWallEast + 6, kWallNorth + 6};
    for (const Street& s : kStreets) p.roads.push_back({s.a, s.b, 2 * s.section.half_width()});
    // Read by index while the loop counts kJunctions, so a junction added there needs a name here.
    const char* const junction_names[] = {"一号路口", "二号路口", "三号路口"};
    for (size_t i = 0; i < std::size(kJunctions); ++i) {
        const Junction& j = kJunctions[i];
        p.areas.push_back(city_zone("", j.centre - j.half(), j.centre + j.half()));
        p.zones.push_back(city_zone(junction_names[i], j.centre - j.half(), j.centre + j.half()));
    }
    // The route's stretches, across the whole street.
    auto stretch = [&](const char* name, int street, float from, float to) {
        const Street& s = kStreets[street];
        const float hw = s.section.half_width();
        const Vec2 r = right_of(direction(s)) * hw;
        const Vec2 a = on_street(s, +1, from, 0), b = on_street(s, +1, to, 0);
        // Boxes the four corners whichever way the street runs: a = (0, 10), b = (0, 50) and r =
        // (7, 0) give (-7, 10) to (7, 50).
        p.zones.push_back({name, glm::min(glm::min(a - r, a + r), glm::min(b - r, b + r)),
                           glm::max(glm::max(a - r, a + r), glm::max(b - r, b + r)), -1});
    };
    const Street& avenue = kStreets[0];
    // Distance along the avenue from its end `a`, as stretch() expects.
    const float junction2_at = kCross2Z - avenue.a.y;
    stretch("起步路段", 0, 0, kStartChecks[2] + 10);
    stretch("学校区域", 0, kSchoolFrom, kSchoolTo);
    stretch("掉头", 0, junction2_at - kJunctions[1].half().x - 70, junction2_at);
    stretch("公交车道", 2, kBusLane.from, kBusLane.to);
    stretch("终点路段", 1, kEndOfTestAt - 10, kEndVolumeAt + 20);
    stretch("主干道", 0, 0, length(avenue));
    stretch("东路", 1, 0, length(kStreets[1]));
    stretch("一号横街", 2, 0, length(kStreets[2]));
    stretch("二号横街", 3, 0, length(kStreets[3]));
    // The streets run to the wall's gaps: the map reaches their ends too.
    for (const auto& r : p.roads)
        for (Vec2 end : {r.a, r.b}) {
            // Half the width on both axes covers the road's edge in either direction: an end at
            // (0, -200) of a road 14 wide brings min to (-7, -207) or lower.
            p.min = glm::min(p.min, end - Vec2(r.width / 2));
            p.max = glm::max(p.max, end + Vec2(r.width / 2));
        }
    p.elsewhere = "道路外";
    return p;
}

}  // namespace

const CoursePlan& yard_plan() {
    // The fixed address matters as well: framed() in report_card.cpp tells courses apart by
    // pointer.
    static const CoursePlan plan = make_yard_plan();
    return plan;
}

const CoursePlan& city_plan() {
    static const CoursePlan plan = make_city_plan();
    return plan;
}

}  // namespace content::report
