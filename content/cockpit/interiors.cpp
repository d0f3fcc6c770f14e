#include "content/cockpit/interiors.h"

#include <cmath>
#include <string>

#include "content/car/car_bodies.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/vehicle/car_extras.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vec3;
namespace render = engine::render;

namespace {

/// How one interior looks. Positions are metres from the driver's eyes (x right, y up,
/// z forward); the car's centre line is `centre_x` to the right.
struct Style {
    const char* name;  ///< the object, after the controller's field
    game::ObjRef game::GearSwich::*field;
    Color dash, trim, accent, dial_face, dial_ink;
    float dash_drop;    ///< the dashboard's top below the eyes
    float dash_ahead;   ///< its rear edge ahead of the eyes
    float pillar_rake;  ///< degrees the windscreen pillars lean back
    float dial_radius;
    bool centre_tach;  ///< one large rev counter in the middle, the speed beside it
    bool spine;        ///< a centre console rising to the dashboard
    float pillar_radians() const { return pillar_rake / 57.29578f; }
};

constexpr Color kBlack{0.06f, 0.06f, 0.07f, 1};
constexpr Color kWhiteInk{0.92f, 0.93f, 0.95f, 1};

const Style kStyles[] = {
    {"InsideView",
     &game::GearSwich::InsideView,
     {0.12f, 0.12f, 0.13f, 1},
     {0.22f, 0.22f, 0.24f, 1},
     {0.55f, 0.57f, 0.6f, 1},
     {0.04f, 0.05f, 0.06f, 1},
     kWhiteInk,
     0.19f,
     0.6f,
     35,
     0.075f,
     false,
     false},
    {"InsideViewSuperCar",
     &game::GearSwich::InsideViewSuperCar,
     {0.05f, 0.05f, 0.06f, 1},
     {0.1f, 0.1f, 0.11f, 1},
     {0.95f, 0.55f, 0.05f, 1},
     {0.03f, 0.03f, 0.03f, 1},
     {1, 0.6f, 0.1f, 1},
     0.17f,
     0.55f,
     50,
     0.07f,
     true,
     true},
    {"InsideViewK9",
     &game::GearSwich::InsideViewK9,
     {0.16f, 0.11f, 0.08f, 1},
     {0.78f, 0.7f, 0.58f, 1},
     {0.45f, 0.27f, 0.14f, 1},
     {0.06f, 0.06f, 0.08f, 1},
     {0.75f, 0.85f, 1, 1},
     0.2f,
     0.64f,
     32,
     0.08f,
     false,
     true},
    {"InsideViewFerrari",
     &game::GearSwich::InsideViewFerrari,
     {0.07f, 0.07f, 0.07f, 1},
     {0.12f, 0.12f, 0.12f, 1},
     {0.75f, 0.06f, 0.05f, 1},
     {0.95f, 0.78f, 0.1f, 1},
     kBlack,
     0.17f,
     0.56f,
     48,
     0.08f,
     true,
     true},
    {"InsideViewBugatti",
     &game::GearSwich::InsideViewBugatti,
     {0.1f, 0.12f, 0.18f, 1},
     {0.7f, 0.72f, 0.76f, 1},
     {0.2f, 0.35f, 0.75f, 1},
     {0.05f, 0.06f, 0.1f, 1},
     kWhiteInk,
     0.18f,
     0.58f,
     42,
     0.07f,
     false,
     true},
};

/// The interiors made as model files by tools/models/cars.py (origin at the driver's eyes,
/// the car's centre line where car 0 has it), by style; a style is built here when its file
/// cannot be used. A model is drawn at `scale` about the eyes: it looks the same from the
/// seat, and its dashboard stays inside the body's cabin, in front of the bonnet.
struct InteriorModel {
    const char* path;
    float scale;
};
constexpr InteriorModel kModels[] = {{"models/interior0.glb", 0.5f},
                                     {"models/interior1.glb", 0.5f},
                                     {"models/interior2.glb", 0.5f},
                                     {"models/interior3.glb", 0.5f},
                                     {"models/interior4.glb", 0.5f}};
static_assert(std::size(kModels) == std::size(kStyles));

render::MaterialRef solid(Color c, const std::string& name) {
    return render::make_material(c, nullptr, "Standard", name);
}

Object* piece(engine::World& w, Object* parent, const char* name, Vec3 at, Vec3 euler = Vec3(0)) {
    Object* o = w.create(name, parent);
    o->set_local_position(at);
    o->set_local_euler_angles(euler);
    return o;
}

void box(engine::World& w, Object* parent, const char* name, Vec3 at, Vec3 size,
         const render::MaterialRef& m, Vec3 euler = Vec3(0)) {
    piece(w, parent, name, at, euler)->add<render::MeshRenderer>(render::box_mesh(size), m);
}

/// A dial's face: a scale of ticks from -135° to 135° round the centre, every tenth long.
render::TextureRef dial_face(const Style& s, const char* which) {
    constexpr int kSize = 128;
    // Outside the round face the black of the dials' panel.
    auto t = render::solid_texture(std::string(s.name) + "_" + which, kSize, kSize, kBlack);
    const float c = (kSize - 1) / 2.0f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = x - c, dy = y - c;
            const float r = std::sqrt(dx * dx + dy * dy) / c;  // 0 centre .. 1 edge
            if (r > 1) continue;
            Color px = s.dial_face;
            if (r > 0.93f) px = s.accent;                    // the bezel
            const float a = std::atan2(dx, dy) * 57.29578f;  // 0 up, clockwise
            if (std::fabs(a) <= 135 && r > 0.7f && r < 0.88f) {
                const float step = (a + 135) / 27;  // ten spaces
                const float off = std::fabs(step - std::round(step)) * 27;
                const bool major = off < 1.6f;
                const bool minor = std::fabs(step * 2 - std::round(step * 2)) * 13.5f < 1.1f;
                if (major || (minor && r > 0.78f)) px = s.dial_ink;
            }
            t->set_pixel(x, y, px);
        }
    return t;
}

/// A round gauge facing the driver, its needle at rest.
void dial(engine::World& w, Object* parent, const Style& s, const char* name, Vec3 at,
          float radius) {
    Object* gauge = piece(w, parent, name, at, {-90, 0, 0});  // upright, facing the eyes
    auto face = render::make_material({1, 1, 1, 1}, dial_face(s, name), "Unlit",
                                      std::string(s.name) + "_" + name);
    piece(w, gauge, "face", {0, 0.004f, 0})
        ->add<render::MeshRenderer>(render::plane_mesh({radius * 2, radius * 2}), face);
    auto needle = render::make_material({1, 0.25f, 0.1f, 1}, nullptr, "Unlit", "needle");
    // The needle turns under its frame, which points it 91° anticlockwise from the top
    // unturned; at rest (44° more) it points at the scale's start, down and to the left.
    const std::string n = name;
    Object* frame = piece(w, gauge, (n + "_frame").c_str(), {0, 0.008f, 0}, {0, -91, 0});
    Object* pivot = piece(w, frame, (n + "_needle").c_str(), Vec3(0), {0, -44, 0});
    box(w, pivot, "blade", {0, 0, radius * 0.4f}, {radius * 0.05f, 0.002f, radius * 0.8f}, needle);
    box(w, gauge, "cap", {0, 0.01f, 0}, {radius * 0.18f, 0.004f, radius * 0.18f},
        solid(kBlack, "dial_cap"));
}

Object& build_one(engine::World& w, Object* holder, const Style& s, float centre_x,
                  float half_width) {
    Object* o = piece(w, holder, s.name, Vec3(0));
    auto dash = solid(s.dash, std::string(s.name) + "_dash");
    auto trim = solid(s.trim, std::string(s.name) + "_trim");
    auto accent = solid(s.accent, std::string(s.name) + "_accent");
    auto black = solid(kBlack, "interior_black");
    const float top = -s.dash_drop, rear = s.dash_ahead;
    const float width = half_width * 2 - 0.04f;
    constexpr float kRoof = 0.17f;  // the headliner above the eyes

    // The dashboard: its top running to the windscreen, its face towards the driver.
    box(w, o, "dashboard", {centre_x, top - 0.04f, rear + 0.28f}, {width, 0.08f, 0.56f}, dash);
    box(w, o, "dash_face", {centre_x, top - 0.21f, rear + 0.03f}, {width, 0.3f, 0.06f}, trim);
    box(w, o, "trim_strip", {centre_x, top - 0.12f, rear - 0.005f}, {width, 0.025f, 0.01f}, accent);
    // The floor and the headliner close the cabin round the driver.
    box(w, o, "floor", {centre_x, -0.3f, (rear - 0.7f) / 2}, {width + 0.04f, 0.02f, rear + 0.7f},
        black);
    // The dials in front of the driver, half above the dashboard under their hood.
    const float r = s.dial_radius, dial_z = rear - 0.02f;
    if (s.centre_tach) {
        dial(w, o, s, "revcounter", {0, top, dial_z}, r * 1.25f);
        dial(w, o, s, "speedometer", {0.19f, top - 0.02f, dial_z}, r * 0.8f);
    } else {
        dial(w, o, s, "speedometer", {-0.1f, top, dial_z}, r);
        dial(w, o, s, "revcounter", {0.1f, top, dial_z}, r);
    }
    box(w, o, "dial_panel", {0, top - 0.01f, rear - 0.008f}, {0.5f, r * 2.6f + 0.02f, 0.01f},
        black);
    box(w, o, "binnacle", {0, top + r * 1.3f + 0.02f, rear + 0.04f}, {0.52f, 0.025f, 0.12f}, dash,
        {-12, 0, 0});
    // The steering column from under the dials towards the driver, with its hub.
    box(w, o, "steering_column", {0, top - 0.26f, rear - 0.14f}, {0.07f, 0.07f, 0.32f}, black,
        {24, 0, 0});
    box(w, o, "steering_hub", {0, top - 0.32f, rear - 0.3f}, {0.13f, 0.13f, 0.04f}, accent,
        {24, 0, 0});
    if (s.spine)
        box(w, o, "console", {centre_x, top - 0.3f, rear - 0.05f}, {0.24f, 0.34f, 0.5f}, trim,
            {-20, 0, 0});
    // The windscreen pillars rise from its base to the headliner, leaning back.
    const float rake = s.pillar_radians(), rise = kRoof - top, base_z = rear + 0.5f;
    const float header_z = base_z - rise * std::tan(rake);
    for (float side : {-1.0f, 1.0f}) {
        Object* pillar = piece(
            w, o, side < 0 ? "pillarL" : "pillarR",
            {centre_x + side * (half_width - 0.08f), (top + kRoof) / 2, (base_z + header_z) / 2},
            {-s.pillar_rake, 0, 0});
        pillar->add<render::MeshRenderer>(render::box_mesh({0.09f, rise / std::cos(rake), 0.07f}),
                                          trim);
    }
    box(w, o, "headliner", {centre_x, kRoof + 0.01f, (header_z - 0.8f) / 2},
        {width, 0.02f, header_z + 0.8f}, trim);
    box(w, o, "header", {centre_x, kRoof - 0.02f, header_z}, {width, 0.06f, 0.1f}, dash);
    // The rear-view mirror's frame and glass, hanging from the header.
    box(w, o, "mirror_stem", {centre_x, kRoof - 0.07f, header_z - 0.03f}, {0.02f, 0.08f, 0.02f},
        black);
    box(w, o, "mirror_frame", {centre_x, kRoof - 0.13f, header_z - 0.04f}, {0.3f, 0.08f, 0.025f},
        black, {0, -8, 0});
    box(w, o, "mirror_glass", {centre_x - 0.002f, kRoof - 0.13f, header_z - 0.054f},
        {0.27f, 0.06f, 0.003f}, solid({0.5f, 0.56f, 0.62f, 1}, "mirror_glass"), {0, -8, 0});
    o->set_active(false);
    return *o;
}

}  // namespace

void build_interiors(engine::World& w, CarRig& rig, game::GearSwich& g) {
    // The rig's plain dashboard gives way to these models.
    if (rig.inside_view) {
        rig.inside_view->set_active(false);
        rig.inside_view->destroy();
        rig.inside_view = nullptr;
    }
    if (!rig.inside_camera || !rig.car) return;
    Object& eye = rig.inside_camera->object();
    // Level with the car whatever the camera's pitch, moving with the camera.
    Object* holder = w.create("Interiors", &eye);
    holder->set_position(eye.position());
    holder->set_rotation(rig.car->rotation());
    const float centre_x = -eye.local_position().x;
    constexpr float kHalfWidth = 0.86f;  // the cabin's half width, metres
    for (size_t i = 0; i < std::size(kStyles); ++i) {
        const Style& s = kStyles[i];
        Object* o = piece(w, holder, s.name, Vec3(0));
        o->set_local_scale(Vec3(kModels[i].scale));
        o->set_active(false);
        if (!load_model_parts(w, kModels[i].path, o, "dashboard")) {
            o->destroy();
            o = &build_one(w, holder, s, centre_x, kHalfWidth);
        } else if (Object* wheel = o->find_child("steering_wheel")) {
            wheel->add<game::InteriorWheel>()->car = rig.controller;
        }
        g.*s.field = o;
    }
}

}  // namespace content
