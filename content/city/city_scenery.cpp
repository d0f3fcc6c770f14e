#include "content/city/city_scenery.h"

#include <vector>

#include "content/city/city_plan.h"
#include "content/kit/scenery.h"
#include "content/kit/scenery_models.h"
#include "engine/physics/colliders.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace content::city {

using engine::Object;
using engine::Vec3;
namespace render = engine::render;

namespace {

/// Flat pieces and boxes of one material gathered into a single mesh, so that the whole
/// city's paint, pavements or walls of a colour cost one draw.
class Batch {
  public:
    /// A flat quad through the four plan corners at height `y`, facing up.
    void flat(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float y) {
        face({a.x, y, a.y}, {b.x, y, b.y}, {c.x, y, c.y}, {d.x, y, d.y}, {0, 1, 0});
    }
    /// A strip `width` wide along the plan segment a–b at height `y`.
    void strip(Vec2 a, Vec2 b, float width, float y) {
        const Vec2 len = b - a;
        if (glm::length(len) < 1e-3f) return;
        const Vec2 side = right_of(glm::normalize(len)) * (width / 2);
        flat(a - side, a + side, b + side, b - side, y);
    }
    /// Dashes `dash` long with `gap` between them along a–b.
    void dashes(Vec2 a, Vec2 b, float width, float y, float dash, float gap) {
        const float len = glm::length(b - a);
        if (len < 1e-3f) return;
        const Vec2 d = (b - a) / len;
        for (float s = 0; s < len; s += dash + gap)
            strip(a + d * s, a + d * std::min(s + dash, len), width, y);
    }
    /// A box standing on the ground at plan point `c`, `size` metres, turned `yaw` degrees:
    /// its four sides and top.
    void box(Vec2 c, Vec3 size, float yaw, float base = 0) {
        const float r = glm::radians(yaw);
        const Vec2 ax{std::cos(r), -std::sin(r)}, az{std::sin(r), std::cos(r)};
        const Vec2 hx = ax * (size.x / 2), hz = az * (size.z / 2);
        const Vec2 k[4] = {c - hx - hz, c + hx - hz, c + hx + hz, c - hx + hz};
        const float y0 = base, y1 = base + size.y;
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = k[i], q = k[(i + 1) % 4];
            const Vec2 out = right_of(glm::normalize(q - p)) * -1.0f;
            face({p.x, y0, p.y}, {q.x, y0, q.y}, {q.x, y1, q.y}, {p.x, y1, p.y}, {out.x, 0, out.y});
        }
        flat(k[0], k[1], k[2], k[3], y1);
    }
    /// One object showing everything gathered, or nothing when empty.
    Object* build(engine::World& w, Object* parent, const char* name,
                  const render::MaterialRef& m) {
        if (indices_.empty()) return nullptr;
        Object* o = w.create(name, parent);
        o->add<render::MeshRenderer>(render::indexed_mesh(vertices_, indices_, uv_), m);
        return o;
    }

  private:
    void face(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
        const auto base = static_cast<uint32_t>(vertices_.size());
        for (Vec3 v : {a, b, c, d}) {
            vertices_.push_back(v);
            // World-space texture coordinates: a tiled texture keeps its scale on any size.
            uv_.push_back(std::abs(normal.y) > 0.5f ? Vec2(v.x, v.z) * 0.25f
                                                    : Vec2(v.x + v.z, v.y) * 0.25f);
        }
        const bool facing = glm::dot(glm::cross(b - a, c - a), normal) > 0;
        if (facing)
            indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            indices_.insert(indices_.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    std::vector<Vec3> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Vec2> uv_;
};

struct Batches {
    Batch asphalt, white, yellow, pavement, kerb, bus, school, island, sign;
};

// Heights of the layers of paint and ground, metres: nothing flat shares a height with what it
// lies on.
constexpr float kAsphaltY = 0.004f, kCrossAsphaltY = 0.006f, kTintY = 0.009f, kPaintY = 0.013f;
constexpr float kKerbY = 0.15f;

constexpr float kLineWidth = 0.15f;

/// The lines of one run.
void paint_run(const Run& run, Batches& b) {
    const RunMarks m = run_marks(run);
    const float hw = kStreets[run.street].section.half_width();
    auto line = [&](Batch& batch, const Line& l, float width) {
        if (l.to - l.from < 0.2f) return;
        const Vec2 p = run_point(run, l.to, l.lateral), q = run_point(run, l.from, l.lateral);
        if (l.dashed)
            batch.dashes(p, q, width, kPaintY, 3, 5);
        else
            batch.strip(p, q, width, kPaintY);
    };
    line(b.white, m.edge, kLineWidth);
    for (const Line& l : m.lanes) line(b.white, l, kLineWidth);
    for (const Line& l : m.centre) line(b.yellow, l, kLineWidth);
    for (const Line& l : m.centre_pair) line(b.yellow, l, kLineWidth);
    for (const Line& l : m.pocket) line(b.white, l, kLineWidth);
    if (m.stop_line)
        b.white.strip(run_point(run, m.stop_at, m.stop_from), run_point(run, m.stop_at, hw - 0.3f),
                      kArm.line_depth, kPaintY);
    for (const Line& i : m.island)
        if (i.to - i.from > 1 && i.lateral > 0.2f)
            b.island.strip(run_point(run, i.to, i.lateral / 2),
                           run_point(run, i.from, i.lateral / 2), i.lateral, kKerbY / 2);
}

/// Asphalt, pavements, kerbs and lines of one street.
void paint_street(int si, Batches& b) {
    const Street& s = kStreets[si];
    const float hw = s.section.half_width();
    b.asphalt.strip(s.a, s.b, 2 * hw, si >= 2 ? kCrossAsphaltY : kAsphaltY);
    // Pavements and kerbs on both sides, broken where an arm leaves.
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        const Vec2 out = right_of(direction(s)) * sign;
        for (Vec2 span : kerb_spans(si, side)) {
            const Vec2 p = on_street(s, 1, span.x, sign * hw);
            const Vec2 q = on_street(s, 1, span.y, sign * hw);
            b.pavement.strip(p + out * (kPavement / 2), q + out * (kPavement / 2), kPavement,
                             kKerbY);
            b.kerb.strip(p + out * 0.1f, q + out * 0.1f, 0.2f, kKerbY + 0.004f);
        }
    }
    for (const Run& run : street_runs(si)) paint_run(run, b);
}

/// Zebra stripes in front of every arm of every junction.
void paint_crosswalks(Batches& b) {
    for (const Junction& j : kJunctions)
        for (int arm = 1; arm <= 4; ++arm) {
            if (arm == j.missing) continue;
            const float hw = arm_section(j, arm).half_width(), reach = arm_reach(j, arm);
            const Vec2 o = arm_out(arm), side = right_of(o);
            for (float l = -hw + 0.75f; l < hw - 0.5f; l += 1.2f) {
                const Vec2 a = o * (reach + kArm.crosswalk_from) + side * l;
                const Vec2 c = o * (reach + kArm.crosswalk_to) + side * l;
                b.white.strip(junction_point(j, a), junction_point(j, c), 0.6f, kPaintY);
            }
        }
}

/// Tinted asphalt: the bus lane and the school zone.
void tint_zones(Batches& b) {
    const Section& cross = kStreets[kBusLane.street].section;
    b.bus.strip(on_street(kStreets[kBusLane.street], 1, kBusLane.from, lane_centre(cross, 3)),
                on_street(kStreets[kBusLane.street], 1, kBusLane.to, lane_centre(cross, 3)),
                kLane - 0.4f, kTintY);
    const Street& avenue = kStreets[0];
    for (int dir : {1, -1})
        b.school.strip(on_street(avenue, dir, kSchoolFrom, avenue.section.half_width() / 2 + 0.9f),
                       on_street(avenue, dir, kSchoolTo, avenue.section.half_width() / 2 + 0.9f),
                       avenue.section.half_width() - 2.2f, kTintY);
}

/// The plan point nearest to `c` on any street's centre line.
Vec2 nearest_street_point(Vec2 c) {
    Vec2 best = c;
    float best_d = 1e30f;
    for (const Street& s : kStreets) {
        const Vec2 d = direction(s);
        const Vec2 q = s.a + d * std::clamp(glm::dot(c - s.a, d), 0.0f, length(s));
        if (const float dist = glm::distance(q, c); dist < best_d) {
            best_d = dist;
            best = q;
        }
    }
    return best;
}

/// The buildings between the streets, a model a plot by its height (shop houses low, towers
/// tall, blocks between), stretched over the plot's footprint, its front towards the street it
/// stands on; solid to cars.
void buildings(engine::World& w, Object* parent) {
    Object* shown = w.create("Buildings", parent);
    for (const Plot& p : building_plots()) {
        const kit::Model model = p.size.y <= 8    ? kit::Model::BuildingHouse
                                 : p.size.y >= 20 ? kit::Model::BuildingTower
                                                  : kit::Model::BuildingBlock;
        const Vec2 to = nearest_street_point(p.centre) - p.centre;
        const bool along_x = p.size.x > p.size.z;  // the long side lies along the street
        const float yaw = along_x ? (to.y > 0 ? 0.0f : 180.0f) : (to.x > 0 ? 90.0f : -90.0f);
        const Vec3 natural = kit::model_size(model);
        const Vec3 footprint =
            along_x ? Vec3(p.size.x, natural.y, p.size.z) : Vec3(p.size.z, natural.y, p.size.x);
        kit::place_model(w, shown, model, {p.centre.x, 0, p.centre.y}, yaw, footprint / natural);
    }
    // A few cars parked in the lot.
    const Lot lot = parking_lot();
    const engine::Color paints[] = {
        {0.15f, 0.3f, 0.65f, 1}, {0.85f, 0.85f, 0.86f, 1}, {0.55f, 0.12f, 0.1f, 1}};
    for (int i = 0; i < 3; ++i)
        kit::parked_car(w, parent, {lot.centre.x - 6 + 6 * i, 0, lot.centre.y + 8}, 0, paints[i]);
}

/// The parking lot's asphalt beyond its entrance.
void parking_asphalt(Batches& b) {
    const Lot lot = parking_lot();
    b.asphalt.strip(lot.centre - Vec2(0, lot.size.y / 2), lot.centre + Vec2(0, lot.size.y / 2),
                    lot.size.x, kAsphaltY);
    const Street& east = kStreets[1];
    b.asphalt.strip(on_street(east, -1, kParkingAt, east.section.half_width() - 1),
                    on_street(east, -1, kParkingAt, east.section.half_width() + kPavement + 1),
                    kParkingWidth, kCrossAsphaltY);
}

/// School-zone signs at both ends of the zone on both sides: a post and a yellow board.
void school_signs(Batches& b) {
    const Street& avenue = kStreets[0];
    const float hw = avenue.section.half_width();
    for (int dir : {1, -1}) {
        const float first = dir > 0 ? kSchoolFrom : kSchoolTo;
        const Vec2 foot = on_street(avenue, dir, first, hw + 1);
        b.kerb.box(foot, {0.12f, 2.6f, 0.12f}, 0);
        b.sign.box(foot, {1.2f, 1.0f, 0.08f}, 0, 2.4f);
    }
}

auto colour(float r, float g, float bl, const char* name, const char* shader = "Standard") {
    return render::make_material({r, g, bl, 1}, nullptr, shader, name);
}

/// The wall round the city; in free driving open where the avenue and the first cross
/// street lead out.
void walls(engine::World& w, Object* parent, CityUse use) {
    const kit::WallLook wall{1.2f, 0.6f, colour(0.62f, 0.62f, 0.6f, "wall"),
                             colour(0.5f, 0.5f, 0.48f, "wall cap")};
    if (use == CityUse::RoadTest) {
        const kit::EdgeCorner edge[] = {{{kWallWest, kWallSouth}, &wall},
                                        {{kWallEast, kWallSouth}, &wall},
                                        {{kWallEast, kWallNorth}, &wall},
                                        {{kWallWest, kWallNorth}, &wall}};
        kit::edge_walls(w, parent, "Walls", 0, edge);
        return;
    }
    // A corner without a look starts a gap that runs to the next corner.
    const float h = kAvenueExitHalf, c = kCrossExitHalf;
    const kit::EdgeCorner edge[] = {{{kWallWest, kWallSouth}, &wall},
                                    {{-h, kWallSouth}, nullptr},
                                    {{h, kWallSouth}, &wall},
                                    {{kWallEast, kWallSouth}, &wall},
                                    {{kWallEast, kWallNorth}, &wall},
                                    {{h, kWallNorth}, nullptr},
                                    {{-h, kWallNorth}, &wall},
                                    {{kWallWest, kWallNorth}, &wall},
                                    {{kWallWest, kCross1Z + c}, nullptr},
                                    {{kWallWest, kCross1Z - c}, &wall}};
    kit::edge_walls(w, parent, "Walls", 0, edge);
}

/// The blocks' buildings and the signs' meshes.
void build_blocks(engine::World& w, Object* root, Batches& b) {
    buildings(w, root);
    school_signs(b);
    b.sign.build(w, root, "Signs", colour(0.98f, 0.82f, 0.1f, "school sign"));
    for (Vec2 lamp : lamp_spots()) kit::lamp_post(w, root, {lamp.x, kKerbY, lamp.y});
}

}  // namespace

void build_city_scenery(engine::World& w, CityUse use) {
    kit::sun(w, {50, 30, 0});
    auto asphalt = kit::surface_material(art::Surface::Asphalt);
    auto grass = render::make_material({0.3f, 0.5f, 0.25f, 1});
    kit::ground(w, "Field", {(kWallWest + kWallEast) / 2, 0, (kWallSouth + kWallNorth) / 2},
                {kWallEast - kWallWest + 120, kWallNorth - kWallSouth + 120}, grass);

    Batches b;
    for (int i = 0; i < int(std::size(kStreets)); ++i) paint_street(i, b);
    for (const Junction& j : kJunctions) {
        const Vec2 h = j.half();
        b.asphalt.flat(junction_point(j, {-h.x, -h.y}), junction_point(j, {h.x, -h.y}),
                       junction_point(j, {h.x, h.y}), junction_point(j, {-h.x, h.y}),
                       kTintY - 0.002f);
    }
    paint_crosswalks(b);
    tint_zones(b);
    parking_asphalt(b);
    // In free driving the blocks are a section of their own ("CityOnOff") and the streets
    // "CityOff", shown while the car is in the city.
    Object* root = w.create(use == CityUse::RoadTest ? "CityScenery" : "CityOff");
    if (use == CityUse::RoadTest) build_blocks(w, root, b);

    b.asphalt.build(w, root, "Asphalt", asphalt);
    b.white.build(w, root, "WhitePaint", colour(0.95f, 0.95f, 0.92f, "paint", "Unlit"));
    b.yellow.build(w, root, "YellowPaint", colour(0.95f, 0.8f, 0.15f, "yellow paint", "Unlit"));
    b.pavement.build(w, root, "Pavements", colour(0.66f, 0.64f, 0.6f, "pavement"));
    b.kerb.build(w, root, "Kerbs", colour(0.8f, 0.8f, 0.78f, "kerb"));
    b.bus.build(w, root, "BusLane", colour(0.55f, 0.25f, 0.2f, "bus lane"));
    b.school.build(w, root, "SchoolZone", colour(0.6f, 0.22f, 0.2f, "school zone"));
    b.island.build(w, root, "MedianIslands", colour(0.32f, 0.55f, 0.27f, "median grass"));
    walls(w, use == CityUse::RoadTest ? root : w.create("CityWalls"), use);
}

Object* build_city_blocks(engine::World& w) {
    Object* root = w.create("CityOnOff");
    Batches b;
    build_blocks(w, root, b);
    b.kerb.build(w, root, "SignPosts", colour(0.8f, 0.8f, 0.78f, "kerb"));
    return root;
}

}  // namespace content::city
