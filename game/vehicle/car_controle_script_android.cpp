/*
 * Turns pedal events and cockpit state into motor torque, braking and steering. The pedal handlers
 * pass each press to `input`, then leave their result in `MotorInputTouch`, `MotorCo` and
 * `breakon`; `update` reads those once a frame, works out the speed and drives the wheels through
 * `Drivetrain`. `fixed_update` places the wheel meshes and runs the distance sensor. The cockpit,
 * the hands and the looks are each tested before use, so a car lacking one of them skips that part
 * of the work.
 */
#include "game/vehicle/car_controle_script_android.h"

#include <cmath>

#include "game/link/cockpit_link.h"
#include "game/vehicle/car_catalogue.h"
#include "game/vehicle/car_number.h"
#include "game/vehicle/steering_wheel.h"
#include "game/vehicle/virtualjoystick.h"

namespace game {

CarWheels CarControleScriptAndroid::drive_wheels() const {
    return {wheelFL.get(), wheelFR.get(), wheelRL.get(), wheelRR.get()};
}

PlayerControls CarControleScriptAndroid::controls() const {
    return {AccelBTn.get(),     BrakeBTn.get(), CluchiBTn.get(), SliderObj.get(),
            SliderTBack2.get(), imt3.get(),     imt6.get()};
}

void CarControleScriptAndroid::on_create() {
    // With a source on the car's own object, both references name it, so the muting in `update`
    // and the pitch set in `EngineSound` act on the same sound. Without one they keep their wired
    // values.
    if (auto* own = object().get<engine::AudioSource>()) {
        AudioAcces = own;
        EngAudioAcces = own;
    }
}

void CarControleScriptAndroid::on_start() {
    dress();
    if (auto* in = input.get()) in->car_chosen(car(), controls());
}

void CarControleScriptAndroid::SetValues() {
    // The rear right wheel alone supplies the remembered friction values.
    if (auto* w = wheelRR.get()) {
        myForwardFriction = w->forward_friction.stiffness;
        mySidewayFriction = w->sideways_friction.stiffness;
    }
    slipForwardFriction = 0.04f;
    slipSidewayFriction = 0.08f;
}

// Changes the rear wheels only; the front pair keeps its grip.
void CarControleScriptAndroid::SetSlip(float forward, float sideways) {
    for (auto* w : {&wheelRR, &wheelRL})
        if (auto* c = w->get()) c->forward_friction.stiffness = forward;
    for (auto* w : {&wheelRR, &wheelRL})
        if (auto* c = w->get()) c->sideways_friction.stiffness = sideways;
}

// ---- pedals --------------------------------------------------------------------------

void CarControleScriptAndroid::pedal(Pedal p, bool held) {
    if (auto* in = input.get()) in->pedal(p, held, controls());
}

void CarControleScriptAndroid::accelenter() {
    pedal(Pedal::Accelerator, true);
    auto* c = imt2.get();
    if (!c) return;
    // Demand is given only with the engine on and the parking brake released, and only when
    // `gearRwork` and the lever agree: 0 with D drives at 1, 1 with R at -1.
    const bool running = c->engine_on() && c->parking_brake_released();
    if (gearRwork == 0 && running && c->lever() == kLeverD) {
        MotorInputTouch = 1;
        if (NitroChk == 1)
            if (auto* l = looks.get()) l->show_nitro(car(), true);
    } else if (gearRwork == 1 && running && c->lever() == kLeverR) {
        MotorInputTouch = -1;
    }
    if (c->lever() == kLeverN && c->engine_on()) MotorInputTouch = 0;
}

void CarControleScriptAndroid::accelexit() {
    pedal(Pedal::Accelerator, false);
    MotorCo = 0;
    if (NitroChk == 1)
        if (auto* l = looks.get()) l->show_nitro(car(), false);
    auto* c = imt2.get();
    if (!c) return;
    // Letting go leaves a small creep demand, 0.1 forwards or -0.07 in reverse, rather than zero.
    // The neutral test has to come after it, since it overrides the creep.
    if (c->engine_on() && c->parking_brake_released())
        MotorInputTouch = gearRwork == 0 ? 0.1f : -0.07f;
    if (c->lever() == kLeverN) MotorInputTouch = 0;
}

void CarControleScriptAndroid::cluchienter() {
    pedal(Pedal::Clutch, true);
    auto* c = imt2.get();
    auto* stick = imt6.get();
    // Pressing the clutch at a speed figure of 10 or less, with the stick in 1 or 2, presets a
    // gentle demand and a build-up of 0.8; releasing the pedal clears both.
    if (c && stick && currentSpeed <= 10 && (stick->GearNum == 1 || stick->GearNum == 2) &&
        c->engine_on() && c->parking_brake_released()) {
        MotorInputTouch = 0.2f;
        MotorCo = 0.8f;
    }
}

void CarControleScriptAndroid::cluchiexit() {
    pedal(Pedal::Clutch, false);
    MotorInputTouch = 0;
    MotorCo = 0;
}

void CarControleScriptAndroid::brakeenter() {
    pedal(Pedal::Brake, true);
    // Set before the engine test, so that the brakes also work with the engine off. The lights,
    // the spoiler and unlocking the lever need it running.
    breakon = 1;
    auto* c = imt2.get();
    if (c) c->brake_pedal(true);
    if (!c || !c->engine_on()) return;
    set_lights(Look::Brake);
    if (NitroChk == 1 && currentSpeed >= 60)
        if (auto* l = looks.get()) l->raise_spoiler(car());
    c->set_lever_usable(true);
}

void CarControleScriptAndroid::lever_unlocked_idle() {
    if (auto* c = imt2.get()) c->set_lever_usable(true);
    set_lights(Look::Idle);
}

void CarControleScriptAndroid::brakeexit() {
    pedal(Pedal::Brake, false);
    if (NitroChk == 1)
        if (auto* l = looks.get()) l->lower_spoiler(car());
    breakon = 0;
    auto* c = imt2.get();
    if (c) c->brake_pedal(false);
    if (!c) return;
    // The lever must be applied before it is read, because the lights and the lock below are
    // chosen from its position.
    c->apply_lever();
    const int at = c->lever();
    if (at == kLeverD) lever_unlocked_idle();
    if (at == kLeverR) set_lights(Look::Reverse);
    if (at == kLeverN) {
        MotorInputTouch = 0;
        lever_unlocked_idle();
    }
    // P and R lock the lever again until the brake is next pressed with the engine on; D and N
    // leave it usable.
    if (at == kLeverP || at == kLeverR) c->set_lever_usable(false);
    if (at == kLeverP) set_lights(Look::Idle);
}

void CarControleScriptAndroid::set_lights(Look look) {
    if (auto* l = looks.get()) l->set_lights(car(), look);
}

// ---- every frame ---------------------------------------------------------------------

void CarControleScriptAndroid::update() {
    auto* c = imt2.get();
    if (c && c->skills_test()) minimap_step();
    const int at = c ? c->lever() : kLeverN;
    MotorCo = Drivetrain::build_up(MotorCo, MotorInputTouch, at == kLeverD || at == kLeverR);

    if (auto* engine_loop = AudioAcces.get(); engine_loop && c) {
        // While the starter cranks, neither test matches and the loop keeps its present mute
        // state.
        if (c->engine_on() && !c->starter_cranking()) engine_loop->mute = false;
        if (!c->engine_on()) engine_loop->mute = true;
    }
    const game::CarWheels corners = drive_wheels();
    if (auto* l = looks.get()) l->spin_wheels(car(), corners);
    EngineSound();

    const float v = rb ? glm::length(rb->velocity()) : 0.0f;
    currentSpeedB = std::fabs(v * 3.0f);
    currentSpeed = speed_figure(v);

    auto* hands = input.get();
    const PlayerControls ui = hands ? controls() : PlayerControls{};
    if (hands)
        if (auto steer = hands->steer(ui, currentSpeedB, breakon != 0))
            Drivetrain::steer(corners, *steer);

    watch_turn(corners.front_left);

    const Drivetrain drive(car());
    const int stick_gear = hands ? hands->stick_gear(ui) : 0;
    Drivetrain::apply(
        corners.all(),
        drive.motor_torque(maxTorque, MotorInputTouch, MotorCo, stick_gear, currentSpeed),
        breakon == 1, brakePower);
}

void CarControleScriptAndroid::watch_turn(const engine::WheelCollider* front_left) {
    // A turn is steered past 4.7 degrees; straightened under 1 degree, the signal is checked.
    if (!front_left) return;
    const float a = std::fabs(front_left->steer_angle);
    // The gap between the limits gives one check per turn: 5 degrees arms it, easing back to 3
    // does nothing, and 0.5 disarms it and calls the check 0.3 s later.
    if (a > 4.7f && wheelAngleChk == 0) wheelAngleChk = 1;
    if (a < 1.0f && wheelAngleChk == 1) {
        wheelAngleChk = 0;
        invoke("WayLightChk2", 0.3f);
    }
}

void CarControleScriptAndroid::WayLightChk2() {
    auto* c = imt2.get();
    if (!c) return;
    // Zero means there is no signal to cancel. Otherwise the cancel marks are cleared again after
    // 5 s.
    if (const int side = c->signal_alone()) {
        c->cancel_signal(side);
        invoke("arrowchkfu", 5);
    }
}

void CarControleScriptAndroid::arrowchkfu() {
    if (auto* c = imt2.get()) c->clear_signal_cancels();
}

// ---- what only shows or judges the car -----------------------------------------------

void CarControleScriptAndroid::minimap_step() {
    if (auto* l = looks.get()) l->minimap_step(MiniMapPoint.get(), MiniMapPointImg.get());
}

void CarControleScriptAndroid::EngineSound() {
    auto* src = EngAudioAcces.get();
    if (!src || gearRatio.empty()) return;
    // Finds the first band limit above the speed; the limits must ascend.
    size_t i = 0;
    while (i < gearRatio.size() && gearRatio[i] <= currentSpeed) ++i;
    if (i == gearRatio.size()) {
        // Past the last band: hold the top of the last band rather than divide by nothing.
        gear = static_cast<int>(i) - 1;
        src->pitch = 2;
        return;
    }
    gear = static_cast<int>(i);
    const float low = i == 0 ? 0.0f : static_cast<float>(gearRatio[i - 1]);
    const float high = static_cast<float>(gearRatio[i]);
    // Pitch climbs from 1 to 2 across each band. With limits 20, 40, 60 and speed 30, `i` is 1,
    // `low` 20 and `high` 40, giving 1.5.
    src->pitch = (static_cast<float>(currentSpeed) - low) / (high - low) + 1;
}

void CarControleScriptAndroid::fixed_update() {
    if (auto* l = looks.get()) l->place_wheels(car(), drive_wheels());
    if (TagVar == 1) Sensors();
}

void CarControleScriptAndroid::Sensors() {
    // The car's origin lies on the road: the ray runs at the height of the cars ahead.
    constexpr float kSensorHeight = 0.6f;  // metres above the origin
    const engine::Vec3 origin = object().position() + object().up() * kSensorHeight +
                                object().right() * frontSensorSideDistance;
    engine::RaycastHit hit;
    if (!engine::physics(world()).raycast(origin, object().forward(), sensorLength, hit)) return;
    auto* hands = input.get();
    const float angle = hands ? std::fabs(hands->wheel_angle(controls())) : 0.0f;
    // Raised only when driving nearly straight, moving and off the brake, so a driver already
    // turning away or braking is not reported.
    if (hit.object && hit.object->tag() == "AI" && angle < 10 && currentSpeed > 1 && breakon == 0)
        if (auto* c = imt2.get()) c->raise(49);
}

void CarControleScriptAndroid::on_collision_start(const engine::Collision& hit) {
    // The speed limit and the playing test apply to the sound alone; a hit on an "AI" object is
    // reported at any speed.
    if (currentSpeed > 5)
        if (auto* crash = CarCrash.get(); crash && !crash->is_playing()) crash->play();
    if (object().tag() == "MainCar" && hit.other && hit.other->tag() == "AI")
        if (auto* c = imt2.get()) c->raise(48);
}

}  // namespace game
