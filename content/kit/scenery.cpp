/*
 * Builds static scenery as objects with a mesh and, where cars must be stopped, a box collider.
 * Most pieces pass their material through `lay_surface`, which swaps a plain colour for a painted
 * surface chosen from the colour and the piece's shape. That change is made in the caller's
 * material, so pieces sharing a material share the result, and the first surface laid stays.
 * `edge_walls` builds on `solid_box`, and cars and lamp posts come from ready models.
 */
#include "content/kit/scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "content/car/car_bodies.h"
#include "content/kit/scenery_models.h"
#include "engine/physics/colliders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"

namespace content::kit {

using art::Surface;
using engine::Color;
using engine::Object;
using engine::Vec3;
namespace render = engine::render;

namespace {

constexpr const char* kSurfaceShader = "Ground";

// Lit, pictured by world position: ground and tops by x and z, faces by the other two.
void add_surface_shader() {
    // The static's initialiser runs once, so the shader is registered on the first call and later
    // calls cost nothing.
    static const bool added = [] {
        render::Shader s{kSurfaceShader};
        s.surface = R"(
vec4 surface() {
    vec3 a = abs(v_normal);
    vec2 p = a.y >= max(a.x, a.z) ? v_world.xz : (a.x > a.z ? v_world.zy : v_world.xy);
    return texture(_MainTex, st(p, _MainTex_ST)) * _Color * v_color;
}
)";
        render::add_shader(std::move(s));
        return true;
    }();
    (void)added;
}

// Grey means the channels differ by less than 0.08: (0.50, 0.55, 0.52) has a spread of 0.05 and
// passes, (0.5, 0.6, 0.5) does not.
bool grey(Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.08f;
}

// What a plain ground material stands for, by its colour.
Surface ground_surface(const render::Material& m) {
    // The green test comes first, so a dark green such as (0.2, 0.4, 0.2) is grass although its
    // mean of 0.27 would make it asphalt.
    const Color c = m.color();
    if (c.g > c.r * 1.2f && c.g > c.b * 1.2f) return Surface::Grass;
    if (m.texture() || (c.r + c.g + c.b) / 3 < 0.45f) return Surface::Asphalt;
    return Surface::Concrete;
}

}  // namespace

render::MaterialRef surface_material(Surface surface, Color tint) {
    auto m = render::make_material(tint);
    lay_surface(*m, surface);
    // `lay_surface` resets the colour to white for surfaces other than lane paint, so the tint has
    // to be put back.
    m->set_color(tint);
    return m;
}

void lay_surface(render::Material& m, Surface surface) {
    // A material already laid has the "Ground" shader and returns here, which makes repeated calls
    // harmless and keeps its first surface.
    if (m.shader() != "Standard" && m.shader() != "Unlit") return;
    add_surface_shader();
    m.set_shader(kSurfaceShader);
    m.set_texture(art::surface_texture(surface));
    m.set_texture_offset({0, 0});
    // The scale is repeats per metre: a tile of 4 gives 0.25, so the picture repeats every 4 m.
    m.set_texture_scale(engine::Vec2(1 / art::surface_tile(surface)));
    // The shader multiplies the picture by the colour, so the old plain colour would darken it.
    if (surface != Surface::LanePaint) m.set_color(Color(1));
}

Object* ground(engine::World& w, const char* name, Vec3 centre, engine::Vec2 size,
               const render::MaterialRef& m) {
    Object* o = w.create(name);
    o->set_position(centre);
    // The surface is chosen from the material's old colour and texture, before `lay_surface`
    // replaces them.
    if (m) lay_surface(*m, ground_surface(*m));
    o->add<render::MeshRenderer>(render::plane_mesh(size, 8, 8), m);
    // A thick slab below the surface keeps fast wheels from missing a thin plane.
    auto* box = o->add<engine::BoxCollider>();
    // One metre thick and centred half a metre down, so its top face lies level with the visible
    // plane.
    box->center = {0, -0.5f, 0};
    box->size = {size.x, 1, size.y};
    return o;
}

Object* paint_line(engine::World& w, Object* parent, Vec3 a, Vec3 b, float width,
                   const render::MaterialRef& m) {
    const Vec3 d{b.x - a.x, 0, b.z - a.z};
    const float length = glm::length(d);
    Object* o = w.create("line", parent);
    // Set 12 mm above height zero so that the paint does not flicker against a road at that
    // height.
    o->set_position({(a.x + b.x) / 2, 0.012f, (a.z + b.z) / 2});
    // Two equal points give no direction to look along, so the turn is skipped.
    if (length > 0) o->set_rotation(engine::look_rotation(d));
    if (m) lay_surface(*m, Surface::LanePaint);
    o->add<render::MeshRenderer>(render::plane_mesh({width, length}), m);
    return o;
}

Object* solid_box(engine::World& w, Object* parent, const char* name, Vec3 centre, Vec3 size,
                  float yaw, const render::MaterialRef& m) {
    Object* o = w.create(name, parent);
    o->set_position(centre);
    o->set_euler_angles({0, yaw, 0});
    // A textured or coloured material is left alone. For a grey one the size decides: 0.3 x 0.15 x
    // 10 is kerb, 2 x 0.15 x 10 is pavement, and 1.2 high is concrete.
    if (m && !m->texture() && grey(m->color())) {
        const bool low = size.y <= 0.35f;
        lay_surface(*m, !low                              ? Surface::Concrete
                        : std::min(size.x, size.z) > 1.5f ? Surface::Pavement
                                                          : Surface::Kerb);
    }
    o->add<render::MeshRenderer>(render::box_mesh(size), m);
    o->add<engine::BoxCollider>()->size = size;
    return o;
}

Object* edge_walls(engine::World& w, Object* parent, const char* name, float ground,
                   std::span<const EdgeCorner> corners) {
    Object* root = w.create(name, parent);
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
        const EdgeCorner& c = corners[i];
        // A corner without a look leaves the edge after it open.
        if (!c.look) continue;
        const WallLook& look = *c.look;
        const engine::Vec2 a = c.at, b = corners[(i + 1) % n].at, after = corners[(i + 2) % n].at;
        // Corners less than a millimetre apart have no usable direction; normalising a zero edge
        // would give NaN.
        if (glm::length(b - a) < 1e-3f) continue;
        const engine::Vec2 d = glm::normalize(b - a), out{d.y, -d.x};
        // Where the edge turns left the wall runs on to close the corner's outer square.
        const engine::Vec2 e = after - b;
        // The cross product of this edge and the next, positive for a left turn: (1, 0) followed
        // by (0, 5) gives 5.
        const float turn = d.x * e.y - d.y * e.x;
        const engine::Vec2 end = b + (turn > 1e-4f ? d * look.thickness : engine::Vec2(0));
        // Shifted outwards by half the thickness, which puts the inner face exactly on the edge.
        const engine::Vec2 mid = (a + end) * 0.5f + out * (look.thickness / 2);
        const float length = glm::length(end - a);
        // Measured from +Z towards +X, because the box's length runs along its own Z: an edge
        // along +X gives 90.
        const float yaw = glm::degrees(std::atan2(d.x, d.y));
        Object* wall = solid_box(w, root, "Wall", {mid.x, ground + look.height / 2, mid.y},
                                 {look.thickness, look.height, length}, yaw, look.face);
        if (look.cap) {
            Object* cap = w.create("cap", wall);
            // A child of the wall, so it takes on the wall's turn. Raised by half its own 0.08 m
            // height, it rests on the top, and it has no collider.
            cap->set_local_position({0, look.height / 2 + 0.04f, 0});
            cap->add<render::MeshRenderer>(
                render::box_mesh({look.thickness + 0.08f, 0.08f, length}), look.cap);
        }
    }
    return root;
}

Object* lamp_post(engine::World& w, Object* parent, Vec3 foot) {
    return place_model(w, parent, Model::LampPost, foot, 90);
}

Object* parked_car(engine::World& w, Object* parent, Vec3 centre, float yaw, engine::Color paint) {
    // Everyday cars of the garage, chosen by place so that a row of them is mixed and every
    // run shows the same one in the same bay.
    static constexpr int kEveryday[] = {0, 4, 8, 9, 6, 0, 8};
    // The cast wraps a negative sum to a large unsigned number, so the remainder is always a valid
    // index. For x 10 and z 2 the sum is 96, which leaves 5 and picks car 0.
    const auto spot = static_cast<uint32_t>(std::lround(centre.x * 7 + centre.z * 13));
    const int car = kEveryday[spot % std::size(kEveryday)];
    Object* o = w.create("ParkedCar", parent);
    o->set_position(centre);
    o->set_euler_angles({0, yaw, 0});
    Object* model = build_vehicle_model(w, car, o);
    // A model without a "body" child keeps its own colours.
    if (Object* body = model->find_child("body"))
        if (auto* r = body->get<render::MeshRenderer>()) r->material(0)->set_color(paint);
    auto* col = o->add<engine::BoxCollider>();
    // One box serves every model; it spans heights 0.05 to 1.55 m above the object's origin.
    col->center = {0, 0.8f, 0};
    col->size = {1.8f, 1.5f, 4.35f};
    return o;
}

// A directional light depends on its turn alone, so no position is set.
Object* sun(engine::World& w, Vec3 euler) {
    Object* o = w.create("Sun");
    o->set_euler_angles(euler);
    auto* l = o->add<render::Light>();
    l->type = render::LightType::Directional;
    l->color = {1, 0.96f, 0.88f, 1};
    l->intensity = 1.1f;
    return o;
}

}  // namespace content::kit
