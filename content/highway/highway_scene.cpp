/*
 * Assembles the highway driving scene from the plan's centre line. `build_highway_scene` first
 * measures the road's bounds, which size the ground and later limit the fall guard, then lays the
 * road and shore. The player's car comes next, since the cockpit, the traffic and the guard are
 * all built around it, and the pause menu needs the cockpit. `lay_road` sweeps surfaces, lines and
 * barriers along stations, collecting the gaps its ramps open before it builds the outer barriers;
 * `lay_traffic` spreads cars over the lane loops. Plan coordinates are x and y, so y becomes world
 * z throughout.
 */
#include "content/highway/highway_scene.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/art/scenery_art.h"
#include "content/art/surface_art.h"
#include "content/car/car_rig.h"
#include "content/cockpit/cockpit_kit.h"
#include "content/cockpit/pause_menu.h"
#include "content/highway/highway_mesh.h"
#include "content/highway/highway_plan.h"
#include "content/highway/highway_shore.h"
#include "content/kit/scenery.h"
#include "content/kit/traffic_loops.h"
#include "engine/physics/colliders.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenery/way_ani.h"
#include "game/vehicle/fall_guard.h"

namespace content {

namespace render = engine::render;
using engine::Object;
using engine::Vec3;
using highway::along_strip;
using highway::path;
using highway::ribbon;
using highway::Station;
using highway::Vec2;

namespace {

constexpr float kStep = 10;             ///< metres between the stations roads are swept along
constexpr float kLostBeyond = 30;       ///< metres past the road's bounds the car counts as lost
constexpr float kStartS = 400;          ///< where the player's car starts, metres along
constexpr int kRuleLayer = 8;           ///< trigger volumes the traffic's sensors leave out
constexpr float kActivationHalf = 150;  ///< metres: traffic shows within this of the player

/// A barrier `offset` metres out over `st`: a low concrete wall, solid to cars.
Object* barrier(engine::World& w, Object* parent, const std::vector<Station>& st, float offset,
                const render::MaterialRef& m) {
    constexpr float kHalf = 0.3f, kHeight = 0.9f;
    Object* o = w.create("Barrier", parent);
    // The collider and the renderer use the same mesh, so cars hit just what is drawn: a wall 0.6
    // m wide at the foot, 0.36 m at the top and 0.9 m high.
    const auto mesh = render::extrude_mesh(
        {{-kHalf, 0}, {kHalf, 0}, {kHalf * 0.6f, kHeight}, {-kHalf * 0.6f, kHeight}},
        path(st, offset, 0), true);
    o->add<engine::MeshCollider>()->set_mesh(mesh->vertices, mesh->indices);
    o->add<render::MeshRenderer>(mesh, m);
    return o;
}

/// A barrier over [from, to] metres along, with the gaps `gaps` (from, to pairs) left open.
void barrier_run(engine::World& w, Object* parent, float from, float to, float offset,
                 std::vector<Vec2> gaps, const render::MaterialRef& m) {
    const highway::CentreLine& line = highway::centre_line();
    // Taken by value so it can be sorted here; the walk below needs the gaps in rising order.
    std::sort(gaps.begin(), gaps.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    float s = from;
    for (Vec2 g : gaps) {
        if (g.x > s) barrier(w, parent, line.stations(s, g.x, kStep), offset, m);
        // The max keeps `s` from moving back when gaps overlap. With gaps 937 to 1150 and 2437 to
        // 2650 on a run from -26 to 3826, walls cover -26 to 937, 1150 to 2437 and 2650 to 3826.
        s = std::max(s, g.y);
    }
    if (to > s) barrier(w, parent, line.stations(s, to, kStep), offset, m);
}

/// A sign board on two legs at station `st`, `offset` metres out, facing traffic coming along
/// `facing` (+1 northbound).
void sign(engine::World& w, Object* parent, const Station& st, float offset, float facing,
          Vec3 board, const render::MaterialRef& face, const render::MaterialRef& post) {
    const Vec2 c = st.out(offset);
    // The yaw turns from +Z towards +X. The lettering side is local -z, which at yaw 0 looks back
    // at drivers coming along +z, so southbound signs need the half turn.
    const float yaw = glm::degrees(std::atan2(st.forward.x, st.forward.y)) + (facing > 0 ? 0 : 180);
    Object* o = w.create("Sign", parent);
    o->set_position({c.x, 0, c.y});
    o->set_euler_angles({0, yaw, 0});
    // The legs stand 0.3 m in from the board's edges and reach from the ground to its top. Only
    // they are solid; the board has no collider.
    for (float side : {-1.0f, 1.0f}) {
        Object* leg = w.create("Leg", o);
        leg->set_local_position({side * (board.x / 2 - 0.3f), (board.y + 2.2f) / 2, 0.05f});
        leg->add<render::MeshRenderer>(render::box_mesh({0.15f, board.y + 2.2f, 0.15f}), post);
        leg->add<engine::BoxCollider>()->size = {0.15f, board.y + 2.2f, 0.15f};
    }
    Object* b = w.create("Board", o);
    b->set_local_position({0, 2.2f + board.y / 2, 0});
    b->add<render::MeshRenderer>(render::box_mesh(board), face);
    // A white slab 0.4 m smaller than the board, then a coloured one 0.6 m smaller and a
    // centimetre further forward, leave a white frame 0.1 m wide. The offsets keep the faces from
    // flickering into each other.
    Object* stripe = w.create("Stripe", b);
    stripe->set_local_position({0, 0, -board.z / 2 - 0.01f});
    stripe->add<render::MeshRenderer>(
        render::box_mesh({board.x - 0.4f, board.y - 0.4f, 0.01f}),
        render::make_material({0.95f, 0.95f, 0.95f, 1}, nullptr, "Unlit"));
    Object* inner = w.create("Field", b);
    inner->set_local_position({0, 0, -board.z / 2 - 0.02f});
    inner->add<render::MeshRenderer>(render::box_mesh({board.x - 0.6f, board.y - 0.6f, 0.01f}),
                                     face);
}

struct Looks {
    render::MaterialRef asphalt, paint, yellow, dash, concrete, sign, post, chevrons;
};

// Made once per scene and passed on by reference, so the many road pieces do not each build their
// own material.
Looks make_looks() {
    Looks k;
    k.asphalt = kit::surface_material(art::Surface::Asphalt, {0.55f, 0.56f, 0.58f, 1});
    k.paint = render::make_material({0.95f, 0.95f, 0.92f, 1}, nullptr, "Unlit", "paint");
    k.yellow = render::make_material({0.95f, 0.8f, 0.15f, 1}, nullptr, "Unlit", "yellow paint");
    k.dash = render::make_material({1, 1, 1, 1}, art::scenery_picture(art::SceneryPicture::Dash),
                                   "Unlit/Cutout", "lane dash");
    k.concrete = kit::surface_material(art::Surface::Concrete, {0.85f, 0.85f, 0.82f, 1});
    k.sign = render::make_material({0.05f, 0.42f, 0.22f, 1}, nullptr, "Standard", "sign");
    k.post = render::make_material({0.6f, 0.62f, 0.64f, 1});
    k.chevrons =
        render::make_material({1, 1, 1, 1}, art::scenery_picture(art::SceneryPicture::Chevrons),
                              "Unlit/Cutout", "merge chevrons");
    return k;
}

/// The carriageways, their lines and barriers, the plazas at both ends, signs and on-ramps.
void lay_road(engine::World& w, const Looks& k) {
    const highway::CentreLine& line = highway::centre_line();
    const float L = line.length(), D = highway::kPlazaDepth;
    using namespace highway;
    Object* road = w.create("Road");
    // `all` takes in the plazas at both ends, `main` stops at 0 and L. What must not cross the
    // plazas, such as the inner edge lines and lane dashes, is laid over `main`.
    const auto all = line.stations(-D, L + D, kStep), main = line.stations(0, L, kStep);
    for (float side : {-1.0f, 1.0f}) {
        // On the southbound side these are -6.2 and -21.65, so they are swapped below to keep
        // `ribbon`'s left less than its right.
        const float a = side * (kInnerEdge - 0.3f), b = side * (kOuterBarrier + 0.4f);
        ribbon(w, road, side > 0 ? "Northbound" : "Southbound", all, std::min(a, b), std::max(a, b),
               0.01f, k.asphalt);
    }
    // The carriageways already run through the plazas, so only the median's width between them is
    // left to fill.
    for (float s0 : {-D, L}) {
        ribbon(w, road, "Plaza", line.stations(s0, s0 + D, kStep), -kInnerEdge, kInnerEdge, 0.011f,
               k.asphalt);
    }
    Object* lines = w.create("Lines", road);
    for (float side : {-1.0f, 1.0f}) {
        const float inner = side * (kInnerEdge + 0.1f), edge = side * (kShoulderFrom + 0.1f);
        ribbon(w, lines, "InnerEdge", main, inner - 0.08f, inner + 0.08f, 0.02f, k.yellow);
        ribbon(w, lines, "ShoulderEdge", all, edge - 0.1f, edge + 0.1f, 0.02f, k.paint);
        // Two dashed lines each way, 10.25 and 14 m out; the outermost lane ends at the shoulder
        // line instead.
        for (int lane = 1; lane < kLanes; ++lane) {
            const float x = side * (kInnerEdge + lane * kLaneWidth);
            Object* o = w.create("LaneLine", lines);
            o->add<render::MeshRenderer>(along_strip(main, x - 0.08f, x + 0.08f, 0.02f, 15),
                                         k.dash);
        }
    }

    // On-ramps, each with its barriers, the gap it opens in the outer barrier, a sign and the
    // merging lane's chevrons sliding towards the traffic's way.
    Object* ramps = w.create("OnRamps", road);
    // Index 0 holds southbound gaps, 1 northbound; filled by the ramps and read when the outer
    // barriers are built, so the ramps must come first.
    std::vector<Vec2> gaps[2];
    int n = 0;
    for (const OnRamp& r : kOnRamps) {
        Object* ramp = w.create(fmt::format("OnRamp{}", ++n), ramps);
        // The ramp starts `run` metres before `joins` as its traffic drives: at 680 for the ramp
        // joining at 1000, at 3620 for the southbound one joining at 3300. Hence the min and max,
        // which put the ends in rising order for `stations`.
        const float start = r.joins - r.side * r.run;
        const float lo = std::min(start, r.merge_end), hi = std::max(start, r.merge_end);
        std::vector<Station> st = line.stations(lo, hi, 5);
        // Moves each station onto the ramp's centre, so the offsets below count from there.
        // Forward and right stay those of the centre line, so widths are taken square to the
        // highway, not to the slanting ramp.
        for (Station& s : st) s.at = s.out(r.side * ramp_offset(r, s.s));
        ribbon(w, ramp, "Surface", st, -r.width / 2 - 0.5f, r.width / 2 + 0.5f, 0.012f, k.asphalt);
        // Where the ramp's inner edge meets the carriageway's barrier line: the gore's nose.
        float nose = r.joins;
        // Walks back up the ramp a metre at a time until its inner edge clears 21.55 m. For the
        // ramp joining at 1000 that takes 63 steps, so the nose is at 937; if the edge never
        // cleared, it would stay at `joins`.
        for (float s = r.joins; std::abs(s - start) > 1; s -= r.side)
            if (ramp_offset(r, s) - r.width / 2 - 0.5f > kOuterBarrier + 0.3f) {
                nose = s;
                break;
            }
        // The outer barrier stays open from the nose to the end of the merging lane, 937 to 1150
        // on the first ramp.
        gaps[r.side > 0 ? 1 : 0].push_back(
            {std::min(nose, r.merge_end), std::max(nose, r.merge_end)});
        barrier(w, ramp, st, r.side * (r.width / 2 + 0.9f), k.concrete);
        // The outer wall follows the whole ramp and merging lane, but the inner one stops at the
        // nose, or it would shut cars off from the carriageway.
        const float nlo = std::min(start, nose), nhi = std::max(start, nose);
        std::vector<Station> inner = line.stations(nlo, nhi, 5);
        for (Station& s : inner) s.at = s.out(r.side * ramp_offset(r, s.s));
        barrier(w, ramp, inner, -r.side * (r.width / 2 + 0.9f), k.concrete);
        // Closes the ramp's far end, where its surface stops, so cars cannot drive off it.
        kit::solid_box(w, ramp, "RampEnd",
                       {line.at(start).out(r.side * ramp_offset(r, start)).x, 0.45f,
                        line.at(start).out(r.side * ramp_offset(r, start)).y},
                       {r.width + 2, 0.9f, 0.6f},
                       glm::degrees(std::atan2(line.at(start).forward.x, line.at(start).forward.y)),
                       k.concrete);
        const float mlo = std::min(r.joins, r.merge_end), mhi = std::max(r.joins, r.merge_end);
        Object* chev = w.create("MergeArrows", ramp);
        const float x = r.side * (kShoulderFrom + kShoulderWidth / 2);
        // The strip is laid in rising s on both sides, so the period's sign, -4 northbound and 4
        // southbound, turns the chevrons round to suit each direction of traffic.
        chev->add<render::MeshRenderer>(
            along_strip(line.stations(mlo, mhi, 5), x - 1, x + 1, 0.021f, 4 * -r.side), k.chevrons);
        chev->add<game::WayAni>();
        // Stands 120 m before the join as traffic comes: at 880 for the first ramp, at 3420 for
        // the southbound one.
        sign(w, ramp, line.at(r.joins - r.side * 120), r.side * (kOuterBarrier + 2.5f), r.side,
             {3.5f, 2, 0.12f}, k.sign, k.post);
    }
    Object* barriers = w.create("Barriers", road);
    for (float side : {-1.0f, 1.0f}) {
        // The median barrier ends at 0 and L, leaving the plazas open for the traffic loops to
        // turn through; the outer one runs on round them to the end walls.
        barrier_run(w, barriers, 0, L, side * kMedianBarrier, {}, k.concrete);
        barrier_run(w, barriers, -D, L + D, side * kOuterBarrier, gaps[side > 0 ? 1 : 0],
                    k.concrete);
    }
    for (float s : {-D, L + D}) {
        const Station st = line.at(s);
        const Vec2 c = st.at;
        kit::solid_box(w, barriers, "EndWall", {c.x, 0.6f, c.y},
                       {2 * kOuterBarrier + 0.6f, 1.2f, 0.8f},
                       glm::degrees(std::atan2(st.forward.x, st.forward.y)), k.concrete);
    }
    // Distance boards every kilometre, and gantry-like boards at both ends.
    Object* signs = w.create("Signs", road);
    // With L at 3800 the northbound boards stand at 500, 1500, 2500 and 3500. The southbound ones
    // are counted from the far end, at 3300, 2300, 1300 and 300, so both directions meet them at
    // the same distances.
    for (float s = 500; s < L; s += 1000) {
        sign(w, signs, line.at(s), kOuterBarrier + 2.5f, 1, {3, 1.8f, 0.12f}, k.sign, k.post);
        sign(w, signs, line.at(L - s), -(kOuterBarrier + 2.5f), -1, {3, 1.8f, 0.12f}, k.sign,
             k.post);
    }
}

/// Traffic on every lane both ways, none close to where the player starts.
void lay_traffic(engine::World& w, Object* player) {
    using K = kit::TrafficKind;
    struct LaneTraffic {
        int lane;
        float top_speed;  ///< km/h
        std::vector<K> cars;
    };
    // A car every few hundred metres of each lane both ways, the first ones just ahead of the
    // player's start.
    const LaneTraffic lanes[] = {
        {0, 85, {K::Sedan, K::Taxi, K::Sedan, K::Sedan, K::Taxi, K::Sedan, K::Sedan, K::Taxi}},
        {1, 70, {K::Sedan, K::Van, K::Taxi, K::Sedan, K::Sedan, K::Van, K::Taxi, K::Sedan}},
        {2, 55, {K::Bus, K::Van, K::Sedan, K::Van, K::Bus, K::Sedan, K::Van, K::Sedan}},
    };
    constexpr int kRounds = 3;  ///< times round each lane's list of kinds
    Object* root = w.create("Traffic");
    Object* paths = w.create("Paths", root);
    const Vec2 start = highway::centre_line().at(kStartS).out(highway::lane_offset(1));
    int number = 0;
    for (const LaneTraffic& lt : lanes) {
        const std::vector<Vec2> loop = highway::lane_loop(lt.lane);
        Object* group =
            kit::lay_waypoints(w, paths, fmt::format("HighWayLane{}", lt.lane + 1).c_str(), loop);
        // Three rounds of eight kinds make 24 cars a lane, some 320 m apart on a loop of about
        // 7.65 km.
        const int count = kRounds * int(lt.cars.size());
        const float step = kit::loop_length(loop) / float(count);
        // Loops begin at s = 0 and the first 700 m are straight, so distance along the loop equals
        // s here. The first cars stand at 445, 475 and 505, staggered so the lanes do not start
        // abreast.
        float along = kStartS + 45 + 30 * float(lt.lane);
        const kit::LoopDriving driving{25,
                                       engine::kAllLayers & ~engine::layer_bit(kRuleLayer),
                                       lt.top_speed,
                                       260,
                                       kit::LoopShowing::ByVolume,
                                       kRuleLayer};
        for (int i = 0; i < count; ++i) {
            const Vec2 at = kit::place_on(loop, along).at;
            // A car that would stand within 30 m of the player's start is left out, but `along`
            // still advances, so the others keep their spacing.
            if (glm::length(at - start) > 30)
                kit::add_loop_car(w, root, group, loop, lt.cars[size_t(i) % lt.cars.size()], along,
                                  ++number, driving, player, kActivationHalf);
            along += step;
        }
    }
    // The half size and layer must match those given to the cars above, which are shown by this
    // volume.
    kit::add_activation_volume(w, root, player, kActivationHalf, 3, kRuleLayer);
}

}  // namespace

void build_highway_scene(engine::World& w) {
    kit::sun(w, {45, 40, 0});
    const highway::CentreLine& line = highway::centre_line();
    // The ground under everything, reaching past the road's bounds on every side.
    Vec2 lo{1e9f}, hi{-1e9f};
    // The corners start inside out, so the first point sets both. Sampling 100 m past each end and
    // 120 m to each side makes the box hold the curves as well as the ends.
    for (const Station& st : line.stations(-100, line.length() + 100, 50))
        for (float off : {-120.0f, 120.0f}) {
            lo = glm::min(lo, st.out(off));
            hi = glm::max(hi, st.out(off));
        }
    kit::ground(w, "Field", {(lo.x + hi.x) / 2, 0, (lo.y + hi.y) / 2}, hi - lo,
                kit::surface_material(art::Surface::Grass, {0.75f, 0.85f, 0.7f, 1}));
    const Looks looks = make_looks();
    lay_road(w, looks);
    lay_shore(w);

    // The player's car in the middle lane northbound.
    const Station st = line.at(kStartS);
    const Vec2 at = st.out(highway::lane_offset(1));
    const float yaw = glm::degrees(std::atan2(st.forward.x, st.forward.y));
    // The small height sets the car down just above the asphalt at 0.01 instead of in it.
    CarRig car = build_car(w, kSaloon, {at.x, 0.05f, at.y}, yaw, "FreeJuhang");
    Cockpit cockpit = build_cockpit(w, car);
    cockpit.controller->checkScene = 2;
    cockpit.controller->keyready = 1;
    cockpit.controller->dangerlight = 0;
    add_pause_menu(w, cockpit, Restart::Highway);
    lay_traffic(w, car.car);

    auto* guard = car.car->add<game::FallGuard>();
    guard->body = car.controller->rb;
    // Only x and z are set from the ground's extent; the height limits keep the guard's own
    // defaults.
    guard->bounds_min = {lo.x - kLostBeyond, guard->bounds_min.y, lo.y - kLostBeyond};
    guard->bounds_max = {hi.x + kLostBeyond, guard->bounds_max.y, hi.y + kLostBeyond};
    guard->messages = cockpit.controller;
    engine::Object* points = w.create("RoadPoints");
    int i = 0;
    // One point every 100 m from end to end, 39 in all, in the middle northbound lane at the car's
    // starting height and turned along the road. The guard's list keeps them in rising s.
    for (const Station& p : line.stations(0, line.length(), 100)) {
        engine::Object* o = w.create(fmt::format("RoadPoint{}", ++i), points);
        const Vec2 q = p.out(highway::lane_offset(1));
        o->set_position({q.x, 0.05f, q.y});
        o->set_rotation(engine::look_rotation({p.forward.x, 0, p.forward.y}));
        guard->road_points.push_back(o);
    }
}

}  // namespace content
