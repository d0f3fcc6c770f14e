/*
 * Assembles a rideable motorbike at a car's place and gives the cockpit the objects of both
 * vehicles. One controller ties the bike together: it is handed the body, the wheel colliders, the
 * moving model parts, the brake lamp, the engine sound and the speed label, while the touch
 * buttons call it by method name. It must therefore exist before the canvas is filled. The bike is
 * built whichever car is chosen; the car number decides only which object is returned as the one
 * to drive.
 */
#include "content/bike/motorbike_rig.h"

#include "content/art/cockpit_art.h"
#include "content/bike/motorbike_model.h"
#include "content/kit/ui_parts.h"
#include "engine/audio/clip_library.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/build.h"
#include "engine/ui/pointer.h"
#include "game/bike/motorbike_camera.h"
#include "game/bike/motorbike_controller.h"
#include "game/vehicle/car_number.h"
#include "game/vehicle/fall_guard.h"

namespace content {

using engine::Object;
using engine::Vec3;
namespace render = engine::render;
namespace ui = engine::ui;

namespace {

// Must stay equal to game::kCarCount - 1, the number build_vehicle_model hands to the motorbike
// model.
constexpr int kMotorbike = 12;    // the car number
constexpr float kTravel = 0.15f;  // metres of suspension

// The mount stands 0.6 of the travel above the wheel's radius: 0.32 + 0.15 * 0.6 = 0.41 m over the
// bike's origin. A wheel 0.09 m below its mount then touches y = 0, where the model's wheels
// stand.
engine::WheelCollider* bike_wheel(engine::World& w, Object* bike, const char* name, float z) {
    Object* o = w.create(name, bike);
    o->set_local_position({0, kBikeWheelRadius + kTravel * 0.6f, z});
    auto* wc = o->add<engine::WheelCollider>();
    wc->radius = kBikeWheelRadius;
    wc->suspension_distance = kTravel;
    wc->spring = 14000;  // about 1.7 Hz with half of the bike and rider on each wheel
    wc->damper = 1500;
    wc->mass = 12;
    wc->sideways_friction.stiffness = 1.2f;
    return wc;
}

/// The touch buttons: lean left and right bottom left, brake and throttle bottom right, and
/// the speed read-out at the bottom centre.
void bike_canvas(Object& canvas, game::MotorbikeController& bike) {
    // Press and release carry the same control as an int, so the controller can tell which button
    // was let go. The method names are strings: renaming "hold" or "let_go" in the controller
    // means changing them here too. A null caption leaves just the picture.
    auto button = [&](const char* name, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                      const ui::SpriteRef& face, const char* caption, game::BikeControl c) {
        Object& o = kit::placed(canvas, name, anchor, pos, size);
        kit::image(o, face);
        if (caption) kit::caption(o, caption, 24);
        auto* t = o.add<ui::EventTrigger>();
        t->on(ui::PointerEventKind::Down).bind(bike, "hold", engine::Value(int(c)));
        t->on(ui::PointerEventKind::Up).bind(bike, "let_go", engine::Value(int(c)));
    };
    using C = game::BikeControl;
    button("BikeLeft", {0, 0}, {40, 40}, {160, 150}, art::signal_arrow(true, true), nullptr,
           C::Left);
    button("BikeRight", {0, 0}, {230, 40}, {160, 150}, art::signal_arrow(false, true), nullptr,
           C::Right);
    button("BikeBrake", {1, 0}, {-170, 32}, {170, 140}, art::brake_pedal(), "刹车", C::Brake);
    button("BikeGas", {1, 0}, {-32, 32}, {110, 210}, art::accelerator_pedal(), "油门", C::Throttle);
    Object& speed = kit::placed(canvas, "BikeSpeed", {0.5f, 0}, {0, 16}, {220, 84});
    // A backdrop only, so it takes no pointer hits.
    kit::image(speed, art::panel({0.05f, 0.07f, 0.1f, 0.72f})).raycast_target = false;
    bike.speed_text = &kit::label(speed, "BikeSpeedText", "0 km/h", 40);
}

}  // namespace

MotorbikeRig build_motorbike_rig(engine::World& w, Vec3 position, float yaw,
                                 const std::string& tag) {
    Object* pack = w.create("BikePack");
    Object* bike = w.create("Motorbike1", pack);
    bike->set_tag(tag);
    bike->set_position(position);
    bike->set_euler_angles({0, yaw, 0});

    // Physics: a body over two suspended wheels in a line.
    auto* body = bike->add<engine::RigidBody>();
    body->mass = 230;  // the bike and its rider
    body->angular_drag = 0.5f;
    body->centre_of_mass_offset = {0, -0.25f, 0};  // low, at the engine
    // Spans 0.45 to 1.15 m in height, which keeps it off a level road and leaves the weight to the
    // wheels.
    auto* shell = bike->add<engine::BoxCollider>();
    shell->center = {0, 0.8f, 0};
    shell->size = {0.5f, 0.7f, 1.9f};

    auto& c = *bike->add<game::MotorbikeController>();
    c.body = body;
    c.front_wheel = bike_wheel(w, bike, "WheelF", kBikeWheelbase / 2);
    c.rear_wheel = bike_wheel(w, bike, "WheelR", -kBikeWheelbase / 2);

    // The model's root is a sibling of the wheel colliders under the bike, so leaning it tilts
    // what is seen and leaves the colliders upright.
    const MotorbikeModel model = build_motorbike(w, bike);
    c.lean_frame = model.root;
    c.fork = model.fork;
    c.front_spin = model.front_wheel;
    c.rear_spin = model.rear_wheel;
    c.brake_lamp = model.brake_lamp;

    // The head light turns with the fork, a little below level.
    Object* beam = w.create("BikeHeadlight", model.fork);
    beam->set_local_position({0, 0.86f, 0.05f});
    beam->set_local_euler_angles({8, 0, 0});
    auto* light = beam->add<render::Light>();
    light->type = render::LightType::Spot;
    light->color = {1, 0.97f, 0.88f, 1};
    light->intensity = 2.5f;
    light->range = 18;
    light->spot_angle = 50;

    auto* sound = bike->add<engine::AudioSource>();
    sound->clip = engine::clips(w).get("engine_loop");
    sound->loop = true;
    sound->volume = 0.7f;
    c.engine_sound = sound;

    // The marker the traffic's activation volume follows.
    w.create("CarDistanceObj_Car", bike)->set_local_position({0, 0.5f, 0});

    // Placed in the pack beside the bike, not under it, so it does not inherit the bike's every
    // movement; it follows through `target`.
    Object* view = w.create("BikeCamera", pack);
    auto* camera = view->add<render::Camera>();
    camera->field_of_view = 60;
    camera->near = 0.1f;
    view->add<game::MotorbikeCamera>()->target = bike;

    Object& canvas = ui::add_canvas(w, "CanvasBike", 1);
    bike_canvas(canvas, c);
    // Four of these five are plain object pointers, so a swapped order would still compile; keep
    // to the order of MotorbikeRig's fields.
    return {pack, bike, &c, view, &canvas};
}

// Only the car's yaw is passed on: a car pitched 3 degrees and facing 90 gives a level bike facing
// 90. The cockpit's controller and the car's outside camera are used without a null check, so both
// must be set before the call.
Object* add_motorbike(engine::World& w, CarRig& car, Cockpit& cockpit) {
    const MotorbikeRig rig = build_motorbike_rig(
        w, car.car->position(), engine::euler_from_quat(car.car->rotation()).y, car.car->tag());
    Object* bike = rig.bike;
    // Lost like the car, put back like the car.
    if (auto* car_guard = car.car->get<game::FallGuard>()) {
        auto* guard = bike->add<game::FallGuard>();
        guard->bounds_min = car_guard->bounds_min;
        guard->bounds_max = car_guard->bounds_max;
        guard->road_points = car_guard->road_points;
        guard->messages = car_guard->messages;
        // The one field not taken from the car's guard: it has to be the bike's own body, or the
        // bike's guard would act on the car's.
        guard->body = rig.controller->body;
    }

    game::GearSwich& g = *cockpit.controller;
    g.CanvasBike = rig.canvas;
    g.BikePack = rig.pack;
    g.BikeCamera = rig.camera;
    g.CanvasCar = cockpit.canvas_up;
    g.CarPack = car.car;
    g.CarCamera = &car.outside_camera->object();
    return game::read_car_number(w, false) == kMotorbike ? bike : car.car;
}

}  // namespace content
