#include "content/world/world_sections.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "content/art/cockpit_art.h"
#include "content/city/city_layout.h"
#include "content/city/city_scenery.h"
#include "content/cockpit/cockpit_parts.h"
#include "content/kit/scenery.h"
#include "content/kit/ui_parts.h"
#include "content/yard/yard_frame.h"
#include "content/yard/yard_scenery.h"
#include "engine/physics/colliders.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scenes/scenes.h"
#include "engine/ui/build.h"
#include "engine/ui/focus.h"
#include "game/flow/world_sections.h"
#include "game/scenery/snowfall.h"

namespace content {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
namespace render = engine::render;
namespace ui = engine::ui;
using namespace city;

namespace {

// ---- where the sections lie (metres, world axes; x east, z north) -----------------------

/// The mountain road leaves the avenue's north end: a wide mouth, then a narrower road.
constexpr float kMountainMouth = 40, kMountainLength = 620, kMountainHalf = 8;
/// The city highway leaves the avenue's south end, as wide as the avenue.
constexpr float kHighwayLength = 800;
constexpr float kRiverFrom = 380, kRiverTo = 440;  ///< the river under the highway, from the wall
/// The skills yard's centre, west of the city, its east ring meeting the first cross street.
constexpr Vec3 kYardAt{-231, 0, -10};
constexpr float kYardRoadHalf = 5;  ///< the road from the city to the yard, between its walls
/// The city's field reaches this far beyond its wall; a section's ground starts there.
constexpr float kFieldBeyond = 60;

// ---- pieces -----------------------------------------------------------------------------

render::MaterialRef colour(engine::Color c, const char* name, const char* shader = "Standard") {
    return render::make_material(c, nullptr, shader, name);
}

/// A flat ground solid to cars, `size` metres (x, z) centred at `centre`.
Object* slab(engine::World& w, Object* parent, const char* name, Vec3 centre, Vec2 size,
             const render::MaterialRef& m) {
    Object* o = w.create(name, parent);
    o->set_position(centre);
    o->add<render::MeshRenderer>(render::plane_mesh(size, 4, 4), m);
    auto* box = o->add<engine::BoxCollider>();
    box->center = {0, -0.5f, 0};
    box->size = {size.x, 1, size.y};
    return o;
}

/// Asphalt from a to b (plan points), `width` metres, just above the ground.
Object* road(engine::World& w, Object* parent, Vec2 a, Vec2 b, float width,
             const render::MaterialRef& m) {
    Object* o = w.create("Road", parent);
    const Vec2 d = b - a;
    o->set_position({(a.x + b.x) / 2, 0.004f, (a.y + b.y) / 2});
    o->set_euler_angles({0, glm::degrees(std::atan2(d.x, d.y)), 0});
    o->add<render::MeshRenderer>(render::plane_mesh({width, glm::length(d)}, 1, 8), m);
    return o;
}

/// A wall along the plan segment a–b.
Object* wall(engine::World& w, Object* parent, Vec2 a, Vec2 b, const render::MaterialRef& m) {
    const Vec2 d = b - a;
    return kit::solid_box(w, parent, "Wall", {(a.x + b.x) / 2, 0.6f, (a.y + b.y) / 2},
                          {0.6f, 1.2f, glm::length(d)}, glm::degrees(std::atan2(d.x, d.y)), m);
}

/// Walls along a polyline.
void walls(engine::World& w, Object* parent, std::initializer_list<Vec2> points,
           const render::MaterialRef& m) {
    const Vec2* p = points.begin();
    for (size_t i = 1; i < points.size(); ++i) wall(w, parent, p[i - 1], p[i], m);
}

/// Mountains as cones of `rings` bands, coloured by `m`: one mesh for all of them.
Object* mountains(engine::World& w, Object* parent, const std::vector<Vec3>& peaks,
                  const render::MaterialRef& m) {
    std::vector<Vec3> v;
    std::vector<uint32_t> idx;
    constexpr int kSides = 10;
    for (const Vec3& p : peaks) {  // x, z of the foot; y the height (the foot is as wide)
        const auto top = static_cast<uint32_t>(v.size());
        v.push_back({p.x, p.y, p.z});
        for (int i = 0; i < kSides; ++i) {
            const float a = 6.2831853f * float(i) / kSides;
            v.push_back({p.x + std::sin(a) * p.y, 0, p.z + std::cos(a) * p.y});
        }
        for (int i = 0; i < kSides; ++i) {
            const uint32_t a = top + 1 + uint32_t(i), b = top + 1 + uint32_t((i + 1) % kSides);
            idx.insert(idx.end(), {top, a, b});
        }
    }
    Object* o = w.create("Mountains", parent);
    o->add<render::MeshRenderer>(render::indexed_mesh(std::move(v), std::move(idx)), m);
    return o;
}

/// A box seen but not solid (cones, markers).
Object* prop(engine::World& w, Object* parent, const char* name, Vec3 centre, Vec3 size,
             const render::MaterialRef& m) {
    Object* o = w.create(name, parent);
    o->set_position(centre);
    o->add<render::MeshRenderer>(render::box_mesh(size), m);
    return o;
}

/// A trigger volume of component T, `size` metres, standing on the plan point `at`.
template <class T>
T* volume(engine::World& w, Object* parent, const char* name, Vec2 at, Vec3 size) {
    Object* o = w.create(name, parent);
    o->set_position({at.x, size.y / 2, at.y});
    auto* box = o->add<engine::BoxCollider>();
    box->size = size;
    box->is_trigger = true;
    return o->add<T>();
}

Object* marker(engine::World& w, Object* parent, const char* name, Vec3 at, float yaw = 0) {
    Object* o = w.create(name, parent);
    o->set_position(at);
    o->set_euler_angles({0, yaw, 0});
    return o;
}

const render::MaterialRef& wall_look() {
    static const auto m = colour({0.62f, 0.62f, 0.6f, 1}, "wall");
    return m;
}

// ---- the sections ---------------------------------------------------------------------

/// The mountain road north of the city, green in summer and white in winter, with the
/// reusable crossroads set moved ahead of the car as it climbs.
Object* mountain_section(engine::World& w, const char* name, bool winter) {
    Object* root = w.create(name);
    const float z0 = kWallNorth, h = kAvenueExitHalf;
    const float z1 = z0 + kMountainMouth, z2 = z0 + kMountainLength;
    const auto ground = colour(
        winter ? engine::Color{0.93f, 0.94f, 0.97f, 1} : engine::Color{0.3f, 0.52f, 0.24f, 1},
        winter ? "snow" : "meadow");
    const auto slopes =
        colour(winter ? engine::Color{0.88f, 0.9f, 0.95f, 1} : engine::Color{0.2f, 0.4f, 0.2f, 1},
               winter ? "snowy slope" : "green slope");
    const auto asphalt = colour(
        winter ? engine::Color{0.42f, 0.43f, 0.46f, 1} : engine::Color{0.25f, 0.25f, 0.27f, 1},
        "mountain road");
    const auto paint = colour({0.95f, 0.95f, 0.92f, 1}, "paint", "Unlit");
    const float ground_from = z0 + kFieldBeyond;
    slab(w, root, "Ground", {0, 0, (ground_from + z2 + 40) / 2}, {600, z2 + 40 - ground_from},
         ground);
    road(w, root, {0, z0}, {0, z1}, 2 * h, asphalt);
    road(w, root, {0, z1}, {0, z2}, 2 * kMountainHalf, asphalt);
    kit::paint_line(w, root, {0, 0, z1}, {0, 0, z2}, 0.15f, paint);
    for (float s : {-1.0f, 1.0f})
        walls(w, root, {{s * h, z0}, {s * h, z1}, {s * kMountainHalf, z1}, {s * kMountainHalf, z2}},
              wall_look());
    wall(w, root, {-kMountainHalf, z2}, {kMountainHalf, z2}, wall_look());
    std::vector<Vec3> peaks;
    for (int i = 0; i < 12; ++i)
        for (float s : {-1.0f, 1.0f}) {
            const float away = 60 + float((i * 37) % 5) * 25, tall = 40 + float((i * 53) % 4) * 18;
            peaks.push_back({s * away, tall, z0 + 90 + float(i) * 50});
        }
    mountains(w, root, peaks, slopes);

    // The crossroads set waits behind; a body crossing the middle brings it ahead, with the
    // cars parked by it.
    const auto cross_asphalt = colour({0.28f, 0.28f, 0.3f, 1}, "crossroads");
    Object* set = marker(w, root, "CrossMain_4Way", {0, 0.006f, z0 + 150});
    Object* square = w.create("Square", set);
    square->add<render::MeshRenderer>(render::plane_mesh({2 * kMountainHalf, 16}), cross_asphalt);
    for (float s : {-1.0f, 1.0f})
        prop(w, set, "StopLine", {s * kMountainHalf / 2, 0.01f, z0 + 150 + s * 8},
             {kMountainHalf, 0.01f, 0.4f}, paint);
    Object* pack = marker(w, root, "CarPack_X", {kMountainHalf - 2, 0, z0 + 160});
    kit::parked_car(w, pack, {kMountainHalf - 2, 0, z0 + 160}, 0, {0.7f, 0.15f, 0.12f, 1});
    auto* cross =
        volume<game::CrossOnOff>(w, root, "CrossOnOff", {0, z0 + 300}, {2 * kMountainHalf, 4, 4});
    cross->CrossMain_4Way = set;
    cross->CrossOpenOn = marker(w, root, "CrossOpenOn", {0, 0.006f, z0 + 450});
    cross->CarPack_X_From = pack;
    cross->CarPack_X_To = marker(w, root, "CarPack_X_To", {kMountainHalf - 2, 0, z0 + 460});
    return root;
}

/// The city highway south of the city: two carriageways, lines, a river under it whose
/// water hides while the car is over it, and a road piece swapped for the road test's car.
Object* highway_section(engine::World& w) {
    Object* root = w.create("CityHighWay");
    const float z0 = kWallSouth, z1 = kWallSouth - kHighwayLength, h = kAvenueExitHalf;
    const auto ground = colour({0.34f, 0.5f, 0.26f, 1}, "verge");
    const auto asphalt = colour({0.22f, 0.22f, 0.24f, 1}, "highway");
    const auto white = colour({0.95f, 0.95f, 0.92f, 1}, "paint", "Unlit");
    const auto yellow = colour({0.95f, 0.8f, 0.15f, 1}, "yellow paint", "Unlit");
    const float ground_from = z0 - kFieldBeyond;
    slab(w, root, "Ground", {0, 0, (ground_from + z1 - 40) / 2}, {400, ground_from - z1 + 40},
         ground);
    road(w, root, {0, z0}, {0, z1}, 2 * h, asphalt);
    for (float x : {-0.3f, 0.3f}) kit::paint_line(w, root, {x, 0, z0}, {x, 0, z1}, 0.15f, yellow);
    for (float s : {-1.0f, 1.0f}) {
        for (float lane : {7.5f, 14.5f})
            kit::paint_line(w, root, {s * lane, 0, z0}, {s * lane, 0, z1}, 0.15f, white);
        kit::paint_line(w, root, {s * (h - 1), 0, z0}, {s * (h - 1), 0, z1}, 0.15f, white);
        walls(w, root, {{s * h, z0}, {s * h, z1}}, wall_look());
    }
    wall(w, root, {-h, z1}, {h, z1}, wall_look());

    // The river either side of the bridge.
    Object* water = w.create("Water", root);
    const auto blue = colour({0.12f, 0.35f, 0.55f, 1}, "river", "Unlit");
    for (float s : {-1.0f, 1.0f})
        prop(w, water, "River", {s * (h + 80), 0.02f, z0 - (kRiverFrom + kRiverTo) / 2},
             {160, 0.01f, kRiverTo - kRiverFrom}, blue);
    auto* over =
        volume<game::WaterCollider>(w, root, "WaterCollider", {0, z0 - (kRiverFrom + kRiverTo) / 2},
                                    {2 * h, 4, kRiverTo - kRiverFrom});
    over->Water = water;

    // Road works: cones on the outer lane give way to a fresh lane for the road test's car.
    const auto orange = colour({0.95f, 0.45f, 0.1f, 1}, "cone");
    Object* works = w.create("WayOff", root);
    for (int i = 0; i < 8; ++i)
        prop(w, works, "Cone", {h - 4, 0.4f, z0 - 180 - float(i) * 5}, {0.4f, 0.8f, 0.4f}, orange);
    Object* fresh = w.create("WayOn", root);
    kit::paint_line(w, fresh, {h - 4.5f, 0, z0 - 170}, {h - 4.5f, 0, z0 - 230}, 0.3f, white);
    fresh->set_active(false);
    auto* swap = volume<game::WayOnOff>(w, root, "WayOnOff", {0, z0 - 160}, {2 * h, 4, 4});
    swap->WayOn = fresh;
    swap->WayOff = works;
    auto* arm = volume<game::WayOnOff2>(w, root, "WayOnOff2", {0, z0 - 160}, {2 * h, 4, 30});
    arm->WayOnOff = &swap->object();
    swap->object().set_active(false);  // armed while the road test's car passes
    return root;
}

/// The skills yard west of the city, reached from the first cross street.
Object* yard_section(engine::World& w) {
    Object* root = w.create("GinungMap");
    Object* yard = w.create("Yard", root);
    yard::build_yard_course(w, yard);
    yard->set_position(kYardAt - yard::kCentre);
    const float east = kYardAt.x + yard::kWidth / 2 + 6, west = kYardAt.x - yard::kWidth / 2 - 6;
    const float south = kYardAt.z - yard::kLength / 2 - 6,
                north = kYardAt.z + yard::kLength / 2 + 6;
    slab(w, root, "Ground", {(east + west) / 2, 0, (south + north) / 2},
         {east - west + 4, north - south + 4}, colour({0.3f, 0.52f, 0.24f, 1}, "yard grass"));
    // The road in from the city between walls, and the yard's fence open where it arrives.
    const auto asphalt = kit::surface_material(art::Surface::Asphalt);
    const float c = kCrossExitHalf, r = kYardRoadHalf, bend = kWallWest - 14;
    road(w, root, {kWallWest, kCross1Z}, {east + 2, kCross1Z}, 2 * c, asphalt);
    for (float s : {-1.0f, 1.0f})
        walls(w, root, {{kWallWest, s * c}, {bend, s * c}, {bend, s * r}, {east, s * r}},
              wall_look());
    const kit::WallLook look{1.2f, 0.6f, wall_look(), nullptr};
    const kit::EdgeCorner fence[] = {{{west, south}, &look},          {{east, south}, &look},
                                     {{east, kCross1Z - r}, nullptr}, {{east, kCross1Z + r}, &look},
                                     {{east, north}, &look},          {{west, north}, &look}};
    kit::edge_walls(w, root, "Fence", 0, fence);
    return root;
}

// ---- in the free-drive city -------------------------------------------------------------

/// The falling snow round the player: layers of flakes, one mesh shared by its layers.
Object* snowfall(engine::World& w, const char* name, Object* player, float radius, int flakes) {
    Object* o = w.create(name);
    auto* fall = o->add<game::Snowfall>();
    fall->follow = player;
    std::vector<Vec3> v;
    std::vector<uint32_t> idx;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    constexpr float kFlake = 0.1f;  // metres
    for (int i = 0; i < flakes; ++i) {
        const Vec3 c{(next() * 2 - 1) * radius, next() * fall->height, (next() * 2 - 1) * radius};
        const auto base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {c + Vec3(-kFlake, 0, 0), c + Vec3(kFlake, 0, 0), c + Vec3(0, kFlake, 0),
                           c + Vec3(0, 0, -kFlake), c + Vec3(0, 0, kFlake)});
        idx.insert(idx.end(), {base, base + 1, base + 2, base + 3, base + 4, base + 2});
    }
    static const auto white = colour({1, 1, 1, 1}, "snowflake", "Unlit");
    const render::MeshRef mesh = render::indexed_mesh(std::move(v), std::move(idx));
    for (int layer = 0; layer < 3; ++layer) {
        Object* l = w.create("Flakes", o);
        l->add<render::MeshRenderer>(mesh, white);
    }
    o->set_active(false);
    return o;
}

/// One choice of the menu: a group on "Panel" named `name` with its buttons, hidden, owning
/// the keys while it shows.
struct Choice {
    const char* caption;
    engine::Component* target;
    const char* op;
};
void choice(Object& panel, const char* name, std::initializer_list<Choice> buttons) {
    Object& group = kit::placed(panel, name, {0.5f, 0.5f}, {0, 20}, {520, 300});
    auto* scope = group.add<ui::FocusScope>();
    float y = 50;
    for (auto c = buttons.begin(); c != buttons.end(); ++c) {
        // A choice shown by several boundaries is one button answering each of them.
        if (std::any_of(buttons.begin(), c,
                        [&](const Choice& o) { return std::string_view(o.caption) == c->caption; }))
            continue;
        Object& b = kit::placed(group, c->op, {0.5f, 0.5f}, {0, y}, {360, 62});
        kit::image(b, art::panel({0.2f, 0.45f, 0.85f, 1}));
        kit::caption(b, c->caption, 28);
        ui::Button& button = cockpit::button(b, *c->target, c->op);
        for (auto more = c + 1; more != buttons.end(); ++more)
            if (std::string_view(more->caption) == c->caption)
                button.on_click.bind(*more->target, more->op);
        if (!scope->first) scope->first = &button;
        y -= 80;
    }
    group.set_active(false);
}

}  // namespace

std::pair<Vec2, Vec2> free_drive_bounds() {
    return {{kYardAt.x - yard::kWidth / 2 - 10, kWallSouth - kHighwayLength - 10},
            {kWallEast, kWallNorth + kMountainLength + 10}};
}

void register_world_sections(engine::World& w) {
    auto& r = engine::resources(w);
    r.add_object("CityOnOff", [](engine::World& world) { return build_city_blocks(world); });
    r.add_object("CityHighWay", highway_section);
    r.add_object("SummerM",
                 [](engine::World& world) { return mountain_section(world, "SummerM", false); });
    r.add_object("WinterM",
                 [](engine::World& world) { return mountain_section(world, "WinterM", true); });
    r.add_object("GinungMap", yard_section);
}

void add_world_sections(engine::World& w, Object* player) {
    Object* panel = w.find("Panel");
    Object* city_off = w.find("CityOff");
    if (!panel || !city_off) {
        w.log().event("error",
                      "the free-drive sections need the pause menu's \"Panel\" and "
                      "the city's \"CityOff\"");
        return;
    }
    Object* root = w.create("WorldSections");
    auto* chk = w.create("CityOnOff_Chk", root)->add<game::CityOnOff_Chk>();

    // The sea beside the city, east of its field.
    Object* sea = prop(w, nullptr, "sea",
                       {kWallEast + kFieldBeyond + 400, 0.01f, (kWallNorth + kWallSouth) / 2},
                       {800, 0.01f, 2400}, colour({0.1f, 0.32f, 0.55f, 1}, "sea", "Unlit"));
    Object* snow = snowfall(w, "Snow", player, 25, 1500);
    Object* snow2 = snowfall(w, "Snow2", player, 70, 2500);

    const float h = kAvenueExitHalf, c = kCrossExitHalf;
    auto* way = volume<game::CrossOnOff_CityWay>(w, root, "CrossOnOff_CityWay", {0, kWallSouth - 4},
                                                 {2 * h, 4, 8});
    way->CityOff = city_off;
    way->CityOnOff = chk->CityOnOff;
    auto* hills =
        volume<game::CrossOnOff2>(w, root, "CrossOnOff2", {0, kWallNorth + 4}, {2 * h, 4, 8});
    hills->Snow = snow;
    hills->Snow2 = snow2;
    hills->sea = sea;
    hills->CityOff = city_off;
    hills->CityOnOff = chk->CityOnOff;
    auto* yard = volume<game::GinungMapOnOff>(w, root, "GinungMapOnOff", {kWallWest - 4, kCross1Z},
                                              {8, 4, 2 * c});
    yard->CityOff = city_off;
    yard->CityOnOff = chk->CityOnOff;
    // Inside each way out: coming back into the city shows its streets.
    const Vec2 inside[] = {{0, kWallSouth + 30}, {0, kWallNorth - 30}, {kWallWest + 30, kCross1Z}};
    const Vec3 sizes[] = {{2 * h, 4, 4}, {2 * h, 4, 4}, {4, 4, 2 * c}};
    for (int i = 0; i < 3; ++i)
        volume<game::CrossOnOff3>(w, root, "CrossOnOff3", inside[i], sizes[i])->CityOff = city_off;

    // The choice menu on the pause menu's panel.
    Object& wait = kit::placed(*panel, "WaitText", {0.5f, 0.5f}, {0, 190}, {480, 56});
    kit::text(wait, "请选择要前往的路段", 30);
    wait.set_active(false);
    choice(*panel, "CityHighWayBtn", {{"前往城市高速", way, "CityHighWay"}});
    choice(*panel, "CityOnBtn", {{"返回城市", way, "CityOn"}, {"返回城市", hills, "CityOn"}});
    choice(*panel, "SummerBtn", {{"夏季山路", hills, "SummerM"}, {"冬季山路", hills, "WinterM"}});
    choice(*panel, "GinungOnBtn", {{"前往科目二场地", yard, "GinungOn"}});
    choice(*panel, "CityOnBtn2", {{"返回城市", yard, "CityOn"}});
}

}  // namespace content
