#include "content/city/city_traffic.h"

#include <cmath>

#include <fmt/format.h>

#include "content/city/city_volumes.h"
#include "content/kit/traffic_loops.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/traffic/ai_managers.h"
#include "game/traffic/ai_stop_walls.h"

namespace content::city {

using engine::Object;
using engine::Vec3;
using kit::TrafficKind;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kStraightStep = 20;  // metres between waypoints on a straight
constexpr float kArcStep = 6;        // metres between waypoints round a turn
constexpr float kVolumeHeight = 3;   // metres

/// Builds a loop's points leg by leg.
class LoopPoints {
  public:
    /// A straight to `to` from the last point.
    LoopPoints& to(Vec2 p) {
        if (!pts_.empty()) {
            const Vec2 from = pts_.back();
            const int n = std::max(1, int(glm::length(p - from) / kStraightStep));
            for (int i = 1; i < n; ++i) pts_.push_back(from + (p - from) * (float(i) / float(n)));
        }
        pts_.push_back(p);
        return *this;
    }
    /// An arc round `centre` from the last point through `degrees` (positive: clockwise seen
    /// from above, a right turn).
    LoopPoints& arc(Vec2 centre, float degrees) {
        const Vec2 r0 = pts_.back() - centre;
        const float radius = glm::length(r0), a0 = std::atan2(r0.y, r0.x);
        const float sweep = -glm::radians(degrees);
        const int n = std::max(2, int(std::abs(sweep) * radius / kArcStep));
        for (int i = 1; i <= n; ++i) {
            const float a = a0 + sweep * float(i) / float(n);
            pts_.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
        }
        return *this;
    }
    std::vector<Vec2> done() {
        // The loop closes on its first point: drop a last point that repeats it.
        if (pts_.size() > 1 && glm::length(pts_.back() - pts_.front()) < 1) pts_.pop_back();
        return std::move(pts_);
    }

  private:
    std::vector<Vec2> pts_;
};

const Junction& J(int i) {
    return kJunctions[i];
}
float avenue_lane(int lane) {
    return lane_centre(kAvenue, lane);
}
float street_lane(int lane) {
    return lane_centre(kStreet, lane);
}

/// Up and down the avenue between junctions 1 and 2, turning round inside both boxes.
std::vector<Vec2> avenue_loop(int lane) {
    const float x = avenue_lane(lane);
    const float south = J(0).centre.y + J(0).half().y, north = J(1).centre.y - J(1).half().y;
    return LoopPoints()
        .to({x, south})
        .to({x, north})
        .arc({0, north}, -180)
        .to({-x, south})
        .arc({0, south}, -180)
        .done();
}

/// East along the first cross street to junction 3, round inside its box, back west, right
/// at junction 1 onto the avenue, round at junction 2, back south and left at junction 1.
std::vector<Vec2> cross_loop() {
    const float z = street_lane(2), x = avenue_lane(2);
    const Junction &j1 = J(0), &j2 = J(1), &j3 = J(2);
    const float j1_east = j1.centre.x + j1.half().x, j1_north = j1.centre.y + j1.half().y;
    const float j3_west = j3.centre.x - j3.half().x, north = j2.centre.y - j2.half().y;
    LoopPoints p;
    // Leaving junction 1 eastwards after the left turn from the avenue.
    const float r_left = j1_north + z;  // the turn's radius: down to the eastbound lane
    p.to({-x, j1_north})
        .arc({-x + r_left, j1_north}, -90)
        .to({j3_west, -z})
        .to({j3.centre.x - 15, -z})
        .arc({j3.centre.x - 15, 0}, -180)
        .to({j1_east, z});
    // Right onto the avenue northbound lane.
    const float r_right = j1_east - x;
    p.arc({j1_east, z + r_right}, 90);
    p.to({x, north}).arc({0, north}, -180).to({-x, j1_north});
    return p.done();
}

}  // namespace

std::vector<TrafficLoop> traffic_loops() {
    using K = TrafficKind;
    return {
        {"AvenuePath2",
         avenue_loop(2),
         {K::Sedan, K::Taxi, K::Sedan, K::Sedan, K::Taxi, K::Sedan, K::Sedan, K::Taxi},
         20},
        {"AvenuePath3", avenue_loop(3), {K::Bus, K::Sedan, K::Van, K::Sedan, K::Taxi, K::Van}, 20},
        {"SideCarPathS1",
         cross_loop(),
         {K::Sedan, K::Taxi, K::Van, K::Sedan, K::Sedan, K::Taxi, K::Sedan, K::Van, K::Sedan,
          K::Taxi, K::Sedan, K::Sedan, K::Taxi, K::Van, K::Sedan, K::Sedan},
         25},
    };
}

namespace {

/// A trigger volume over the plan segment a-b, `width` across it.
Object* volume(engine::World& w, Object* parent, const std::string& name, const char* tag, Vec2 a,
               Vec2 b, float width, int layer) {
    Object* o = w.create(name, parent);
    const Vec2 c = (a + b) * 0.5f, d = b - a;
    o->set_position({c.x, kVolumeHeight / 2, c.y});
    o->set_euler_angles({0, glm::degrees(std::atan2(d.x, d.y)), 0});
    o->set_tag(tag);
    o->set_layer(layer);
    auto* box = o->add<engine::BoxCollider>();
    box->is_trigger = true;
    box->size = {width, kVolumeHeight, std::max(glm::length(d), 0.2f)};
    return o;
}

/// Point `d` metres out along arm `arm` of junction `j` from its box's edge, `lat` to the
/// right of a car coming in.
Vec2 arm_point(const Junction& j, int arm, float d, float lat) {
    const Vec2 out = arm_out(arm), right{-out.y, out.x};
    return junction_point(j, out * (arm_reach(j, arm) + d) + right * lat);
}

/// The first component below the object named `name` that is a `T` (a head's type, or a
/// part every pedestrian head of a kind shares).
template <class T>
T* component_in(engine::World& w, const std::string& name) {
    Object* o = w.find_any(name);
    if (!o) return nullptr;
    std::vector<Object*> todo{o};
    while (!todo.empty()) {
        Object* x = todo.back();
        todo.pop_back();
        for (engine::Component* c : x->get_all<engine::Component>())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        for (Object* ch : x->children()) todo.push_back(ch);
    }
    return nullptr;
}

/// The wall's lane code for lane `lane` of arm `arm` (four-way junctions).
int wall_code(int arm, int lane, int lanes) {
    if (arm % 2 == 1) return lane == 0 ? 41 : lane == lanes ? 43 : 42;
    return lane == lanes ? 32 : 31;
}

template <class Wall, class Head>
void wire(Object* wall_obj, Head* head, int code) {
    auto* c = wall_obj->parent()->add<Wall>();
    c->imtS = head;
    c->CollinderN = wall_obj;
    c->CollName = code;
}

/// Stop walls before every stop line, one per approach lane.
int lay_stop_walls(engine::World& w, Object* root) {
    int n = 0;
    for (const Junction& j : kJunctions) {
        for (int arm = 1; arm <= 4; ++arm) {
            if (arm == j.missing) continue;
            const Section& s = arm_section(j, arm);
            const float d = kArm.stop_line + kArm.line_depth + 0.7f;
            for (int lane = has_pocket(s) ? 0 : 1; lane <= s.lanes; ++lane) {
                const float lat = lane_centre(s, lane);
                const std::string name = fmt::format("{}Wall{}_{}", j.name, arm, lane);
                Object* holder = w.create(name, root);
                Object* wall = volume(w, holder, name + "Volume", "AIStopWall",
                                      arm_point(j, arm, d + 0.5f, lat),
                                      arm_point(j, arm, d - 0.5f, lat), kLane - 0.6f, 0);
                const std::string head = fmt::format("{}Head{}", j.name, arm);
                if (j.missing != 0) {
                    // The three-way heads have no wall of their own: the wall stands while the
                    // crosswalk in front of the lane walks.
                    auto* c = holder->add<game::AiCarStopColl>();
                    c->CollinderN = wall;
                    c->CollName = 33;
                    if (auto* walk = component_in<game::SignObjects>(
                            w, fmt::format("{}Walk{}", j.name, arm)))
                        c->WalkSignDown = walk->HidenSignDown;
                } else if (arm % 2 == 1) {
                    wire<game::AiCarStopCollUp>(wall,
                                                component_in<game::SignLightAniILBAN>(w, head),
                                                wall_code(arm, lane, s.lanes));
                } else if (arm == 2) {
                    wire<game::AiCarStopCollUp2>(wall,
                                                 component_in<game::SignLightAniDONGSI1>(w, head),
                                                 wall_code(arm, lane, s.lanes));
                } else {
                    wire<game::AiCarStopCollUp3>(wall,
                                                 component_in<game::SignLightAniDONGSI2>(w, head),
                                                 wall_code(arm, lane, s.lanes));
                }
                ++n;
            }
        }
    }
    return n;
}

/// Indicator volumes on the approaches where the loops turn: left (and round) with the left
/// lamps, right with the right ones.
void lay_indicators(engine::World& w, Object* root) {
    struct Approach {
        int junction, arm;
        int lane;
        bool right;
    };
    static constexpr Approach kTurning[] = {
        {1, 3, 2, false}, {1, 3, 3, false},  // round at junction 2, northbound
        {0, 1, 2, false}, {0, 1, 3, false},  // round or left at junction 1, southbound
        {2, 4, 2, false},                    // round at junction 3, eastbound
        {0, 2, 2, true},                     // right at junction 1, westbound
    };
    int n = 0;
    for (const Approach& a : kTurning) {
        const Junction& j = kJunctions[a.junction];
        const float lat = lane_centre(arm_section(j, a.arm), a.lane);
        const std::string name = fmt::format("Indicator{}", ++n);
        const Vec2 from = arm_point(j, a.arm, 45, lat), to = arm_point(j, a.arm, -12, lat);
        if (a.right) {
            volume(w, root, name + "Right", "AICarLightCol44", arm_point(j, a.arm, 60, lat),
                   arm_point(j, a.arm, 50, lat), kLane - 0.6f, kRuleLayer);
            volume(w, root, name, "ArrowLigStart", from, to, kLane - 0.6f, kRuleLayer);
        } else {
            volume(w, root, name, "ArrowLigStart2", from, to, kLane - 0.6f, kRuleLayer);
        }
    }
}

/// The parked truck on the avenue's northbound kerb lane, its hazard lights blinking, with the
/// two passing volumes along its left side: within 0.5 m (444), within 1 m (333).
Object* lay_truck(engine::World& w, Object* root, Object* player, game::SceneJuhang* examiner) {
    const Street& av = kStreets[0];
    const Vec2 p = on_street(av, 1, kTruckAt, avenue_lane(3));
    const kit::TrafficCar t = kit::build_traffic_car(w, root, "StopTruck", TrafficKind::Truck,
                                                     {p.x, 0, p.y}, 0, kit::TrafficMotion::Parked);
    const float half_w = kit::traffic_kind(TrafficKind::Truck).body.x / 2;
    const float half_l = kit::traffic_kind(TrafficKind::Truck).body.z / 2 + 2;
    auto* lamps = t.car->add<game::StopTruck>();
    lamps->Lens_FL = t.lens_fl;
    lamps->Lens_FR = t.lens_fr;
    lamps->Lens_RL = t.lens_rl;
    lamps->Lens_RR = t.lens_rr;
    struct Band {
        int code;
        float from, to;  // metres out from the truck's side
    };
    for (const Band b : {Band{444, 0, 0.5f}, Band{333, 0.5f, 1.0f}}) {
        const float x = p.x - half_w - (b.from + b.to) / 2;
        Object* v = volume(w, t.car, fmt::format("TruckPass{}", b.code), "Untagged",
                           {x, p.y - half_l}, {x, p.y + half_l}, b.to - b.from, kRuleLayer);
        if (b.code == 444) {
            auto* judge = v->add<game::StopTruck>();
            judge->CollName = b.code;
            judge->imt4 = examiner;
        } else {
            auto* judge = v->add<game::StopTruck2>();
            judge->CollName = b.code;
            judge->imt4 = examiner;
        }
    }
    auto* onoff = root->add<game::StopTruckOnOff>();
    onoff->MainCar = player;
    onoff->AICarBody = t.car;
    return t.car;
}

}  // namespace

game::AICAR* add_traffic_car(engine::World& w, CityTraffic& traffic, const TrafficLoop& loop,
                             TrafficKind kind, float along, Object* player) {
    Object* group = traffic.root->find_child(fmt::format("Paths/{}", loop.name));
    if (!group) return nullptr;
    const kit::LoopDriving driving{loop.max_steer,
                                   engine::kAllLayers & ~engine::layer_bit(kRuleLayer)};
    game::AICAR* d = kit::add_loop_car(w, traffic.root, group, loop.points, kind, along,
                                       int(traffic.cars.size()) + 1, driving, player);
    traffic.cars.push_back(d);
    return d;
}

CityTraffic add_city_traffic(engine::World& w, Object* player, game::SceneJuhang* examiner) {
    CityTraffic t;
    t.root = w.create("Traffic");
    Object* paths = w.create("Paths", t.root);
    const std::vector<TrafficLoop> loops = traffic_loops();
    for (const TrafficLoop& loop : loops) {
        kit::lay_waypoints(w, paths, loop.name, loop.points);
    }
    for (const TrafficLoop& loop : loops) {
        const float step = loop_length(loop.points) / float(loop.cars.size());
        float along = step * 0.35f;
        for (TrafficKind k : loop.cars) {
            add_traffic_car(w, t, loop, k, along, player);
            along += step;
        }
    }
    t.stop_walls = lay_stop_walls(w, w.create("StopWalls", t.root));
    lay_indicators(w, w.create("Indicators", t.root));
    // The activation volume rides on a marker of the player car (the motorbike has its own).
    if (player) {
        kit::add_activation_volume(w, t.root, player, kActivationHalf, kVolumeHeight, kRuleLayer);
        t.truck = lay_truck(w, t.root, player, examiner);
    }
    return t;
}

}  // namespace content::city
