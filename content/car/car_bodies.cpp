#include "content/car/car_bodies.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <set>
#include <vector>

#include "content/bike/motorbike_model.h"
#include "content/car/car_tuning.h"
#include "engine/audio/asset_root.h"
#include "engine/render/gltf.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicle/car_catalogue.h"
#include "game/vehicle/car_measures.h"
#include "game/vehicle/car_number.h"
#include "game/vehicle/car_paint.h"

namespace content {

namespace render = engine::render;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

// ---- the shape of a body -------------------------------------------------------------

/// A body's side view and plan, in the car's frame (metres, the road at y = 0). The lower
/// body is lofted front to back through its top line; the glasshouse sits on it from the
/// windscreen's foot to the rear window's foot. Length, width and the floor come from the
/// car's collision box.
struct Shape {
    float nose_y;       ///< top of the nose
    float bonnet_y;     ///< top of the bonnet where it flattens, `bonnet_run` behind the nose
    float bonnet_run;   ///< metres
    float cowl_y;       ///< foot of the windscreen
    float deck_y;       ///< foot of the rear window, top of the boot
    float tail_y;       ///< top of the tail's end
    float screen_z;     ///< windscreen's foot, metres behind the nose
    float roof_front;   ///< metres behind the nose
    float roof_rear;    ///< metres in front of the tail
    float back_z;       ///< rear window's foot, metres in front of the tail
    float roof_y;       ///< roof height
    float roof_narrow;  ///< roof half width over the body's
    float end_narrow;   ///< nose and tail half width over the body's
    float lamp_h;       ///< height of the lamp lenses
};

/// A box added to a body: painted, trim, glass, lamp or chrome, turned `pitch` degrees
/// about x (then `yaw` about y).
enum class Finish { Paint, Trim, Chrome, Glass, Lamp, Amber, Red };
struct Piece {
    Finish finish;
    Vec3 centre;
    Vec3 size;
    float pitch = 0;
    float yaw = 0;
};

enum class Extra {
    None,
    CargoBox,   ///< the truck's box body behind the cab
    BusBand,    ///< the bus's door and the band under its windows
    AirBrake,   ///< a spoiler on the tail that rises as an air brake
    Wing,       ///< a fixed wing on struts
    Ducktail,   ///< a lip on the boot
    Doors,      ///< doors that open ("Door_L", "Door_R")
    LaFeDoors,  ///< doors under "LaFeDoorL"/"LaFeDoorR", the spoiler "Laferrari_Spoiler"
};

struct BodyRow {
    const char* name;
    Shape shape;
    Extra extra;
};

// clang-format off
constexpr BodyRow kBodies[game::kCarCount - 1] = {
    // nose, bonnet (y, run), cowl, deck, tail, screen, roof front, roof rear, back, roof, narrow, ends, lamp
    {"compact sedan",       {0.72f, 0.86f, 0.35f, 0.92f, 0.96f, 0.9f, 1.25f, 1.95f, 1.05f, 0.75f, 1.42f, 0.82f, 0.9f, 0.13f}, Extra::None},
    {"light truck",         {0.85f, 1.05f, 0.3f, 1.1f, 1.1f, 1.0f, 0.75f, 1.3f, 2.85f, 2.8f, 2.05f, 0.9f, 0.94f, 0.16f}, Extra::CargoBox},
    {"city bus",            {1.1f, 1.2f, 0.08f, 1.25f, 1.35f, 1.3f, 0.12f, 0.35f, 0.12f, 0.06f, 3.0f, 0.96f, 0.98f, 0.2f}, Extra::BusBand},
    {"hypercar",            {0.5f, 0.72f, 0.45f, 0.8f, 0.84f, 0.84f, 1.55f, 2.0f, 1.45f, 1.05f, 1.14f, 0.6f, 0.86f, 0.1f}, Extra::AirBrake},
    {"city car",            {0.68f, 0.9f, 0.3f, 0.98f, 1.0f, 0.94f, 0.82f, 1.38f, 0.32f, 0.18f, 1.55f, 0.85f, 0.9f, 0.14f}, Extra::None},
    {"wedge super car",     {0.42f, 0.6f, 0.6f, 0.72f, 0.8f, 0.82f, 1.55f, 2.15f, 1.5f, 1.25f, 1.12f, 0.62f, 0.86f, 0.08f}, Extra::Wing},
    {"large saloon",        {0.78f, 0.92f, 0.4f, 1.0f, 1.02f, 0.96f, 1.55f, 2.25f, 1.3f, 1.0f, 1.5f, 0.82f, 0.9f, 0.13f}, Extra::None},
    {"mid-engine super car",{0.46f, 0.64f, 0.5f, 0.74f, 0.84f, 0.86f, 1.35f, 1.9f, 1.45f, 1.1f, 1.14f, 0.6f, 0.86f, 0.09f}, Extra::Ducktail},
    {"hatchback",           {0.62f, 0.74f, 0.35f, 0.8f, 0.88f, 0.86f, 1.15f, 1.75f, 0.3f, 0.15f, 1.36f, 0.84f, 0.9f, 0.13f}, Extra::None},
    {"mid-size saloon",     {0.76f, 0.9f, 0.38f, 0.97f, 1.0f, 0.95f, 1.35f, 2.05f, 1.15f, 0.85f, 1.46f, 0.82f, 0.9f, 0.13f}, Extra::None},
    {"sports car",          {0.55f, 0.74f, 0.5f, 0.84f, 0.9f, 0.9f, 1.5f, 2.0f, 1.55f, 1.1f, 1.2f, 0.64f, 0.86f, 0.1f}, Extra::Doors},
    {"hypercar",            {0.48f, 0.7f, 0.5f, 0.8f, 0.86f, 0.86f, 1.45f, 1.95f, 1.5f, 1.1f, 1.15f, 0.6f, 0.84f, 0.09f}, Extra::LaFeDoors},
};
// clang-format on

/// The vehicles (car<N>.glb) and the wheel families (car_wheel_<name>.glb, by `WheelSet`)
/// are made as model files by tools/models/cars.py, under the asset folder's "models"; the
/// lofts here stand in for a file that cannot be used.
std::string body_model(int car) {
    return fmt::format("models/car{}.glb", car);
}
constexpr const char* kWheelNames[] = {"standard", "small", "bus", "accent",  "bugatti",
                                       "new1",     "new2",  "k9",  "ferrari", "laferrari"};
static_assert(std::size(kWheelNames) == kWheelFamilies.size());

std::string wheel_model(game::WheelSet set) {
    return fmt::format("models/car_wheel_{}.glb", kWheelNames[static_cast<size_t>(set)]);
}

// ---- a mesh of quads with flat faces, in submeshes -----------------------------------

struct Builder {
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<std::vector<uint32_t>> subs;

    explicit Builder(int submeshes = 1) : subs(static_cast<size_t>(submeshes)) {}

    /// A flat polygon (3 or 4 corners) whose face looks away from `inside`.
    void face(int sub, std::initializer_list<Vec3> corners, Vec3 inside) {
        std::vector<Vec3> p(corners);
        Vec3 mid{0};
        for (const Vec3& c : p) mid += c;
        mid /= static_cast<float>(p.size());
        Vec3 normal{0};
        for (size_t i = 1; i + 1 < p.size(); ++i)
            normal += glm::cross(p[i] - p[0], p[i + 1] - p[0]);
        if (glm::length(normal) < 1e-9f) return;  // a face with no area
        if (glm::dot(normal, mid - inside) < 0) {
            std::reverse(p.begin(), p.end());
            normal = -normal;
        }
        normal = glm::normalize(normal);
        const auto first = static_cast<uint32_t>(v.size());
        static constexpr Vec2 kCorner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (size_t i = 0; i < p.size(); ++i) {
            v.push_back(p[i]);
            n.push_back(normal);
            uv.push_back(kCorner[i % 4]);
        }
        for (uint32_t i = 1; i + 1 < p.size(); ++i)
            subs[static_cast<size_t>(sub)].insert(subs[static_cast<size_t>(sub)].end(),
                                                  {first, first + i, first + i + 1});
    }

    void box(int sub, const Piece& p) {
        const engine::Quat q =
            engine::angle_axis(p.yaw, engine::kUp) * engine::angle_axis(p.pitch, engine::kRight);
        auto at = [&](float x, float y, float z) {
            return p.centre + q * (Vec3(x, y, z) * p.size * 0.5f);
        };
        for (int axis = 0; axis < 3; ++axis)
            for (float s : {-1.0f, 1.0f}) {
                Vec3 c[4];
                const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
                const float u[4] = {-1, 1, 1, -1}, w[4] = {-1, -1, 1, 1};
                for (int i = 0; i < 4; ++i) {
                    Vec3 k{0};
                    k[axis] = s;
                    k[a1] = u[i];
                    k[a2] = w[i];
                    c[i] = at(k.x, k.y, k.z);
                }
                face(sub, {c[0], c[1], c[2], c[3]}, p.centre);
            }
    }

    render::MeshRef mesh(const std::string& name) {
        std::vector<uint32_t> all;
        std::vector<render::SubMesh> ranges;
        for (const auto& s : subs) {
            ranges.push_back({static_cast<uint32_t>(all.size()), static_cast<uint32_t>(s.size())});
            all.insert(all.end(), s.begin(), s.end());
        }
        auto m = render::indexed_mesh(v, all, uv, n);
        if (ranges.size() > 1) m->submeshes = ranges;
        m->name = name;
        return m;
    }
};

// ---- the lofts -----------------------------------------------------------------------

struct Station {
    float z, bottom, top, half_width;
};

/// Linear between the points (z, value) listed front (large z) to back.
float along(const std::vector<Vec2>& line, float z) {
    if (z >= line.front().x) return line.front().y;
    for (size_t i = 1; i < line.size(); ++i)
        if (z >= line[i].x) {
            const float t = (z - line[i].x) / (line[i - 1].x - line[i].x);
            return line[i].y + t * (line[i - 1].y - line[i].y);
        }
    return line.back().y;
}

/// The lower body: its section at each station is a box with bevelled edges. Its top is left
/// open from `open_from` back to `open_to` (z), under the glasshouse, where the cockpit is.
void loft_lower(Builder& b, int sub, const std::vector<Station>& st, float open_from,
                float open_to) {
    auto ring = [](const Station& s) {
        const float w = s.half_width, h = s.top - s.bottom;
        const float bev = std::min(0.08f, h * 0.25f);
        return std::vector<Vec3>{{w - bev, s.bottom, s.z},      {w, s.bottom + bev, s.z},
                                 {w, s.top - bev * 1.5f, s.z},  {w - bev * 1.5f, s.top, s.z},
                                 {-w + bev * 1.5f, s.top, s.z}, {-w, s.top - bev * 1.5f, s.z},
                                 {-w, s.bottom + bev, s.z},     {-w + bev, s.bottom, s.z}};
    };
    for (size_t i = 0; i + 1 < st.size(); ++i) {
        const auto a = ring(st[i]), c = ring(st[i + 1]);
        const Vec3 inside{0, (st[i].bottom + st[i].top + st[i + 1].bottom + st[i + 1].top) / 4,
                          (st[i].z + st[i + 1].z) / 2};
        const bool open = st[i].z <= open_from + 1e-3f && st[i + 1].z >= open_to - 1e-3f;
        for (size_t k = 0; k < a.size(); ++k) {
            if (open && k == 3) continue;  // the top, between the right and left top corners
            const size_t k2 = (k + 1) % a.size();
            b.face(sub, {a[k], a[k2], c[k2], c[k]}, inside);
        }
    }
    for (const Station* s : {&st.front(), &st.back()}) {
        const auto r = ring(*s);
        const Vec3 centre{0, (s->bottom + s->top) / 2, s->z};
        const Vec3 inside = centre - Vec3(0, 0, s == &st.front() ? 1.0f : -1.0f);
        for (size_t k = 0; k < r.size(); ++k)
            b.face(sub, {centre, r[k], r[(k + 1) % r.size()]}, inside);
    }
}

/// The glasshouse: sides and top between stations (z, foot, top, foot half width, top half
/// width); the first and last top panels are the windscreen and the rear window.
struct CabinStation {
    float z, foot, top, foot_half, top_half;
};
void loft_cabin(Builder& b, int paint, int glass, const std::vector<CabinStation>& st) {
    for (size_t i = 0; i + 1 < st.size(); ++i) {
        const CabinStation &p = st[i], &q = st[i + 1];
        const Vec3 inside{0, std::min(p.foot, q.foot) - 0.3f, (p.z + q.z) / 2};
        const bool screen = i == 0 || i + 2 == st.size();
        b.face(screen ? glass : paint,
               {{p.top_half, p.top, p.z},
                {-p.top_half, p.top, p.z},
                {-q.top_half, q.top, q.z},
                {q.top_half, q.top, q.z}},
               inside);
        for (float s : {-1.0f, 1.0f})
            b.face(glass,
                   {{s * p.foot_half, p.foot, p.z},
                    {s * p.top_half, p.top, p.z},
                    {s * q.top_half, q.top, q.z},
                    {s * q.foot_half, q.foot, q.z}},
                   inside);
    }
}

/// A thin bar from `a` to `c`.
Piece bar(Finish f, Vec3 a, Vec3 c, float thick) {
    const Vec3 d = c - a;
    const float len = glm::length(d);
    const float pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    return {f, (a + c) * 0.5f, {thick, thick, len}, pitch, yaw};
}

// ---- one body ------------------------------------------------------------------------

/// The meshes of one body, built once a process.
struct BodyMeshes {
    render::MeshRef shell;  ///< paint (car 8: and its rear lamps second)
    render::MeshRef glass, trim, lamps;
    render::MeshRef back_light;  ///< the rear lamp lenses
    render::MeshRef brake_lamp;  ///< lamps lit for braking (cars 3, 10, 11)
    render::MeshRef door;        ///< one door (cars 10, 11: paint, and glass on car 11)
    render::MeshRef spoiler;     ///< the moving spoiler (cars 3, 11)
    render::MeshRef ferrari_trim[3];
    Vec3 door_hinge{0}, spoiler_at{0};
};

BodyMeshes make_body(int car) {
    const BodyRow& row = kBodies[car];
    const game::CarMeasures& m = game::car_measures(car);
    const Vec3 eye = m.in_car(m.down_camera_m);
    const Vec3 box = m.box_centre();
    const float front = box.z + m.box_size_m.z / 2, rear = box.z - m.box_size_m.z / 2;
    // The driver's camera sits in the glasshouse: the windscreen's foot stands ahead of it
    // and its top above it.
    Shape s = row.shape;
    s.screen_z = std::min(s.screen_z, front - eye.z - 0.3f);
    s.roof_front = std::min(s.roof_front, front - eye.z + 0.05f);
    const WheelFamily& wheels = wheel_family(game::car_info(car).wheels);
    const float hw = m.box_size_m.x / 2;
    const float floor = game::kGroundClearance + 0.08f;
    BodyMeshes out;

    // The lower body's top line, and its floor lifted over the wheels into arches.
    const std::vector<Vec2> top_line = {{front, s.nose_y},
                                        {front - s.bonnet_run, s.bonnet_y},
                                        {front - s.screen_z, s.cowl_y},
                                        {rear + s.back_z, s.deck_y},
                                        {rear + 0.15f, s.tail_y + 0.04f},
                                        {rear, s.tail_y}};
    std::vector<float> zs;
    for (const Vec2& p : top_line) zs.push_back(p.x);
    const float arch = wheels.radius + 0.07f;
    for (float axle : {wheels.front_axle_z, wheels.rear_axle_z})
        for (int k = -4; k <= 4; ++k) zs.push_back(axle + arch * k / 4.0f);
    std::sort(zs.begin(), zs.end(), std::greater<>());
    zs.erase(std::unique(zs.begin(), zs.end(), [](float a, float b) { return a - b < 0.02f; }),
             zs.end());
    std::vector<Station> stations;
    for (float z : zs) {
        if (z > front || z < rear) continue;
        float bottom = floor;
        for (float axle : {wheels.front_axle_z, wheels.rear_axle_z}) {
            const float d = std::fabs(z - axle);
            if (d < arch) bottom = std::max(bottom, wheels.radius + std::sqrt(arch * arch - d * d));
        }
        const float top = along(top_line, z);
        const float end = std::min(std::min(front - z, z - rear) / 0.4f, 1.0f);
        stations.push_back({z, std::min(bottom, top - 0.08f), top,
                            hw * (s.end_narrow + (1 - s.end_narrow) * std::sqrt(end))});
    }

    enum { Paint, Glass };
    Builder shell(car == 8 ? 2 : 1), glass, trim(2), lamps(2), back(1);
    loft_lower(shell, Paint, stations, front - s.screen_z, rear + s.back_z);

    // The glasshouse.
    const float belt_half = hw * 0.96f, roof_half = hw * s.roof_narrow;
    const float zf = front - s.screen_z, zr = rear + s.back_z;
    std::vector<CabinStation> cabin = {
        {zf, s.cowl_y, s.cowl_y, belt_half, belt_half},
        {front - s.roof_front, along(top_line, front - s.roof_front), s.roof_y, belt_half,
         roof_half},
        {rear + s.roof_rear, along(top_line, rear + s.roof_rear), s.roof_y, belt_half, roof_half},
        {zr, s.deck_y, s.deck_y, belt_half, belt_half}};
    Builder cab(2);
    loft_cabin(cab, 0, 1, cabin);
    // Paint and glass of the glasshouse go to the shell and the glass.
    auto append = [](Builder& to, int sub, const Builder& from, int from_sub) {
        const auto base = static_cast<uint32_t>(to.v.size());
        to.v.insert(to.v.end(), from.v.begin(), from.v.end());
        to.n.insert(to.n.end(), from.n.begin(), from.n.end());
        to.uv.insert(to.uv.end(), from.uv.begin(), from.uv.end());
        for (uint32_t i : from.subs[static_cast<size_t>(from_sub)])
            to.subs[static_cast<size_t>(sub)].push_back(base + i);
    };
    append(shell, Paint, cab, 0);
    append(glass, 0, cab, 1);

    // Pillars over the glass: the windscreen's, the middle ones and the rear window's.
    const float mid_z = (cabin[1].z + cabin[2].z) / 2;
    for (float x : {-1.0f, 1.0f}) {
        auto edge = [&](const CabinStation& c, float inset) {
            return Vec3(x * (c.top_half + (c.foot_half - c.top_half) * inset) * 1.005f,
                        c.top + (c.foot - c.top) * inset, c.z);
        };
        std::vector<Piece> pillars = {
            bar(Finish::Paint, Vec3(x * belt_half, s.cowl_y, zf), edge(cabin[1], 0), 0.07f),
            bar(Finish::Paint, Vec3(x * belt_half, s.deck_y, zr), edge(cabin[2], 0), 0.09f),
            bar(Finish::Paint, Vec3(x * belt_half * 1.005f, along(top_line, mid_z), mid_z),
                Vec3(x * (roof_half * 1.005f), s.roof_y, mid_z), 0.08f)};
        if (row.extra == Extra::BusBand) pillars.pop_back();
        for (const Piece& p : pillars) shell.box(Paint, p);
    }

    // Bumpers, grille, sills, mirrors and lamps.
    const float bumper_y = floor + 0.14f;
    for (float end : {1.0f, -1.0f}) {
        const float z = end > 0 ? front : rear;
        trim.box(
            0,
            {Finish::Trim, {0, bumper_y, z + end * 0.02f}, {hw * 2 * s.end_narrow, 0.16f, 0.12f}});
    }
    const float nose_mid = (floor + s.nose_y) / 2 + 0.04f;
    trim.box(0, {Finish::Trim, {0, nose_mid, front + 0.005f}, {hw * 0.8f, s.lamp_h * 1.2f, 0.03f}});
    for (float x : {-1.0f, 1.0f}) {
        trim.box(0, {Finish::Trim,
                     {x * (hw + 0.005f), floor + 0.04f, (front + rear) / 2},
                     {0.03f, 0.08f, (front - rear) * 0.55f}});
        // Side mirrors on the door just behind the windscreen's foot.
        const Vec3 mirror{x * (belt_half + 0.12f), s.cowl_y + 0.1f, zf - 0.12f};
        shell.box(Paint, {Finish::Paint, mirror, {0.2f, 0.11f, 0.09f}});
        glass.box(0, {Finish::Glass, mirror + Vec3(0, 0, -0.047f), {0.17f, 0.08f, 0.005f}});
        // Headlamps and indicators at the nose, lamp lenses at the tail.
        const float lamp_x = x * (hw * s.end_narrow - 0.24f);
        lamps.box(0, {Finish::Lamp,
                      {lamp_x, s.nose_y - s.lamp_h * 0.7f, front + 0.004f},
                      {0.34f, s.lamp_h, 0.03f}});
        lamps.box(1, {Finish::Amber,
                      {x * (hw * s.end_narrow - 0.05f), s.nose_y - s.lamp_h * 0.7f, front - 0.004f},
                      {0.07f, s.lamp_h * 0.8f, 0.03f}});
        const Piece rear_lamp{
            Finish::Red,
            {x * (hw * s.end_narrow - 0.22f), s.tail_y - s.lamp_h * 0.8f, rear - 0.006f},
            {0.36f, s.lamp_h, 0.03f}};
        if (car == 8)
            shell.box(1, rear_lamp);
        else
            back.box(0, rear_lamp);
    }
    // The number plates.
    trim.box(1, {Finish::Chrome, {0, bumper_y + 0.14f, front + 0.01f}, {0.44f, 0.12f, 0.01f}});
    trim.box(1, {Finish::Chrome, {0, (s.tail_y + floor) / 2, rear - 0.01f}, {0.44f, 0.12f, 0.01f}});

    // What only some bodies have.
    switch (row.extra) {
        case Extra::CargoBox: {
            const float box_front = rear + s.roof_rear - 0.15f;
            const float box_rear = rear + 0.05f;
            shell.box(Paint, {Finish::Paint,
                              {0, 1.55f, (box_front + box_rear) / 2},
                              {hw * 2 * 1.02f, 1.5f, box_front - box_rear}});
            trim.box(0, {Finish::Trim,
                         {0, 0.82f, (box_front + box_rear) / 2},
                         {hw * 2 * 0.98f, 0.16f, box_front - box_rear}});
            break;
        }
        case Extra::BusBand:
            for (float x : {-1.0f, 1.0f}) {
                trim.box(0, {Finish::Trim,
                             {x * (hw + 0.006f), 1.28f, (front + rear) / 2},
                             {0.02f, 0.1f, front - rear - 0.3f}});
                // The doors: glass panels down to the step on the kerb side, one behind the front
                // axle and one in the middle.
                if (x > 0)
                    for (float z : {front - 0.65f, (front + rear) / 2 - 0.4f})
                        glass.box(
                            0, {Finish::Glass, {x * (hw + 0.01f), 1.3f, z}, {0.02f, 2.2f, 1.1f}});
            }
            trim.box(0, {Finish::Trim, {0, s.roof_y + 0.1f, rear + 2.2f}, {hw * 1.6f, 0.2f, 2.4f}});
            // The band over the windows, up to the roof.
            shell.box(Paint, {Finish::Paint,
                              {0, s.roof_y - 0.22f, (front + rear) / 2 - 0.1f},
                              {hw * 2 * 0.97f, 0.44f, front - rear - 0.5f}});
            // The destination sign over the windscreen.
            lamps.box(
                1,
                {Finish::Amber, {0, s.roof_y - 0.22f, front + 0.01f}, {hw * 1.3f, 0.22f, 0.02f}});
            break;
        case Extra::AirBrake:
            out.spoiler_at = {0, s.tail_y + 0.03f, rear + 0.35f};
            break;
        case Extra::Wing:
            shell.box(
                Paint,
                {Finish::Paint, {0, s.tail_y + 0.3f, rear + 0.25f}, {hw * 1.8f, 0.04f, 0.32f}, -8});
            for (float x : {-0.5f, 0.5f})
                trim.box(0,
                         {Finish::Trim, {x, s.tail_y + 0.15f, rear + 0.28f}, {0.04f, 0.3f, 0.12f}});
            break;
        case Extra::Ducktail:
            shell.box(Paint, {Finish::Paint,
                              {0, s.tail_y + 0.03f, rear + 0.12f},
                              {hw * 1.7f, 0.06f, 0.2f},
                              -14});
            break;
        case Extra::Doors:
        case Extra::LaFeDoors:
            out.door_hinge = {hw + 0.01f, (floor + s.cowl_y) / 2 + 0.05f, zf + 0.05f};
            if (row.extra == Extra::LaFeDoors) out.spoiler_at = {0, s.tail_y + 0.02f, rear + 0.3f};
            break;
        case Extra::None:
            break;
    }
    // Intakes of the super cars behind the doors.
    if (s.roof_y < 1.3f)
        for (float x : {-1.0f, 1.0f})
            trim.box(0, {Finish::Trim,
                         {x * (hw + 0.004f), floor + 0.28f, mid_z - 0.55f},
                         {0.02f, 0.18f, 0.5f}});

    out.shell = shell.mesh(fmt::format("body{}", car));
    out.glass = glass.mesh(fmt::format("glass{}", car));
    out.trim = trim.mesh(fmt::format("trim{}", car));
    out.lamps = lamps.mesh(fmt::format("lamps{}", car));
    if (car != 8) out.back_light = back.mesh(fmt::format("BackLight{}", car));

    if (row.extra == Extra::AirBrake || row.extra == Extra::Doors ||
        row.extra == Extra::LaFeDoors) {
        Builder lamp;
        for (float x : {-1.0f, 1.0f})
            lamp.box(0,
                     {Finish::Red,
                      {x * (hw * s.end_narrow - 0.22f), s.tail_y - s.lamp_h * 0.8f, rear - 0.02f},
                      {0.34f, s.lamp_h * 0.9f, 0.02f}});
        out.brake_lamp = lamp.mesh(fmt::format("brakelamp{}", car));
    }
    if (row.extra == Extra::AirBrake || row.extra == Extra::LaFeDoors) {
        Builder sp;
        sp.box(0, {Finish::Paint, {0, 0, 0}, {hw * 1.75f, 0.035f, 0.36f}, -6});
        out.spoiler = sp.mesh(fmt::format("spoiler{}", car));
    }
    if (row.extra == Extra::Doors || row.extra == Extra::LaFeDoors) {
        // A door in the hinge's frame: it reaches back from the hinge along the side.
        const float len = (zf - (mid_z - 0.1f)) + 0.25f, h = s.cowl_y - floor - 0.1f;
        Builder d(row.extra == Extra::LaFeDoors ? 2 : 1);
        const int paint = row.extra == Extra::LaFeDoors ? 1 : 0;
        d.box(paint, {Finish::Paint, {0.005f, 0, -len / 2}, {0.03f, h, len}});
        if (row.extra == Extra::LaFeDoors)
            d.box(0,
                  {Finish::Glass, {0, h / 2 + 0.15f, -len / 2 - 0.05f}, {0.01f, 0.3f, len * 0.7f}});
        out.door = d.mesh(fmt::format("door{}", car));
    }
    if (car == 10) {
        // The finish's trim: the front splitter, the side skirts and the rear diffuser.
        Builder lip, skirt, diffuser;
        lip.box(0, {Finish::Trim, {0, floor - 0.02f, front - 0.1f}, {hw * 1.8f, 0.03f, 0.25f}});
        for (float x : {-1.0f, 1.0f})
            skirt.box(0, {Finish::Trim,
                          {x * (hw + 0.012f), floor + 0.09f, (front + rear) / 2},
                          {0.02f, 0.07f, 1.8f}});
        diffuser.box(
            0, {Finish::Trim, {0, floor + 0.02f, rear + 0.05f}, {hw * 1.3f, 0.1f, 0.14f}, 18});
        out.ferrari_trim[0] = lip.mesh("ferrari_lip");
        out.ferrari_trim[1] = skirt.mesh("ferrari_skirt");
        out.ferrari_trim[2] = diffuser.mesh("ferrari_diffuser");
    }
    return out;
}

/// The bodies' meshes, built the first time a body is asked for.
const BodyMeshes& body_meshes(int car) {
    static std::vector<BodyMeshes> all(game::kCarCount - 1);
    static std::vector<std::once_flag> built(game::kCarCount - 1);
    std::call_once(built[static_cast<size_t>(car)],
                   [&] { all[static_cast<size_t>(car)] = make_body(car); });
    return all[static_cast<size_t>(car)];
}

// ---- materials -----------------------------------------------------------------------

struct Materials {
    render::MaterialRef paint, glass, trim, chrome, lamp, amber, red, brake;
};

Materials materials(engine::Color paint) {
    return {render::make_material(paint, nullptr, "Standard", "paint"),
            render::make_material({0.1f, 0.13f, 0.17f, 1}, nullptr, "Standard", "glass"),
            render::make_material({0.05f, 0.05f, 0.06f, 1}, nullptr, "Standard", "trim"),
            render::make_material({0.85f, 0.86f, 0.88f, 1}, nullptr, "Standard", "chrome"),
            render::make_material({1, 1, 0.94f, 1}, nullptr, "Unlit", "headlamp"),
            render::make_material({0.9f, 0.5f, 0.05f, 1}, nullptr, "Standard", "indicator"),
            render::make_material({0.45f, 0.03f, 0.03f, 1}, nullptr, "Unlit", "rearlamp"),
            render::make_material({1, 0.06f, 0.04f, 1}, nullptr, "Unlit", "brakelamp")};
}

Object* part(engine::World& w, Object* parent, const std::string& name, Vec3 at = Vec3(0)) {
    Object* o = w.create(name, parent);
    o->set_local_position(at);
    return o;
}

render::MeshRenderer* show(engine::World& w, Object* parent, const std::string& name,
                           const render::MeshRef& mesh, std::vector<render::MaterialRef> mats,
                           Vec3 at = Vec3(0)) {
    auto* r = part(w, parent, name, at)->add<render::MeshRenderer>(mesh);
    r->set_shared_materials(std::move(mats));
    return r;
}

struct WheelMeshes {
    render::MeshRef tyre, rim;
};

/// The tyre and rim of wheel family `set`, built once a process. Both turn about x.
const WheelMeshes& wheel_meshes(game::WheelSet set) {
    static std::vector<WheelMeshes> all(kWheelFamilies.size());
    static std::vector<std::once_flag> built(kWheelFamilies.size());
    const auto i = static_cast<size_t>(set);
    std::call_once(built[i], [&] {
        const WheelFamily& f = kWheelFamilies[i];
        // The tyre: a ring of flat faces, its tread and both walls.
        constexpr int kSides = 20;
        Builder tyre, rim;
        const float r = f.radius, in = f.radius * f.rim, hw = f.tyre_width / 2;
        auto at = [](float x, float radius, float a) {
            return Vec3(x, radius * std::cos(a), radius * std::sin(a));
        };
        for (int k = 0; k < kSides; ++k) {
            const float a = 6.2831853f * k / kSides, b = 6.2831853f * (k + 1) / kSides;
            tyre.face(0, {at(-hw, r, a), at(hw, r, a), at(hw, r, b), at(-hw, r, b)}, Vec3(0));
            for (float x : {-hw, hw})
                tyre.face(0, {at(x, r, a), at(x, r, b), at(x * 0.9f, in, b), at(x * 0.9f, in, a)},
                          Vec3(0, 0, 0) + at(0, (r + in) / 2, (a + b) / 2));
            // The rim's dish, set a little into the tyre on both sides.
            for (float x : {-hw * 0.7f, hw * 0.7f})
                rim.face(0, {Vec3(x, 0, 0), at(x, in, a), at(x, in, b)}, Vec3(-x, 0, 0));
        }
        // Spokes standing out of the dish, or a hub cap.
        const int spokes = f.spokes;
        for (int k = 0; k < spokes; ++k) {
            const float a = 6.2831853f * k / spokes;
            for (float x : {-hw * 0.72f, hw * 0.72f})
                rim.box(0, {Finish::Chrome,
                            at(x, in * 0.5f, a),
                            {0.02f, in * 0.9f, in * 0.18f},
                            -glm::degrees(a) + 90});
        }
        for (float x : {-hw * 0.74f, hw * 0.74f})
            rim.box(0, {Finish::Chrome, {x, 0, 0}, {0.02f, in * 0.35f, in * 0.35f}});
        all[i] = {tyre.mesh(fmt::format("tyre{}", i)), rim.mesh(fmt::format("rim{}", i))};
    });
    return all[i];
}

/// Every material slot named "paint" under `o` takes `paint`.
void repaint(Object& o, const render::MaterialRef& paint) {
    if (auto* r = o.get<render::MeshRenderer>())
        for (size_t i = 0; i < r->shared_materials().size(); ++i)
            if (auto m = r->shared_material(i); m && m->name == "paint")
                r->set_shared_material(paint, i);
    for (Object* c : o.children()) repaint(*c, paint);
}

/// The four wheels of car `car` under "Wheels".
void add_wheels(engine::World& w, int car, Object* root) {
    build_wheel_set(w, game::car_info(car).wheels, part(w, root, "Wheels"),
                    {"wheel", "wheel", "wheel", "wheel"});
}

}  // namespace

bool load_model_parts(engine::World& w, const std::string& path, engine::Object* holder,
                      std::string_view required) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) && !fs::is_regular_file(engine::asset_root() / path, ec)) {
        // Said once a process: every car of every scene would say it again.
        static std::mutex guard;
        static std::set<std::string> said;
        const std::lock_guard lock(guard);
        if (said.insert(path).second)
            w.log().warning(
                fmt::format("model {} not found; {} built in code instead", path, holder->name()));
        return false;
    }
    Object* file = render::load_model(w, path, holder);
    const Object* part = file->find_child(required);
    if (!part || !part->get<render::MeshRenderer>()) {
        w.log().warning(fmt::format("model {} has no \"{}\"; {} built in code instead", path,
                                    required, holder->name()));
        file->destroy();
        return false;
    }
    const std::vector<Object*> parts = file->children();
    for (Object* p : parts) p->set_parent(holder, false);
    file->destroy();
    return true;
}

engine::Object* build_wheel_model(engine::World& w, game::WheelSet set, engine::Object* parent,
                                  const std::string& name) {
    if (Object* o = w.create(name, parent); load_model_parts(w, wheel_model(set), o, "tyre"))
        return o;
    else
        o->destroy();
    const WheelMeshes& m = wheel_meshes(set);
    static const render::MaterialRef rubber =
        render::make_material({0.05f, 0.05f, 0.055f, 1}, nullptr, "Standard", "tyre");
    Object* o = w.create(name, parent);
    o->add<render::MeshRenderer>(m.tyre, rubber);
    Object* rim = w.create("rim", o);
    rim->add<render::MeshRenderer>(
        m.rim, render::make_material(kWheelFamilies[static_cast<size_t>(set)].rim_colour, nullptr,
                                     "Standard", "rim"));
    return o;
}

std::array<engine::Object*, 4> build_wheel_set(engine::World& w, game::WheelSet set,
                                               engine::Object* parent,
                                               const std::array<std::string, 4>& names) {
    const WheelFamily& f = wheel_family(set);
    const Vec3 at[4] = {{-f.half_track, f.radius, f.front_axle_z},
                        {f.half_track, f.radius, f.front_axle_z},
                        {-f.half_track, f.radius, f.rear_axle_z},
                        {f.half_track, f.radius, f.rear_axle_z}};
    std::array<Object*, 4> out{};
    for (size_t k = 0; k < 4; ++k) {
        // One wheel made, the others copies of it sharing its meshes.
        out[k] =
            k == 0 ? build_wheel_model(w, set, parent, names[0]) : w.instantiate(*out[0], parent);
        out[k]->set_name(names[k]);
        out[k]->set_local_position(at[k]);
    }
    return out;
}

engine::Object* build_vehicle_model(engine::World& w, int car, engine::Object* parent,
                                    bool with_wheels) {
    if (car < 0 || car >= game::kCarCount) {
        w.log().line(fmt::format("vehicle model {} does not exist; car 0 is built", car));
        car = 0;
    }
    if (car == game::kCarCount - 1) return build_motorbike_model(w, parent);
    Object* root = w.create(fmt::format("Vehicle{}", car), parent);
    // The paint a body shows until the start step paints it; the cars the garage does not
    // paint keep it.
    static const engine::Color kLivery[game::kCarCount] = {
        game::kPaintSwatches[9],  {0.92f, 0.92f, 0.9f, 1},  {0.1f, 0.55f, 0.3f, 1},
        {0.08f, 0.2f, 0.55f, 1},  game::kPaintSwatches[9],  game::kPaintSwatches[0],
        {0.08f, 0.08f, 0.09f, 1}, {0.95f, 0.45f, 0.05f, 1}, game::kPaintSwatches[9],
        {0.62f, 0.64f, 0.67f, 1}, game::kPaintSwatches[9],  game::kPaintSwatches[1],
        game::kPaintSwatches[1]};
    if (load_model_parts(w, body_model(car), root, "body")) {
        // The paint the body, doors and spoiler show: one material of the vehicle's own, as
        // the lofted bodies have theirs; the lamps lit while braking are dark until the car's
        // looks light them.
        repaint(*root, render::make_material(kLivery[car], nullptr, "Standard", "paint"));
        if (Object* brake = root->find_child("BrakeLamp")) brake->set_active(false);
        if (with_wheels) add_wheels(w, car, root);
        return root;
    }
    const Materials m = materials(kLivery[car]);
    const BodyMeshes& b = body_meshes(car);
    std::vector<render::MaterialRef> shell = {m.paint};
    if (car == 8)
        shell.push_back(render::make_material({1, 1, 1, 1}, nullptr, "Unlit", "BackLight"));
    show(w, root, "body", b.shell, shell);
    show(w, root, "glass", b.glass, {m.glass});
    show(w, root, "trim", b.trim, {m.trim, m.chrome});
    show(w, root, "lamps", b.lamps, {m.lamp, m.amber});
    if (b.back_light)
        show(w, root, "BackLight", b.back_light,
             {render::make_material({1, 1, 1, 1}, nullptr, "Unlit", "BackLight")});
    if (b.brake_lamp) {
        // Lamps lit while braking or reversing, dark otherwise: the car's looks show them.
        show(w, root, "BrakeLamp", b.brake_lamp, {m.brake})->object().set_active(false);
        show(w, root, "TailLamp", b.brake_lamp, {m.red}, {0, 0, 0.005f});
    }
    if (b.spoiler)
        show(w, root, car == 11 ? "Laferrari_Spoiler" : "Bugatti_Spoiler", b.spoiler, {m.paint},
             b.spoiler_at);
    if (b.door) {
        for (float x : {-1.0f, 1.0f}) {
            const char* side = x < 0 ? "Door_L" : "Door_R";
            const Vec3 hinge{x * b.door_hinge.x, b.door_hinge.y, b.door_hinge.z};
            Object* holder =
                car == 11 ? part(w, root, x < 0 ? "LaFeDoorL" : "LaFeDoorR", hinge) : root;
            show(w, holder, side, b.door,
                 car == 11 ? std::vector{m.glass, m.paint} : std::vector{m.paint},
                 car == 11 ? Vec3(0) : hinge);
        }
    }
    if (with_wheels) add_wheels(w, car, root);
    if (car == 10)
        for (int i = 0; i < 3; ++i)
            show(w, root, i == 0 ? "FerrariTrim" : fmt::format("FerrariTrim{}", i),
                 b.ferrari_trim[i], {m.trim});
    return root;
}

}  // namespace content
