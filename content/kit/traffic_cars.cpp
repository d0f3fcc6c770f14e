/*
 * Builds a car from one row of dimensions: painted boxes, lamps, a collider shell and wheels,
 * placed by heights from the road and shifted to the raised origin. A parked car ends there. A
 * driven one goes on to get an `AICAR`, a rigid body and four wheel colliders, and the driver is
 * handed the lamps and wheels made in the first part, so both parts must keep the same wheel
 * order.
 */
#include "content/kit/traffic_cars.h"

#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"

namespace content::kit {

using engine::Object;
using engine::Vec3;
namespace render = engine::render;

namespace {

// Values are positional, in the order of the fields of `TrafficCarKind`. The first row is also
// what `traffic_kind` returns for a kind without a row. The truck has 0 for top speed and torque,
// so a driven truck starts with both at 0 until its caller sets them.
constexpr TrafficCarKind kKinds[] = {
    {TrafficKind::Sedan,
     {1.78f, 0.7f, 4.5f},
     0.55f,
     0.5f,
     2.7f,
     1.55f,
     0.31f,
     1200,
     50,
     90,
     {0.2f, 0.3f, 0.6f, 1}},
    {TrafficKind::Taxi,
     {1.78f, 0.7f, 4.6f},
     0.55f,
     0.5f,
     2.7f,
     1.55f,
     0.31f,
     1250,
     50,
     90,
     {0.95f, 0.75f, 0.1f, 1}},
    {TrafficKind::Bus,
     {2.5f, 2.2f, 11},
     0.4f,
     0.95f,
     6.2f,
     2.1f,
     0.5f,
     9000,
     40,
     450,
     {0.15f, 0.55f, 0.3f, 1}},
    {TrafficKind::Van,
     {1.95f, 1.4f, 5.2f},
     0.4f,
     0.3f,
     3.2f,
     1.7f,
     0.34f,
     2000,
     45,
     110,
     {0.9f, 0.9f, 0.92f, 1}},
    {TrafficKind::Truck,
     {2.45f, 2.6f, 8.5f},
     0.6f,
     0.22f,
     5,
     2,
     0.5f,
     8000,
     0,
     0,
     {0.7f, 0.3f, 0.15f, 1}},
};

render::MeshRenderer* box(engine::World& w, Object* parent, const char* name, Vec3 at, Vec3 size,
                          const render::MaterialRef& m) {
    Object* o = w.create(name, parent);
    o->set_local_position(at);
    return o->add<render::MeshRenderer>(render::box_mesh(size), m);
}

}  // namespace

const TrafficCarKind& traffic_kind(TrafficKind k) {
    for (const TrafficCarKind& r : kKinds)
        if (r.kind == k) return r;
    return kKinds[0];
}

TrafficCar build_traffic_car(engine::World& w, Object* parent, const char* name, TrafficKind k,
                             Vec3 position, float yaw, TrafficMotion motion, engine::Color paint) {
    const TrafficCarKind& t = traffic_kind(k);
    Object* car = w.create(name, parent);
    car->set_tag("AI");
    // This lift and the subtraction in `at` cancel out, so a part given at height 0 lies at the
    // height of `position`.
    car->set_position(position + Vec3{0, kTrafficOrigin, 0});
    car->set_euler_angles({0, yaw, 0});
    // Heights below are from the road; the origin stands kTrafficOrigin above it.
    auto at = [](float x, float y, float z) { return Vec3{x, y - kTrafficOrigin, z}; };
    // The body's underside is at 0.8 of the wheel radius: for the sedan 0.31 * 0.8 = 0.248 m, so
    // its lower body spans 0.248 to 0.948 m above the road.
    const float sill = t.wheel_radius * 0.8f, half_l = t.body.z / 2, half_w = t.body.x / 2;
    auto body_paint =
        render::make_material(paint.a > 0 ? paint : t.paint, nullptr, "Standard", "traffic_paint");
    auto glass = render::make_material({0.12f, 0.16f, 0.2f, 1}, nullptr, "Standard", "glass");
    auto black = render::make_material({0.06f, 0.06f, 0.07f, 1}, nullptr, "Standard", "trim");
    auto amber = render::make_material({1, 0.62f, 0.05f, 1}, nullptr, "Unlit", "indicator");
    box(w, car, "body", at(0, sill + t.body.y / 2, 0), t.body, body_paint);
    const float cabin_l = t.body.z * t.cabin_length;
    // A truck's cabin is flush with the front: 8.5 * 0.22 = 1.87 m long, centred at 4.25 - 0.935 =
    // 3.315 m. Other cabins sit 5% of the length behind the middle.
    const float cabin_z = k == TrafficKind::Truck ? half_l - cabin_l / 2 : -t.body.z * 0.05f;
    box(w, car, "cabin", at(0, sill + t.body.y + t.cabin_height / 2, cabin_z),
        {t.body.x - 0.1f, t.cabin_height, cabin_l}, glass);
    if (k == TrafficKind::Taxi)
        box(w, car, "sign", at(0, sill + t.body.y + t.cabin_height + 0.1f, cabin_z),
            {0.5f, 0.18f, 0.25f}, amber);

    // Brake lamps and the four indicator lenses (dark until they blink).
    TrafficCar out{car};
    auto idle = render::make_material({0.35f, 0.02f, 0.02f, 1}, nullptr, "Unlit", "brake_idle");
    auto* brake_lamps = box(w, car, "brakeLamps", at(0, sill + 0.45f, -half_l - 0.01f),
                            {t.body.x - 0.3f, 0.14f, 0.02f}, idle);
    // `side` is -1 for left and `end` is 1 for front. The 0.02 m past the end keeps the lens, 0.03
    // m deep, wholly outside the body.
    auto lens = [&](const char* n, float side, float end) {
        auto* r = box(w, car, n, at(side * (half_w - 0.08f), sill + 0.45f, end * (half_l + 0.02f)),
                      {0.16f, 0.12f, 0.03f}, amber);
        r->set_enabled(false);
        return r;
    };
    out.lens_fl = lens("LensFL", -1, 1);
    out.lens_fr = lens("LensFR", 1, 1);
    out.lens_rl = lens("LensRL", -1, -1);
    out.lens_rr = lens("LensRR", 1, -1);

    // The shell reaches from the sill to the top of the lower body; a parked car is scenery.
    auto* shell = car->add<engine::BoxCollider>();
    const float top = sill + t.body.y;
    shell->center = at(0, (top + sill) / 2, 0);
    shell->size = {t.body.x, top - sill, t.body.z};
    auto tyre = render::cylinder_mesh(t.wheel_radius, 0.24f, 16);
    Object* meshes[4];
    const char* mesh_names[4] = {"wheelFLTrans", "wheelFRTrans", "wheelRLTrans", "wheelRRTrans"};
    // Index order is front left, front right, rear left, rear right: even is left, below 2 is
    // front. The mounts further down use it too.
    auto wheel_x = [&](int i) { return (i % 2 == 0 ? -1.0f : 1.0f) * t.track / 2; };
    auto wheel_z = [&](int i) { return (i < 2 ? 1.0f : -1.0f) * t.wheelbase / 2; };
    for (int i = 0; i < 4; ++i) {
        Object* m = w.create(mesh_names[i], car);
        m->set_local_position(at(wheel_x(i), t.wheel_radius, wheel_z(i)));
        Object* tyre_obj = w.create("tyre", m);
        // The cylinder is turned on a child so that its axis lies across the car, while the wheel
        // object handed to the driver keeps the car's axes.
        tyre_obj->set_local_euler_angles({0, 0, 90});
        tyre_obj->add<render::MeshRenderer>(tyre, black);
        meshes[i] = m;
    }
    if (motion == TrafficMotion::Parked) return out;

    // Driven: one body on four suspended wheels, under its driver.
    auto* driver = car->add<game::AICAR>();
    out.driver = driver;
    driver->idleBrakeLight = idle;
    driver->activeBrakeLight =
        render::make_material({1, 0.05f, 0.05f, 1}, nullptr, "Unlit", "brake_on");
    driver->brakingMesh = brake_lamps;
    driver->LensFL = out.lens_fl;
    driver->LensFR = out.lens_fr;
    driver->LensRL = out.lens_rl;
    driver->LensRR = out.lens_rr;
    auto* rb = car->add<engine::RigidBody>();
    rb->mass = t.mass;
    rb->angular_drag = 0.3f;
    rb->drag = 0.05f;
    driver->RGBDY = rb;
    driver->centerOfMass = at(0, sill, 0);
    const float susp = 0.2f;
    // With the tyre on the road its centre is 0.12 m below the mount, which leaves 0.08 m of the
    // 0.2 m travel for the wheel to drop further.
    const float mount_y = t.wheel_radius + susp * 0.6f;
    const char* wheel_names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    engine::WheelCollider* wheels[4];
    for (int i = 0; i < 4; ++i) {
        Object* mount = w.create(wheel_names[i], car);
        mount->set_local_position(at(wheel_x(i), mount_y, wheel_z(i)));
        auto* wc = mount->add<engine::WheelCollider>();
        wc->radius = t.wheel_radius;
        wc->suspension_distance = susp;
        // Stiff enough to carry a quarter of the car a little above mid-travel.
        wc->spring = t.mass / 4 * 9.81f / (susp * 0.5f) * 1.6f;
        // For the sedan the spring comes to 2943 N / 0.1 m * 1.6 = 47088 N/m, which a quarter of
        // the car compresses by 0.0625 m. The damper follows the spring, so both scale with mass.
        wc->damper = wc->spring * 0.12f;
        wc->mass = 20;
        wheels[i] = wc;
    }
    driver->WheelFL = wheels[0];
    driver->WheelFR = wheels[1];
    driver->WheelRL = wheels[2];
    driver->WheelRR = wheels[3];
    driver->wheelFLTrans = meshes[0];
    driver->wheelFRTrans = meshes[1];
    driver->wheelRLTrans = meshes[2];
    driver->wheelRRTrans = meshes[3];
    driver->topSpeed = t.top_speed;
    driver->maxTorque = t.drive_nm;
    return out;
}

}  // namespace content::kit
