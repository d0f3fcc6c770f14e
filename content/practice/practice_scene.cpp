#include "content/practice/practice_scene.h"

#include <fmt/format.h>

#include "content/art/cockpit_art.h"
#include "content/car/car_bodies.h"
#include "content/car/car_rig.h"
#include "content/car/car_tuning.h"
#include "content/kit/scenery.h"
#include "content/kit/ui_parts.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/build.h"
#include "engine/ui/pointer.h"
#include "game/cockpit/chase_camera.h"
#include "game/vehicle/car_measures.h"
#include "game/vehicle/fall_guard.h"
#include "game/vehicle/other_controllers.h"

namespace content {

namespace {

constexpr float kHalfSide = 150;  ///< metres from the centre to the walls of the square

using engine::Object;
using engine::Vec3;
namespace render = engine::render;
namespace ui = engine::ui;

/// Car model `model` at `at` on a body with four wheel elements under the meshes of the
/// model's wheels; the controller `T` gets them.
template <class T>
T& practice_car(engine::World& w, const char* name, int model, Vec3 at) {
    Object* car = w.create(name);
    car->set_position(at);
    Object* look = build_vehicle_model(w, model, car, true);
    auto* body = car->add<engine::RigidBody>();
    body->mass = game::car_measures(model).body_mass_kg;  // what the car's springs carry
    body->angular_drag = 0.3f;
    auto* box = car->add<engine::BoxCollider>();
    box->center = {0, 0.75f, 0};
    box->size = {1.7f, 0.8f, 4.0f};
    auto& c = *car->add<T>();
    c.rb = body;
    const WheelFamily& f = wheel_family(game::car_info(model).wheels);
    engine::Ref<engine::WheelCollider>* wheels[] = {&c.wheelFL, &c.wheelFR, &c.wheelRL, &c.wheelRR};
    game::ObjRef* meshes[] = {&c.wheelFLTrans, &c.wheelFRTrans, &c.wheelRLTrans, &c.wheelRRTrans};
    Object* models = look->find_child("Wheels");
    // Front left, front right, rear left, rear right; copied, as each leaves for the car.
    const std::vector<Object*> wheel_models = models ? models->children() : std::vector<Object*>{};
    for (int i = 0; i < 4; ++i) {
        Object* mesh = i < static_cast<int>(wheel_models.size()) ? wheel_models[i] : nullptr;
        const Vec3 mount =
            mesh ? mesh->local_position() + Vec3(0, f.suspension_distance * 0.6f, 0) : Vec3(0);
        engine::WheelCollider* wc = add_wheel(w, car, f, fmt::format("Wheel{}", i), mount);
        *wheels[i] = wc;
        if (mesh) mesh->set_parent(car);  // placed by the controller
        *meshes[i] = mesh;
    }
    return c;
}

/// Puts `car` back at its start, at rest, once it has fallen or left the walled square (a car
/// driven hard into a wall can leap it).
void guard(engine::World& w, Object& car, engine::RigidBody* body) {
    Object* start = w.create(fmt::format("{}Start", car.name()));
    start->set_position(car.position());
    auto* g = car.add<game::FallGuard>();
    g->body = body;
    constexpr float kLost = kHalfSide + 20;  // metres from the centre
    g->bounds_min = {-kLost, g->bounds_min.y, -kLost};
    g->bounds_max = {kLost, g->bounds_max.y, kLost};
    g->road_points.push_back(start);
}

/// A camera following `car` from behind, into `viewport` of the window.
void follow(engine::World& w, const char* name, Object& car, engine::Vec4 viewport, float depth) {
    Object* o = w.create(name);
    auto* cam = o->add<render::Camera>();
    cam->viewport = viewport;
    cam->depth = depth;
    auto* chase = o->add<game::CarCameraScript>();
    chase->car = &car;
    chase->CarRigid = car.get<engine::RigidBody>();
    chase->CarCame = cam;
}

}  // namespace

void build_practice_scene(engine::World& w) {
    kit::sun(w, {45, 40, 0});
    kit::ground(w, "Tarmac", {0, 0, 0}, {2 * kHalfSide, 2 * kHalfSide},
                render::make_material({0.3f, 0.31f, 0.32f, 1}));
    const kit::WallLook wall{1.2f, 0.6f, render::make_material({0.7f, 0.7f, 0.68f, 1}), nullptr};
    constexpr float h = kHalfSide;
    const kit::EdgeCorner edge[] = {
        {{-h, -h}, &wall}, {{h, -h}, &wall}, {{h, h}, &wall}, {{-h, h}, &wall}};
    kit::edge_walls(w, w.create("Scenery"), "Walls", 0, edge);

    auto& keys = practice_car<game::CarControleScript>(w, "KeyboardCar", 0, {-3, 0.3f, 0});
    auto& touch = practice_car<game::CarControleScriptAndroid2>(w, "TouchCar", 4, {3, 0.3f, 0});
    keys.maxTorque = 500;  // newton metres: the controllers' own defaults barely move a car
    touch.maxTorque = 400;
    touch.direksiyonTexture = art::steering_wheel()->texture;
    touch.idleLightMaterial =
        render::make_material({0.4f, 0.05f, 0.05f, 1}, nullptr, "Unlit", "tail");
    touch.brakeLightMaterial = render::make_material({1, 0.1f, 0.1f, 1}, nullptr, "Unlit", "brake");
    guard(w, keys.object(), keys.rb.get());
    guard(w, touch.object(), touch.rb.get());
    follow(w, "MainCamera", keys.object(), {0, 0, 1, 1}, 0);
    follow(w, "TouchCarCamera", touch.object(), {0.62f, 0.58f, 0.36f, 0.36f}, 1);

    // The touch car's pedals at the bottom right.
    Object& canvas = ui::add_canvas(w, "PracticeCanvas", 1);
    struct Pedal {
        const char* name;
        const char* caption;
        float x;  // canvas units from the right edge
        const char* down;
        const char* up;
    };
    const Pedal pedals[] = {{"TouchAccel", "油门", -24, "accelenter", "accelexit"},
                            {"TouchBrake", "刹车", -160, "brakeenter", "brakeexit"}};
    for (const Pedal& p : pedals) {
        Object& o = kit::placed(canvas, p.name, {1, 0}, {p.x, 24}, {120, 160});
        kit::image(o, art::brake_pedal());
        kit::caption(o, p.caption, 22);
        auto* t = o.add<ui::EventTrigger>();
        t->on(ui::PointerEventKind::Down).bind(touch, p.down);
        t->on(ui::PointerEventKind::Up).bind(touch, p.up);
    }
}

}  // namespace content
