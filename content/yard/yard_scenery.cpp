#include "content/yard/yard_scenery.h"

#include <algorithm>
#include <vector>

#include "content/kit/scenery.h"
#include "content/kit/scenery_models.h"
#include "content/yard/yard_layout.h"
#include "engine/physics/colliders.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace content::yard {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
namespace render = engine::render;

namespace {

struct Paints {
    render::MaterialRef asphalt, white, yellow, kerb, concrete;
};

Vec3 plan(Vec2 p, float y = 0) {
    return at(p.x, p.y, y);
}

/// A flat strip from `a` to `b` (plan points) `width` wide, `y` above the ground; no collider.
void strip(engine::World& w, Object* parent, Vec2 a, Vec2 b, float width, float y,
           const render::MaterialRef& m) {
    const Vec2 d = b - a;
    Object* o = w.create("strip", parent);
    o->set_position(plan((a + b) * 0.5f, y));
    o->set_rotation(engine::look_rotation({d.x, 0, d.y}));
    o->add<render::MeshRenderer>(render::plane_mesh({width, glm::length(d)}), m);
}

/// Paints one road: asphalt, white edge lines and a dashed yellow centre line, both broken
/// where another road joins it.
void paint_road(engine::World& w, Object* parent, const Road& r, const Paints& p) {
    const Vec2 d = glm::normalize(r.b - r.a), side{d.y, -d.x};
    const float length = glm::length(r.b - r.a);
    strip(w, parent, r.a - d * (kRoad / 2), r.b + d * (kRoad / 2), kRoad, 0.006f, p.asphalt);
    // Where other roads meet this one, as distances along it.
    std::vector<float> joins{-kRoad / 2, length + kRoad / 2};
    for (const Road& o : kRoads) {
        const Vec2 e = o.b - o.a;
        const float den = d.x * e.y - d.y * e.x;
        if (std::abs(den) < 1e-4f) continue;  // parallel
        const Vec2 q = o.a - r.a;
        const float t = (q.x * e.y - q.y * e.x) / den, u = (q.x * d.y - q.y * d.x) / den;
        if (t > -0.5f && t < length + 0.5f && u > -0.01f && u < 1.01f) joins.push_back(t);
    }
    std::sort(joins.begin(), joins.end());
    for (size_t i = 0; i + 1 < joins.size(); ++i) {
        const float from = joins[i] + kRoad / 2, to = joins[i + 1] - kRoad / 2;
        if (to - from < 1) continue;
        for (float s : {-1.0f, 1.0f}) {
            const Vec2 off = side * (s * (kRoad / 2 - 0.15f));
            kit::paint_line(w, parent, plan(r.a + d * from + off), plan(r.a + d * to + off), 0.15f,
                            p.white);
        }
        for (float z = from + 1; z + 3 <= to; z += 6)
            kit::paint_line(w, parent, plan(r.a + d * z), plan(r.a + d * (z + 3)), 0.12f, p.yellow);
    }
}

/// A painted rectangle outline centred on plan point `c`, `size` metres (x, z).
void outline(engine::World& w, Object* parent, Vec2 c, Vec2 size, const render::MaterialRef& m) {
    const Vec2 h = size * 0.5f;
    const Vec2 k[4] = {c + Vec2(-h.x, -h.y), c + Vec2(h.x, -h.y), c + Vec2(h.x, h.y),
                       c + Vec2(-h.x, h.y)};
    for (int i = 0; i < 4; ++i)
        kit::paint_line(w, parent, plan(k[i]), plan(k[(i + 1) % 4]), 0.15f, m);
}

/// Kerb stones the learner sees from `a` to `b` (plan points); the judging volume is laid by
/// the station kit on the same line. Not solid: a wheel rides up on a kerb, it is not stopped.
void kerb(engine::World& w, Object* parent, Vec2 a, Vec2 b, const render::MaterialRef& m) {
    const Vec2 d = b - a;
    Object* o = w.create("Kerb", parent);
    o->set_position(plan((a + b) * 0.5f, 0.1f));
    o->set_rotation(engine::look_rotation({d.x, 0, d.y}));
    o->add<render::MeshRenderer>(render::box_mesh({0.3f, 0.2f, glm::length(d)}), m);
}

/// The hill: a climb, a flat top and a descent across the whole central road, solid.
void ramp(engine::World& w, Object* parent, const Paints& p) {
    const float x0 = -kRoad / 2, x1 = kRoad / 2, z0 = kHillFootZ;
    const float zs[4] = {z0, z0 + kHillRun, z0 + kHillRun + kHillTop, z0 + 2 * kHillRun + kHillTop};
    const float ys[4] = {0, kHillRise, kHillRise, 0};
    std::vector<Vec3> v;
    for (int i = 0; i < 4; ++i) {
        v.push_back({x0, ys[i], zs[i]});
        v.push_back({x1, ys[i], zs[i]});
    }
    std::vector<uint32_t> top;
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t a = 2 * i;
        top.insert(top.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    Object* o = w.create("HillRamp", parent);
    o->set_position(kCentre);
    o->add<engine::MeshCollider>()->set_mesh(v, top);
    o->add<render::MeshRenderer>(render::indexed_mesh(v, top), p.asphalt);
    // The ramp's sides: concrete walls from the ground up to its surface.
    std::vector<Vec3> sv;
    std::vector<uint32_t> si;
    for (float x : {x0, x1}) {
        const auto base = static_cast<uint32_t>(sv.size());
        for (int i = 0; i < 4; ++i) {
            sv.push_back({x, 0, zs[i]});
            sv.push_back({x, ys[i], zs[i]});
        }
        const bool left = x < 0;
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t a = base + 2 * i;
            if (left)
                si.insert(si.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
            else
                si.insert(si.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    Object* sides = w.create("HillSides", o);
    sides->add<render::MeshRenderer>(render::indexed_mesh(sv, si), p.concrete);
    // Paint on the ramp: the edge lines and the target line of the stop.
    Object* incline = w.create("HillPaint", o);
    const float pitch = glm::degrees(std::atan2(kHillRise, kHillRun));
    incline->set_local_position({0, 0.015f, z0});
    incline->set_local_euler_angles({-pitch, 0, 0});
    const float slope = std::hypot(kHillRun, kHillRise);
    auto paint = [&](Vec3 c, Vec2 size, const render::MaterialRef& m) {
        Object* s = w.create("line", incline);
        s->set_local_position(c);
        s->add<render::MeshRenderer>(render::plane_mesh(size), m);
    };
    for (float x : {x0 + 0.15f, x1 - 0.15f}) paint({x, 0, slope / 2}, {0.15f, slope}, p.yellow);
    paint({kLane / 2, 0, 7}, {kLane - 0.3f, 0.3f}, p.yellow);  // the stop target
}

/// The garage: a bay south of the north ring, yellow side lines, a kerb and wall behind.
void garage(engine::World& w, Object* parent, const Paints& p) {
    const float half = 1.25f, depth = 5, back = kBayMouthZ - depth;
    for (float s : {-1.0f, 1.0f})
        kit::paint_line(w, parent, at(kBayX + s * half, kBayMouthZ), at(kBayX + s * half, back),
                        0.15f, p.yellow);
    kit::paint_line(w, parent, at(kBayX - half, back), at(kBayX + half, back), 0.15f, p.yellow);
    strip(w, parent, {kBayX, kBayMouthZ - depth / 2 - 0.1f}, {kBayX, kBayMouthZ - depth / 2 + 0.1f},
          2 * half + 1.6f, 0.005f, p.asphalt);
    strip(w, parent, {kBayX, back - 0.6f}, {kBayX, kBayMouthZ}, 2 * half + 1.6f, 0.006f, p.asphalt);
    for (float s : {-1.0f, 1.0f})
        kerb(w, parent, {kBayX + s * (half + 0.45f), back},
             {kBayX + s * (half + 0.45f), kBayMouthZ}, p.kerb);
    kit::solid_box(w, parent, "GarageWall", at(kBayX, back - 0.9f, 0.6f),
                   {2 * half + 1.2f, 1.2f, 0.3f}, 0, p.concrete);
}

/// The wall round the yard, beyond a grass verge outside the ring roads.
void walls(engine::World& w, Object* parent, const Paints& p) {
    const kit::WallLook wall{1.2f, 0.6f, p.concrete, render::make_material({0.5f, 0.5f, 0.48f, 1})};
    auto corner = [&](float x, float z) {
        const Vec3 c = at(x, z);
        return kit::EdgeCorner{{c.x, c.z}, &wall};
    };
    const kit::EdgeCorner edge[] = {corner(-kFenceX, kFenceSouth), corner(kFenceX, kFenceSouth),
                                    corner(kFenceX, kFenceNorth), corner(-kFenceX, kFenceNorth)};
    kit::edge_walls(w, parent, "Walls", kCentre.y, edge);
}

}  // namespace

namespace {

Paints paints() {
    Paints p;
    p.asphalt = kit::surface_material(art::Surface::Asphalt);
    p.white = render::make_material({0.95f, 0.95f, 0.92f, 1}, nullptr, "Unlit", "paint");
    p.yellow = render::make_material({0.95f, 0.8f, 0.15f, 1}, nullptr, "Unlit", "yellow paint");
    p.kerb = render::make_material(
        {1, 1, 1, 1}, render::checker_texture("kerb stones", 8, 8, {0.85f, 0.15f, 0.12f, 1},
                                              {0.92f, 0.92f, 0.9f, 1}, 2));
    p.kerb->set_texture_scale({1, 12});
    p.concrete = render::make_material({0.62f, 0.62f, 0.6f, 1});
    return p;
}

void lay_course(engine::World& w, Object* root, const Paints& p) {
    for (const Road& r : kRoads) paint_road(w, root, r, p);
    ramp(w, root, p);
    garage(w, root, p);

    // Start box, finish box and the crossroads' stop lines on the lanes coming in.
    outline(w, root, {kLane / 2, kStartZ}, {kLane - 0.4f, 6}, p.white);
    const float fx = -kRingX - kLane / 2;
    outline(w, root, {fx, kFinishZ - 7.5f}, {kLane - 0.4f, 15}, p.yellow);
    kit::paint_line(w, root, at(fx - kLane / 2, kFinishZ - 20), at(fx + kLane / 2, kFinishZ - 20),
                    0.4f, p.white);
    const Vec2 c{0, kCrossZ};
    const float stop = 5.65f;
    const Vec2 arms[4][2] = {
        {{1, 0}, {0, -1}}, {{0, -1}, {-1, 0}}, {{-1, 0}, {0, 1}}, {{0, 1}, {1, 0}}};
    for (const auto& a : arms) {  // {side of the incoming lane, direction of the arm}
        const Vec2 mid = c + a[1] * stop;
        kit::paint_line(w, root, plan(mid), plan(mid + a[0] * (kLane - 0.2f)), 0.3f, p.white);
    }
    // Kerbs beside the climb's approach and the acceleration section.
    for (float s : {-1.0f, 1.0f}) {
        kerb(w, root, {s * (kRoad / 2 + 0.2f), kStartZ + 6}, {s * (kRoad / 2 + 0.2f), kHillFootZ},
             p.kerb);
        kerb(w, root, {s * (kRoad / 2 + 0.2f), kAccelStartZ},
             {s * (kRoad / 2 + 0.2f), kAccelStartZ + kAccelLength}, p.kerb);
    }
    // Yellow wheel lines along the approach to the climb and the acceleration section.
    for (float s : {-1.0f, 1.0f}) {
        kit::paint_line(w, root, at(s * (kRoad / 2 - 0.15f), kStartZ + 4),
                        at(s * (kRoad / 2 - 0.15f), kHillFootZ), 0.15f, p.yellow);
    }
    for (Vec2 lamp : {Vec2{-kRingX + 5, kRingSouth + 5}, Vec2{kRingX - 5, kRingSouth + 5},
                      Vec2{kRingX - 5, kRingNorth - 5}, Vec2{-kRingX + 5, kRingNorth - 5},
                      Vec2{-6, kCrossZ - 8}})
        kit::lamp_post(w, root, plan(lamp));
}

/// What stands round the course, off every road: the examination office and the stand
/// facing the start and the hill, trees in the fields between the roads and round the
/// outside, a fence outside the wall, cones on the grass beside the stand and the
/// acceleration section. (Model::Tree* crowns reach about 2 m from their trunks.)
void furnish(engine::World& w, Object* root) {
    using kit::Model;
    kit::exam_office(w, root, at(-19, -35), 90);
    kit::place_model(w, root, Model::Stand, at(16, -36), -90);
    constexpr Vec2 kFieldTrees[] = {
        {-28, -45}, {-28, -12}, {-28, 2}, {-9, -12}, {-18, -6}, {9, -10},
        {26, -48},  {27, -20},  {24, -2}, {-24, 22}, {-12, 22}, {-24, 36},
        {-12, 36},  {-18, 47},  {10, 20}, {26, 20},  {26, 33},  {10, 33},
    };
    // Two broad-leaved trees to a pine, each turned its own way.
    int n = 0;
    auto tree = [&](Vec3 foot) {
        ++n;
        kit::place_model(w, root, n % 3 ? Model::TreeBroad : Model::TreePine, foot,
                         static_cast<float>(n * 47 % 360));
    };
    for (Vec2 t : kFieldTrees) tree(plan(t));
    // Outside the wall: a fence close by and a ring of trees beyond it.
    constexpr float kFence = 1.5f, kTrees = 7;  ///< metres beyond the wall's inner faces
    const float fx = kFenceX + kFence, fs = kFenceSouth - kFence, fn = kFenceNorth + kFence;
    const Vec2 corners[4] = {{-fx, fs}, {fx, fs}, {fx, fn}, {-fx, fn}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 a = plan(corners[i]), b = plan(corners[(i + 1) % 4]);
        kit::fence_line(w, root, {a.x, a.z}, {b.x, b.z}, kCentre.y);
    }
    const float tx = kFenceX + kTrees, ts = kFenceSouth - kTrees, tn = kFenceNorth + kTrees;
    for (float x = -tx; x <= tx + 0.1f; x += 16)
        for (float z : {ts, tn}) tree(at(x, z));
    for (float z = ts + 16; z < tn - 8; z += 16)
        for (float x : {-tx, tx}) tree(at(x, z));
    // Cones: a line before the stand, and a pair at each end of the acceleration section.
    for (float z = -44; z <= -28; z += 4)
        kit::place_model(w, root, Model::TrafficCone, at(11, z), 0);
    for (float z : {kAccelStartZ, kAccelStartZ + kAccelLength})
        for (float x : {-5.5f, 5.5f}) kit::place_model(w, root, Model::TrafficCone, at(x, z), 0);
}

}  // namespace

void build_yard_scenery(engine::World& w) {
    kit::sun(w, {50, 30, 0});
    const Paints p = paints();
    auto grass = render::make_material({0.3f, 0.52f, 0.24f, 1});
    kit::ground(w, "Field", kCentre, {kWidth + 200, kLength + 200}, grass);
    Object* root = w.create("YardScenery");
    walls(w, root, p);
    lay_course(w, root, p);
    furnish(w, root);
}

void build_yard_course(engine::World& w, Object* parent) {
    lay_course(w, parent, paints());
}

}  // namespace content::yard
