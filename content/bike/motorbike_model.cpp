/*
 * Assembles a motorbike with a seated rider out of plain boxes and cylinders, as a tree of objects
 * in a world. The small helpers place one piece each under a parent, in that parent's space, and
 * take their meshes from a cache shared by every bike. build_motorbike makes one set of materials,
 * builds the body, rear wheel, fork with front wheel, and rider in turn, and hands back pointers
 * to the pieces a caller may move or switch. The bike faces +z, its origin on the ground midway
 * between the axles.
 */
#include "content/bike/motorbike_model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"

namespace content {

using engine::Object;
using engine::Vec3;
namespace render = engine::render;

namespace {

enum class Shape { Box, Cylinder };

/// Meshes by shape and size, made the first time they are asked for and kept for the process.
const render::MeshRef& mesh(Shape shape, Vec3 size) {
    static std::map<std::tuple<Shape, float, float, float>, render::MeshRef> made;
    // Indexing inserts an empty ref for a new key, which is then filled. Keys compare floats
    // exactly, so only identical sizes share a mesh. A std::map never moves its entries, so the
    // returned reference outlives later insertions.
    render::MeshRef& m = made[{shape, size.x, size.y, size.z}];
    if (!m)
        m = shape == Shape::Box ? render::box_mesh(size)
                                : render::cylinder_mesh(size.x, size.y, 20);  // radius, height
    return m;
}

struct Paints {
    // Covers the tank, the tail and both fenders.
    render::MaterialRef paint =
        render::make_material({0.78f, 0.08f, 0.1f, 1}, nullptr, "Standard", "bike_paint");
    render::MaterialRef frame = render::make_material({0.16f, 0.17f, 0.19f, 1});
    render::MaterialRef black = render::make_material({0.05f, 0.05f, 0.06f, 1});
    render::MaterialRef chrome = render::make_material({0.78f, 0.79f, 0.8f, 1});
    render::MaterialRef engine_grey = render::make_material({0.42f, 0.43f, 0.45f, 1});
    render::MaterialRef lamp = render::make_material({1, 1, 0.9f, 1}, nullptr, "Unlit");
    render::MaterialRef tail = render::make_material({0.4f, 0.02f, 0.02f, 1}, nullptr, "Unlit");
    render::MaterialRef brake = render::make_material({1, 0.06f, 0.05f, 1}, nullptr, "Unlit");
    render::MaterialRef jacket = render::make_material({0.12f, 0.3f, 0.62f, 1});
    render::MaterialRef trousers = render::make_material({0.14f, 0.14f, 0.18f, 1});
    render::MaterialRef helmet = render::make_material({0.92f, 0.92f, 0.9f, 1});
    render::MaterialRef visor = render::make_material({0.08f, 0.1f, 0.14f, 1});
    render::MaterialRef skin = render::make_material({0.86f, 0.68f, 0.55f, 1});
};

Object* part(engine::World& w, Object* parent, const char* name, Vec3 at) {
    Object* o = w.create(name, parent);
    o->set_local_position(at);
    return o;
}

Object* box(engine::World& w, Object* parent, const char* name, Vec3 at, Vec3 size,
            const render::MaterialRef& m) {
    Object* o = part(w, parent, name, at);
    o->add<render::MeshRenderer>(mesh(Shape::Box, size), m);
    return o;
}

/// A cylinder whose axis runs along `axis` (0 x, 1 y, 2 z).
Object* cylinder(engine::World& w, Object* parent, const char* name, Vec3 at, float radius,
                 float length, int axis, const render::MaterialRef& m) {
    Object* o = part(w, parent, name, at);
    // The cylinder mesh stands along y, so a quarter turn about z lays it along x, one about x
    // lays it along z, and axis 1 needs none.
    if (axis == 0) o->set_local_euler_angles({0, 0, 90});
    if (axis == 2) o->set_local_euler_angles({90, 0, 0});
    // The third size is unused by cylinders and stays 0, so equal radius and length give the same
    // cache key.
    o->add<render::MeshRenderer>(mesh(Shape::Cylinder, {radius, length, 0}), m);
    return o;
}

/// A square bar of `thickness` from `a` to `b`.
Object* strut(engine::World& w, Object* parent, const char* name, Vec3 a, Vec3 b, float thickness,
              const render::MaterialRef& m) {
    const Vec3 d = b - a;
    const float length = glm::length(d);
    // The bar's mesh is centred on its object, hence the midpoint.
    Object* o = part(w, parent, name, (a + b) * 0.5f);
    const Vec3 axis = glm::cross(Vec3(0, 1, 0), d);
    // Turns the bar's y axis onto d. For the torso d is (0, 0.44, 0.22), length about 0.49, so it
    // tips about 27 degrees about +x, its top forwards. A vertical d has no cross product and
    // needs no turn, as a square bar looks the same upside down. The clamp keeps rounding from
    // giving acos a value beyond 1.
    if (glm::length(axis) > 1e-6f)
        o->set_local_rotation(engine::angle_axis(
            glm::degrees(std::acos(std::clamp(d.y / length, -1.0f, 1.0f))), axis));
    o->add<render::MeshRenderer>(mesh(Shape::Box, {thickness, length, thickness}), m);
    return o;
}

/// A wheel centred on its object, axle along x: tyre, rim, three spokes across, hub.
Object* wheel(engine::World& w, Object* parent, const char* name, Vec3 at, const Paints& p) {
    constexpr float r = kBikeWheelRadius;
    // This object keeps its axes unturned, only its pieces are rotated, so turning it about x
    // rolls the whole wheel.
    Object* o = part(w, parent, name, at);
    cylinder(w, o, "tyre", {0, 0, 0}, r, 0.12f, 0, p.black);
    // The tyre is a solid disc, so what lies on it must be wider to show: 0.12 for the tyre, then
    // 0.124, 0.128 for the spokes and 0.17 for the hub.
    cylinder(w, o, "rim", {0, 0, 0}, r * 0.72f, 0.124f, 0, p.chrome);
    for (int k = 0; k < 3; ++k) {
        // Each bar runs through the centre and reaches 0.71 r either way, just within the rim's
        // 0.72 r; three of them 60 degrees apart look like six spokes.
        Object* spoke = box(w, o, "spoke", {0, 0, 0}, {0.128f, r * 1.42f, 0.035f}, p.frame);
        spoke->set_local_euler_angles({60.0f * float(k), 0, 0});
    }
    cylinder(w, o, "hub", {0, 0, 0}, 0.06f, 0.17f, 0, p.engine_grey);
    return o;
}

void rider(engine::World& w, Object* bike, const Paints& p) {
    // Sits at the bike's origin, so all the rider's coordinates are the bike's own. The rider is
    // not under the fork, so turning the fork leaves the hands in place.
    Object* r = part(w, bike, "Rider", {0, 0, 0});
    box(w, r, "hips", {0, 0.98f, -0.3f}, {0.34f, 0.18f, 0.26f}, p.trousers);
    strut(w, r, "torso", {0, 0.98f, -0.32f}, {0, 1.42f, -0.1f}, 0.34f, p.jacket);
    box(w, r, "neck", {0, 1.5f, -0.06f}, {0.1f, 0.08f, 0.1f}, p.skin);
    box(w, r, "helmet", {0, 1.64f, -0.02f}, {0.27f, 0.28f, 0.3f}, p.helmet);
    box(w, r, "visor", {0, 1.64f, 0.13f}, {0.22f, 0.1f, 0.02f}, p.visor);
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        const Vec3 shoulder{side * 0.2f, 1.38f, -0.12f}, elbow{side * 0.27f, 1.2f, 0.12f};
        // Height 1.06 is the handlebar's, and 0.3 lies within its half width of 0.33. This z is
        // fixed while the bar's follows the wheelbase, so a change to one needs a look at the
        // other.
        const Vec3 grip{side * 0.3f, 1.06f, 0.5f};
        strut(w, r, left ? "upperArmL" : "upperArmR", shoulder, elbow, 0.09f, p.jacket);
        strut(w, r, left ? "forearmL" : "forearmR", elbow, grip, 0.08f, p.jacket);
        box(w, r, left ? "handL" : "handR", grip, {0.08f, 0.08f, 0.1f}, p.black);
        const Vec3 hip{side * 0.13f, 0.96f, -0.28f}, knee{side * 0.2f, 0.8f, 0.14f};
        const Vec3 foot{side * 0.19f, 0.36f, -0.06f};
        strut(w, r, left ? "thighL" : "thighR", hip, knee, 0.13f, p.trousers);
        strut(w, r, left ? "shinL" : "shinR", knee, foot, 0.11f, p.trousers);
        box(w, r, left ? "bootL" : "bootR", foot + Vec3(0, -0.02f, 0.05f), {0.1f, 0.1f, 0.22f},
            p.black);
    }
}

}  // namespace

MotorbikeModel build_motorbike(engine::World& w, Object* parent) {
    const Paints p;
    constexpr float r = kBikeWheelRadius;
    constexpr float front_z = kBikeWheelbase / 2, rear_z = -kBikeWheelbase / 2;
    MotorbikeModel m;
    Object* bike = m.root = part(w, parent, "Motorbike", {0, 0, 0});

    // Frame, engine, tank, seat, tail and exhaust.
    const Vec3 head{0, 0.98f, front_z - 0.2f}, pivot{0, 0.46f, -0.22f};
    strut(w, bike, "frameTop", head, {0, 0.86f, -0.32f}, 0.07f, p.frame);
    strut(w, bike, "frameDown", head + Vec3(0, -0.08f, 0), {0, 0.3f, 0.1f}, 0.07f, p.frame);
    strut(w, bike, "frameSeat", {0, 0.86f, -0.32f}, pivot, 0.06f, p.frame);
    box(w, bike, "engine", {0, 0.42f, 0.02f}, {0.3f, 0.3f, 0.38f}, p.engine_grey);
    box(w, bike, "tank", {0, 0.96f, 0.22f}, {0.32f, 0.22f, 0.5f}, p.paint);
    box(w, bike, "seat", {0, 0.9f, -0.3f}, {0.28f, 0.09f, 0.56f}, p.black);
    box(w, bike, "tail", {0, 0.88f, -0.62f}, {0.22f, 0.1f, 0.28f}, p.paint);
    // The wheel's top is at 2 r; half the fender's thickness off the 0.05 leaves a gap of 0.035.
    box(w, bike, "rearFender", {0, 2 * r + 0.05f, rear_z - 0.04f}, {0.16f, 0.03f, 0.46f}, p.paint);
    // Its rear face is at z -0.770 against the tail lamp's -0.767, so once switched on it covers
    // the dim lamp except for a narrow rim.
    m.brake_lamp = box(w, bike, "BrakeLamp", {0, 0.88f, -0.765f}, {0.14f, 0.06f, 0.01f}, p.brake);
    m.brake_lamp->set_active(false);
    box(w, bike, "TailLamp", {0, 0.88f, -0.762f}, {0.15f, 0.065f, 0.01f}, p.tail);
    for (float side : {-1.0f, 1.0f})
        strut(w, bike, side < 0 ? "swingArmL" : "swingArmR", pivot + Vec3(side * 0.1f, 0, 0),
              {side * 0.1f, r, rear_z}, 0.05f, p.frame);
    Object* pipe = cylinder(w, bike, "exhaust", {0.17f, 0.36f, -0.42f}, 0.05f, 0.62f, 2, p.chrome);
    // Replaces the quarter turn cylinder() set rather than adding to it: 90 degrees lays the pipe
    // flat, and 10 more lift its rear end by about 0.05.
    pipe->set_local_euler_angles({100, 0, 0});  // rising a little towards the back
    strut(w, bike, "header", {0.12f, 0.36f, 0.12f}, {0.17f, 0.34f, -0.13f}, 0.04f, p.chrome);
    m.rear_wheel = wheel(w, bike, "RearWheel", {0, r, rear_z}, p);

    // The fork turns about a vertical axis through the front wheel's contact.
    m.fork = part(w, bike, "Fork", {0, 0, front_z});
    m.front_wheel = wheel(w, m.fork, "FrontWheel", {0, r, 0}, p);
    // Positions here are relative to the fork, so the legs' tops at z -0.2 meet the frame's head
    // at front_z - 0.2.
    for (float side : {-1.0f, 1.0f})
        strut(w, m.fork, side < 0 ? "forkL" : "forkR", {side * 0.09f, r, 0},
              {side * 0.08f, 0.98f, -0.2f}, 0.045f, p.chrome);
    box(w, m.fork, "frontFender", {0, 2 * r + 0.05f, 0.02f}, {0.14f, 0.03f, 0.4f}, p.paint);
    box(w, m.fork, "handlebar", {0, 1.06f, -0.2f}, {0.66f, 0.035f, 0.035f}, p.black);
    box(w, m.fork, "headlampShell", {0, 0.86f, -0.06f}, {0.2f, 0.18f, 0.14f}, p.frame);
    // The shell's front face is at z 0.01 and the lamp's at 0.022, so the lamp stands out of it.
    m.head_lamp = cylinder(w, m.fork, "HeadLamp", {0, 0.86f, 0.012f}, 0.075f, 0.02f, 2, p.lamp);

    rider(w, bike, p);
    return m;
}

Object* build_motorbike_model(engine::World& w, Object* parent) {
    return build_motorbike(w, parent).root;
}

}  // namespace content
