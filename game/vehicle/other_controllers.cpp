/*
 * Turns keyboard axes or on-screen pedals into rear-wheel torque, front steer angles and
 * wheel-mesh poses. A shared template writes to the wheels and skips missing ones; its start_car
 * has to run before the handbrake changes any grip, because it records the values that are
 * restored later. The keyboard car drives in the physics step and turns its meshes in the frame
 * update. The pedal car does both in the frame update, from the demand and brake values its pedal
 * handlers leave in fields.
 */
#include "game/vehicle/other_controllers.h"

#include <cmath>

namespace game {

namespace {
constexpr engine::Vec3 kCentreOfMass{0, -0.7f, 0.2f};  ///< metres from the body's own centre
constexpr float kSlowSlide = 1;                        ///< m/s: at or below, the handbrake holds
}  // namespace

// ---- what both share -------------------------------------------------------------------

template <class Base>
template <class T>
void RearDriveCar<Base>::describe_car(engine::TypeBuilder<T>& t) {
    using C = RearDriveCar<Base>;
    // A pointer to a member of the shared base has the base's type, while the builder works on T,
    // so each one is cast to the controller being described.
    auto f = [&](const char* name, auto C::*member) {
        using U = std::remove_reference_t<decltype(std::declval<C&>().*member)>;
        t.field(name, static_cast<U T::*>(member));
    };
    f("maxTorque", &C::maxTorque);
    f("spinAngle", &C::spinAngle);
    f("wheelFL", &C::wheelFL);
    f("wheelFR", &C::wheelFR);
    f("wheelRL", &C::wheelRL);
    f("wheelRR", &C::wheelRR);
    f("wheelFLTrans", &C::wheelFLTrans);
    f("wheelFRTrans", &C::wheelFRTrans);
    f("wheelRLTrans", &C::wheelRLTrans);
    f("wheelRRTrans", &C::wheelRRTrans);
    f("rb", &C::rb);
    f("myForwardFriction", &C::myForwardFriction);
    f("mySidewayFriction", &C::mySidewayFriction);
    f("slipForwardFriction", &C::slipForwardFriction);
    f("slipSidewayFriction", &C::slipSidewayFriction);
    t.op("SetValues", static_cast<void (T::*)()>(&C::SetValues));
}

// Takes the grip of the rear-right wheel for both rear wheels; without that wheel the fields keep
// their values. It reads the current stiffness, so a call while the handbrake has the slip values
// in place would record those as the normal grip. The slip fields are overwritten on each call.
template <class Base>
void RearDriveCar<Base>::SetValues() {
    if (auto* w = wheelRR.get()) {
        myForwardFriction = w->forward_friction.stiffness;
        mySidewayFriction = w->sideways_friction.stiffness;
    }
    slipForwardFriction = 0.04f;
    slipSidewayFriction = 0.08f;
}

template <class Base>
void RearDriveCar<Base>::SetSlip(float forward, float sideways) {
    for (auto* w : {&wheelRR, &wheelRL})
        if (auto* c = w->get()) {
            c->forward_friction.stiffness = forward;
            c->sideways_friction.stiffness = sideways;
        }
}

template <class Base>
void RearDriveCar<Base>::drive_rear(float motor_nm, float brake_nm) {
    for (auto* w : {&wheelRL, &wheelRR})
        if (auto* c = w->get()) {
            c->motor_torque = motor_nm;
            c->brake_torque = brake_nm;
        }
}

template <class Base>
void RearDriveCar<Base>::steer_front(float degrees) {
    for (auto* w : {&wheelFL, &wheelFR})
        if (auto* c = w->get()) c->steer_angle = degrees;
}

template <class Base>
void RearDriveCar<Base>::start_car() {
    // A body set beforehand is kept; otherwise the one on this object is used.
    if (!rb) rb = this->object().template get<engine::RigidBody>();
    if (auto* body = rb.get()) body->centre_of_mass_offset = kCentreOfMass;
    SetValues();
}

// A single spin angle, taken from the rear-left wheel, serves all four meshes. At 100 rpm, a rate
// of 6 and a frame of 0.02 s it grows by 12 degrees. Without that wheel the spin stands still, but
// steering and positions are still updated.
template <class Base>
void RearDriveCar<Base>::turn_meshes(float rate) {
    if (auto* rl = wheelRL.get()) spinAngle += rl->rpm() * rate * this->world().clock().delta();
    const engine::Quat spin = engine::angle_axis(spinAngle, engine::kRight);
    struct Pair {
        engine::Ref<engine::WheelCollider>* wheel;
        ObjRef* mesh;
        bool steered;
    };
    const Pair pairs[] = {{&wheelFL, &wheelFLTrans, true},
                          {&wheelFR, &wheelFRTrans, true},
                          {&wheelRL, &wheelRLTrans, false},
                          {&wheelRR, &wheelRRTrans, false}};
    for (const Pair& p : pairs) {
        auto* wheel = p.wheel->get();
        auto* mesh = p.mesh->get();
        if (!wheel || !mesh) continue;
        // The spin about the axle is applied first and the steering about the up axis second; in
        // the other order the steering axis would roll round with the wheel.
        mesh->set_local_rotation(
            p.steered ? engine::angle_axis(wheel->steer_angle, engine::kUp) * spin : spin);
        // Only the position is taken from the wheel's pose; the rotation has been set above.
        engine::Vec3 centre;
        engine::Quat turned;
        wheel->world_pose(centre, turned);
        mesh->set_position(centre);
    }
}

// The template's bodies live in this source file, so each base it is used with needs its own line
// here; a further one would fail to link without it.
template class RearDriveCar<engine::Component>;
template class RearDriveCar<DireksiyonAndroid>;

// ---- keyboard and controller -----------------------------------------------------------

void CarControleScript::describe(engine::TypeBuilder<CarControleScript>& t) {
    describe_car(t);
    t.field("topSpeed", &CarControleScript::topSpeed)
        .field("maxReverseSpeed", &CarControleScript::maxReverseSpeed)
        .field("decellarationSpeed", &CarControleScript::decellarationSpeed)
        .field("maxBrakeTorque", &CarControleScript::maxBrakeTorque)
        .field("currentSpeed", &CarControleScript::currentSpeed)
        .field("braked", &CarControleScript::braked)
        .field("direksiyon", &CarControleScript::direksiyon)
        .field("direksiyonAndroid", &CarControleScript::direksiyonAndroid);
}

// The sign of the rpm is kept, so reversing gives a negative figure. A radius of 0.35 m at 500 rpm
// gives 0.35 * 6 * 500 * 60 / 1000 = 63.
float CarControleScript::speed_figure(float radius, float rpm) {
    return std::nearbyint(radius * 6 * rpm * 60 / 1000);  // halves to even
}

float CarControleScript::motor_torque(float vertical) const {
    const bool stopped = currentSpeed >= topSpeed || currentSpeed <= -maxReverseSpeed || braked;
    return stopped ? 0.0f : maxTorque * vertical;
}

void CarControleScript::on_start() {
    start_car();
    if (auto* o = world().find("WheelControler")) {
        direksiyon = o->get<Direksiyon>();
        direksiyonAndroid = o->get<DireksiyonAndroid>();
    }
}

void CarControleScript::fixed_update() {
    const auto& in = world().input();
    auto* rl = wheelRL.get();
    // Has to come before the motor torque, which compares this figure with the limits. Without a
    // rear-left wheel the last figure stays.
    if (rl) currentSpeed = speed_figure(rl->radius, rl->rpm());
    const bool throttle = in.key("W") || in.key("Up");
    drive_rear(motor_torque(in.axis("Vertical")), throttle ? 0.0f : decellarationSpeed);
    steer_front(in.axis("Horizontal") * 30);
    braked = in.key("Space");
    for (auto* w : {&wheelFL, &wheelFR})
        if (auto* c = w->get()) c->brake_torque = braked ? maxBrakeTorque : 0.0f;
    // The motor torque above was worked out with the handbrake state of the step before, so in the
    // step where Space goes down the rear motor is cleared here.
    if (braked) {
        for (auto* w : {&wheelRL, &wheelRR})
            if (auto* c = w->get()) c->motor_torque = 0;
        const float speed = rb ? glm::length(rb->velocity()) : 0.0f;
        // With the default slip values, a car at 5 m/s gets rear grip of 0.04 and 0.08 and can
        // slide; at 0.8 m/s it gets 1 and 1. Without a body the speed counts as 0, which also
        // gives full grip.
        if (speed <= kSlowSlide)
            SetSlip(1, 1);
        else
            SetSlip(slipForwardFriction, slipSidewayFriction);
    } else {
        SetSlip(myForwardFriction, mySidewayFriction);
    }
}

void CarControleScript::update() {
    turn_meshes(2.5f);
}

// ---- on-screen pedals and its own wheel ------------------------------------------------

namespace {
constexpr float kBrakeHeld = 200;  ///< newton metres of rear brake while the pedal is down
}

void CarControleScriptAndroid2::describe(engine::TypeBuilder<CarControleScriptAndroid2>& t) {
    describe_car(t);
    t.field("MotorInputTouch", &CarControleScriptAndroid2::MotorInputTouch)
        .field("brakePower", &CarControleScriptAndroid2::brakePower)
        .field("gearRwork", &CarControleScriptAndroid2::gearRwork)
        .field("backLightObject1", &CarControleScriptAndroid2::backLightObject1)
        .field("backLightObject2", &CarControleScriptAndroid2::backLightObject2)
        .field("brakelight1", &CarControleScriptAndroid2::brakelight1)
        .field("brakelight2", &CarControleScriptAndroid2::brakelight2)
        .field("imt2", &CarControleScriptAndroid2::imt2);
    describe_touch_wheel(t);  // the wheel's fields, as DireksiyonAndroid names them
    t.op("accelenter", &CarControleScriptAndroid2::accelenter, engine::FromOutside)
        .op("accelexit", &CarControleScriptAndroid2::accelexit, engine::FromOutside)
        .op("brakeenter", &CarControleScriptAndroid2::brakeenter, engine::FromOutside)
        .op("brakeexit", &CarControleScriptAndroid2::brakeexit, engine::FromOutside);
}

CarControleScriptAndroid2::CarControleScriptAndroid2() {
    maxTorque = 30;
    maksimumDonusAcisi = 450;
    direksiyonEbat = 300;
}

void CarControleScriptAndroid2::on_create() {
    imt2 = world().find_component<CockpitLink>();
}

void CarControleScriptAndroid2::on_start() {
    start_car();
    const engine::Vec2 s = screen();
    const float side = direksiyonEbat;
    // The rectangle counts y downwards and the centre upwards, hence the flip on the next line. On
    // a 1920 by 1080 screen with a side of 300 the rectangle starts at (670, 765) and the centre
    // is (820, 165).
    direksiyonKonum = {s.x - side - 950, s.y - side - 15, side, side};
    direksiyonMerkez = {direksiyonKonum.x + side / 2, s.y - direksiyonKonum.y - side / 2};
    direksiyonEgim = 0;
    direksiyonTutuluyor = false;
}

// The gear is read only when the pedal moves, so a change of gearRwork under a held pedal counts
// from the next press or release.
void CarControleScriptAndroid2::accelenter() {
    MotorInputTouch = gearRwork == 0 ? 1.0f : -1.0f;
}

void CarControleScriptAndroid2::accelexit() {
    MotorInputTouch = gearRwork == 0 ? 0.3f : -0.3f;  // the creep
}

void CarControleScriptAndroid2::brakeenter() {
    brakePower = kBrakeHeld;
    // The brake works with the engine off or no cockpit; only the lights depend on them.
    if (auto* c = imt2.get(); c && c->engine_on()) set_lights(true);
}

void CarControleScriptAndroid2::brakeexit() {
    if (auto* c = imt2.get()) c->apply_lever();
    // The cockpit's lever writes into the main controller only, so the release itself lets
    // go of the brake here.
    brakePower = 0;
    set_lights(false);
}

// A material that is not set leaves the lamp meshes as they are, while the light sources still
// switch.
void CarControleScriptAndroid2::set_lights(bool braking) {
    const render::MaterialRef& look = braking ? brakeLightMaterial : idleLightMaterial;
    for (auto* o : {&backLightObject1, &backLightObject2})
        if (auto* obj = o->get(); obj && look)
            if (auto* r = obj->get<render::MeshRenderer>()) r->set_shared_material(look);
    for (auto* l : {&brakelight1, &brakelight2})
        if (auto* light = l->get()) light->set_enabled(braking);
}

void CarControleScriptAndroid2::update() {
    // With a maxTorque of 30, a full pedal gives 24 newton metres on each rear wheel and the creep
    // 7.2.
    drive_rear(maxTorque * MotorInputTouch * 0.8f, brakePower);
    // The wheel's angle is positive to the left and the steer angle to the right, hence the minus:
    // 450 degrees on the wheel become -33.75 at the front wheels.
    steer_front(direksiyonEgim * -6 / 80);
    turn_meshes(6);
    // This class overrides the touch wheel's update, so it has to be called here. Coming last, any
    // change it makes to the angle reaches the front wheels in the next frame.
    DireksiyonAndroid::update();
}

}  // namespace game
