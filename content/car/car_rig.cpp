#include "content/car/car_rig.h"

#include "engine/anim/animator.h"
#include "engine/audio/clip_library.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicle/rolling_resistance.h"

namespace content {

using engine::Object;
using engine::Vec3;
namespace render = engine::render;

namespace {

Object* part(engine::World& w, Object* parent, const char* name, Vec3 at) {
    Object* o = w.create(name, parent);
    o->set_local_position(at);
    return o;
}

render::MeshRenderer* box(engine::World& w, Object* parent, const char* name, Vec3 at, Vec3 size,
                          const render::MaterialRef& m) {
    Object* o = part(w, parent, name, at);
    return o->add<render::MeshRenderer>(render::box_mesh(size), m);
}

/// A belt that slides from the shoulder (`from`) to across the chest (`to`) in 0.6 s.
engine::Animator* belt(engine::World& w, Object* parent, const char* name, Vec3 from, Vec3 to,
                       const render::MaterialRef& m) {
    Object* o = part(w, parent, name, from);
    box(w, o, "strap", {0, 0, 0}, {0.06f, 0.55f, 0.02f}, m)
        ->object()
        .set_local_euler_angles({0, 0, 35});
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->tracks.push_back({"",
                            engine::AnimProperty::LocalPosition,
                            {{0, engine::Vec4(from, 0)}, {0.6f, engine::Vec4(to, 0)}}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"fasten", clip, 1});
    auto* a = o->add<engine::Animator>();
    a->controller = controller;
    return a;
}

engine::WheelCollider* wheel(engine::World& w, Object* car, const CarTuning& t, const char* name,
                             Vec3 mount) {
    Object* o = part(w, car, name, mount);
    auto* wc = o->add<engine::WheelCollider>();
    wc->radius = t.wheel_radius;
    wc->suspension_distance = t.suspension_distance;
    wc->spring = t.spring;
    wc->damper = t.damper;
    wc->mass = 20;
    return wc;
}

Object* wheel_mesh(engine::World& w, Object* car, const char* name, Vec3 at, float radius,
                   const render::MaterialRef& tyre, const render::MaterialRef& rim) {
    Object* o = part(w, car, name, at);
    // The tyre's axis runs along the car's x axis; the parent is spun and steered.
    Object* tyre_obj = part(w, o, "tyre", {0, 0, 0});
    tyre_obj->set_local_euler_angles({0, 0, 90});
    tyre_obj->add<render::MeshRenderer>(render::cylinder_mesh(radius, 0.22f, 20), tyre);
    Object* hub = part(w, tyre_obj, "hub", {0, 0, 0});
    hub->add<render::MeshRenderer>(render::cylinder_mesh(radius * 0.6f, 0.23f, 12), rim);
    Object* spoke = part(w, tyre_obj, "spoke", {0, 0, 0});
    spoke->add<render::MeshRenderer>(render::box_mesh({radius * 1.1f, 0.235f, 0.06f}), tyre);
    return o;
}

render::TextureRef rear_look(const char* name, engine::Color lamp, engine::Color centre) {
    auto t = render::solid_texture(name, 16, 4, lamp);
    for (int x = 6; x < 10; ++x)
        for (int y = 0; y < 4; ++y) t->set_pixel(x, y, centre);
    return t;
}

}  // namespace

CarRig build_car(engine::World& w, const CarTuning& t, Vec3 position, float yaw, const char* tag) {
    CarRig rig;
    Object* car = w.create("Car");
    car->set_tag(tag);
    car->set_position(position);
    car->set_euler_angles({0, yaw, 0});
    rig.car = car;

    auto paint = render::make_material(t.paint, nullptr, "Standard", "paint");
    auto glass = render::make_material({0.12f, 0.16f, 0.2f, 1}, nullptr, "Standard", "glass");
    auto black = render::make_material({0.06f, 0.06f, 0.07f, 1}, nullptr, "Standard", "trim");
    auto chrome = render::make_material({0.75f, 0.76f, 0.78f, 1}, nullptr, "Standard", "rim");
    auto amber = render::make_material({1, 0.62f, 0.05f, 1}, nullptr, "Unlit", "indicator");
    auto lamp = render::make_material({1, 1, 0.92f, 1}, nullptr, "Unlit", "headlamp");
    auto belt_mat = render::make_material({0.1f, 0.1f, 0.12f, 1}, nullptr, "Standard", "belt");

    const float half_w = t.body.x / 2, half_l = t.body.z / 2;
    const float sill = t.wheel_radius * 0.9f;  // underside of the body above the road
    // Body shell: lower body, cabin, bumpers.
    box(w, car, "body", {0, sill + 0.35f, 0}, {t.body.x, 0.7f, t.body.z}, paint);
    box(w, car, "cabin", {0, sill + 0.95f, -0.15f}, {t.body.x - 0.12f, 0.55f, t.body.z * 0.5f},
        glass);
    box(w, car, "roof", {0, sill + 1.24f, -0.15f}, {t.body.x - 0.14f, 0.05f, t.body.z * 0.46f},
        paint);
    box(w, car, "bumperF", {0, sill + 0.12f, half_l + 0.04f}, {t.body.x, 0.2f, 0.12f}, black);
    box(w, car, "bumperR", {0, sill + 0.12f, -half_l - 0.04f}, {t.body.x, 0.2f, 0.12f}, black);
    for (float side : {-1.0f, 1.0f}) {
        box(w, car, side < 0 ? "headlampL" : "headlampR",
            {side * (half_w - 0.25f), sill + 0.5f, half_l + 0.005f}, {0.38f, 0.14f, 0.02f}, lamp);
    }

    // The controller, what shows of the car and the player's hands on it.
    auto& c = *car->add<game::CarControleScriptAndroid>();
    rig.controller = &c;
    auto& looks = *car->add<game::CarLooks>();
    c.looks = &looks;
    c.input = car->add<game::CarInput>();

    // The rear-light panel's material is swapped between idle, brake and reverse looks.
    looks.AccentidleLig =
        rear_look("AccentidleLig", {0.35f, 0.02f, 0.02f, 1}, {0.3f, 0.02f, 0.02f, 1});
    looks.AccentbrakeLig = rear_look("AccentbrakeLig", {1, 0.05f, 0.05f, 1}, {1, 0.05f, 0.05f, 1});
    looks.AccentreverseLig = rear_look("AccentreverseLig", {0.35f, 0.02f, 0.02f, 1}, {1, 1, 1, 1});
    looks.CarMaterial_0 =
        render::make_material({1, 1, 1, 1}, looks.AccentidleLig, "Unlit", "CarMaterial_0");
    box(w, car, "rearlights", {0, sill + 0.5f, -half_l - 0.005f}, {t.body.x - 0.1f, 0.14f, 0.02f},
        looks.CarMaterial_0);

    // Indicator lenses, dark until a signal blinks.
    auto lens = [&](const char* name, float side, float end) {
        auto* r = box(w, car, name, {side * (half_w - 0.05f), sill + 0.5f, end * (half_l + 0.01f)},
                      {0.12f, 0.1f, 0.03f}, amber);
        r->set_enabled(false);
        return r;
    };
    rig.lens_fl = lens("LensFL", -1, 1);
    rig.lens_rl = lens("LensRL", -1, -1);
    rig.lens_fr = lens("LensFR", 1, 1);
    rig.lens_rr = lens("LensRR", 1, -1);

    // Head lights: an aiming object (turned about its x axis by the switches) holds a spot.
    auto headlight = [&](const char* aim_name, const char* light_name, float side) {
        Object* aim =
            part(w, car, aim_name, {side * (half_w - 0.25f), sill + 0.5f, half_l + 0.05f});
        Object* lo = part(w, aim, light_name, {0, 0, 0});
        lo->set_local_euler_angles({-57, 0, 0});  // 65 on the aim points 8° down, 50 about level
        auto* l = lo->add<render::Light>();
        l->type = render::LightType::Spot;
        l->color = {1, 0.97f, 0.88f, 1};
        l->intensity = 2.5f;
        l->range = 15;
        l->spot_angle = 50;
        l->set_enabled(false);
        return std::pair{aim, l};
    };
    std::tie(rig.headlight_aim_l, rig.headlight_l) = headlight("headlightLT", "headlightL", -1);
    std::tie(rig.headlight_aim_r, rig.headlight_r) = headlight("headlightRT", "headlightR", 1);

    // Wipers pivot at the base of the windscreen; shown only while they run.
    const float screen_z = -0.15f + t.body.z * 0.25f;
    auto wiper = [&](const char* name, float x) {
        Object* pivot = part(w, car, name, {x, sill + 0.72f, screen_z + 0.02f});
        pivot->set_local_euler_angles({-30, 0, 0});
        box(w, pivot, "blade", {-0.28f, 0, 0}, {0.56f, 0.02f, 0.02f}, black);
        pivot->set_active(false);
        return pivot;
    };
    rig.wiper1 = wiper("wiper1", 0.1f);
    rig.wiper2 = wiper("wiper2", 0.75f);

    // Seat belts over the driver's shoulder; the second pair plays the unfastening.
    const Vec3 shoulder{-0.1f, sill + 1.05f, -0.35f}, chest{-0.37f, sill + 0.85f, -0.25f};
    rig.belt_l_ani = belt(w, car, "safebeltL", shoulder, chest, belt_mat);
    rig.belt_r_ani = belt(w, car, "safebeltR", shoulder + Vec3(0.05f, 0, 0),
                          chest + Vec3(0.05f, -0.1f, 0), belt_mat);
    rig.belt_l2_ani = belt(w, car, "safebeltL2", chest, shoulder, belt_mat);
    rig.belt_r2_ani = belt(w, car, "safebeltR2", chest + Vec3(0.05f, -0.1f, 0),
                           shoulder + Vec3(0.05f, 0, 0), belt_mat);
    rig.belt_l = &rig.belt_l_ani->object();
    rig.belt_r = &rig.belt_r_ani->object();
    rig.belt_l2 = &rig.belt_l2_ani->object();
    rig.belt_r2 = &rig.belt_r2_ani->object();
    for (Object* b : {rig.belt_l, rig.belt_r, rig.belt_l2, rig.belt_r2}) b->set_active(false);

    // Dashboard seen from the driver's seat.
    rig.inside_view = part(w, car, "InsideView", {0, 0, 0});
    box(w, rig.inside_view, "dashboard", {0, sill + 0.78f, screen_z - 0.25f},
        {t.body.x - 0.2f, 0.18f, 0.45f}, black);
    box(w, rig.inside_view, "hood_edge", {0, sill + 0.71f, screen_z + 0.35f},
        {t.body.x - 0.15f, 0.02f, 0.6f}, paint);
    auto lining = render::make_material({0.22f, 0.22f, 0.24f, 1}, nullptr, "Standard", "lining");
    box(w, rig.inside_view, "floor", {0, sill + 0.72f, -0.15f},
        {t.body.x - 0.1f, 0.02f, t.body.z * 0.5f}, lining);
    box(w, rig.inside_view, "headliner", {0, sill + 1.2f, -0.15f},
        {t.body.x - 0.16f, 0.02f, t.body.z * 0.44f}, lining);
    for (float side : {-1.0f, 1.0f}) {
        Object* pillar = part(w, rig.inside_view, side < 0 ? "pillarL" : "pillarR",
                              {side * (half_w - 0.1f), sill + 0.98f, screen_z - 0.05f});
        pillar->set_local_euler_angles({-35, 0, 0});
        pillar->add<render::MeshRenderer>(render::box_mesh({0.07f, 0.6f, 0.07f}), black);
    }

    // Physics: one body, its box, four suspended wheels.
    auto* body = car->add<engine::RigidBody>();
    body->mass = t.mass;
    body->drag = 0;
    body->angular_drag = 0.3f;
    auto* shell = car->add<engine::BoxCollider>();
    shell->center = {0, sill + 0.45f, 0};
    shell->size = {t.body.x, 0.9f, t.body.z};
    c.rb = body;
    const float mount_y = t.wheel_radius + t.suspension_distance * 0.6f;
    const float half_track = t.track / 2, half_base = t.wheelbase / 2;
    c.wheelFL = wheel(w, car, t, "WheelFL", {-half_track, mount_y, half_base});
    c.wheelFR = wheel(w, car, t, "WheelFR", {half_track, mount_y, half_base});
    c.wheelRL = wheel(w, car, t, "WheelRL", {-half_track, mount_y, -half_base});
    c.wheelRR = wheel(w, car, t, "WheelRR", {half_track, mount_y, -half_base});
    auto* resistance = car->add<game::RollingResistance>();
    resistance->body = body;
    resistance->wheels = {c.wheelFL, c.wheelFR, c.wheelRL, c.wheelRR};
    resistance->rolling = t.rolling;
    resistance->linear = t.losses;
    resistance->air = t.air;
    auto mesh = [&](const char* name, float x, float z) {
        return wheel_mesh(w, car, name, {x, t.wheel_radius, z}, t.wheel_radius, black, chrome);
    };
    looks.wheelFLTrans = mesh("wheelFLTrans", -half_track, half_base);
    looks.wheelFRTrans = mesh("wheelFRTrans", half_track, half_base);
    looks.wheelRLTrans = mesh("wheelRLTrans", -half_track, -half_base);
    looks.wheelRRTrans = mesh("wheelRRTrans", half_track, -half_base);
    // The saloon's own family turns the same meshes that the standard set places.
    looks.AccentwheelFLTrans = looks.wheelFLTrans;
    looks.AccentwheelFRTrans = looks.wheelFRTrans;
    looks.AccentwheelRLTrans = looks.wheelRLTrans;
    looks.AccentwheelRRTrans = looks.wheelRRTrans;

    // Engine loop (muted until the key is turned) and the crash sound.
    auto& clips = engine::clips(w);
    auto* engine_loop = car->add<engine::AudioSource>();
    engine_loop->clip = clips.get("engine_loop");
    engine_loop->loop = true;
    engine_loop->mute = true;
    engine_loop->play_on_awake = true;
    c.AudioAcces = engine_loop;
    c.EngAudioAcces = engine_loop;
    auto* crash = part(w, car, "CarCrash", {0, 0, 0})->add<engine::AudioSource>();
    crash->clip = clips.get("crash");
    c.CarCrash = crash;
    c.gearRatio = {12, 25, 40, 60, 85, 120, 160, 220};

    // Cameras: the driver's eyes, a chase view and a view from above.
    auto camera = [&](const char* name, Vec3 at, Vec3 euler, float fov) {
        Object* o = part(w, car, name, at);
        o->set_local_euler_angles(euler);
        auto* cam = o->add<render::Camera>();
        cam->field_of_view = fov;
        cam->near = 0.05f;
        return cam;
    };
    rig.inside_camera = camera("DownCamera", {-0.37f, sill + 1.02f, -0.35f}, {6, 0, 0}, 62);
    rig.outside_camera = camera("UpCamera", {0, 3.0f, -7.5f}, {14, 0, 0}, 55);
    rig.top_camera = camera("TopCamera", {0, 28, 0}, {90, 0, 0}, 50);
    rig.outside_camera->set_enabled(false);
    rig.top_camera->set_enabled(false);
    return rig;
}

}  // namespace content
