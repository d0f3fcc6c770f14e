#include "game/vehicle/car_controle_script_android.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "engine/ui/selectable.h"
#include "game/link/cockpit_link.h"
#include "game/vehicle/car_catalogue.h"
#include "game/vehicle/car_number.h"
#include "game/vehicle/drivetrain.h"
#include "game/vehicle/steering_wheel.h"
#include "game/vehicle/virtualjoystick.h"

namespace game {

int speed_figure(float metres_per_second) {
    // The default rounding mode sends exact halves to the even neighbour; a speed past what an
    // int holds (a body flung by a script) shows the largest figure.
    return engine::checked_int(std::fabs(std::nearbyint(metres_per_second * 3.0f)))
        .value_or(std::numeric_limits<int>::max());
}

std::vector<engine::WheelCollider*> CarControleScriptAndroid::wheels() const {
    std::vector<engine::WheelCollider*> out;
    // Rear-left, rear-right, front-left, front-right: the order the brakes are written in.
    for (auto* w : {&wheelRL, &wheelRR, &wheelFL, &wheelFR})
        if (auto* c = w->get()) out.push_back(c);
    return out;
}

void CarControleScriptAndroid::on_create() {
    if (auto* own = object().get<engine::AudioSource>()) {
        AudioAcces = own;
        EngAudioAcces = own;
    }
}

void CarControleScriptAndroid::on_start() {
    SaveData = read_car_number(world(), true);
    SaveData2 = read_colour_number(world(), true);
    const CarInfo& car = car_info(SaveData, &world().log());
    maxTorque = car.drive_torque_nm;
    brakePower = car.released_brake_nm;
    if (auto* body = rb.get()) body->centre_of_mass_offset = {0, -0.5f, 0.1f};
    SetValues();
    if (auto* o = SliderTBack2.get()) o->set_active(car.manual());
}

void CarControleScriptAndroid::SetValues() {
    if (auto* w = wheelRR.get()) {
        myForwardFriction = w->forward_friction.stiffness;
        mySidewayFriction = w->sideways_friction.stiffness;
    }
    slipForwardFriction = 0.04f;
    slipSidewayFriction = 0.08f;
}

void CarControleScriptAndroid::SetSlip(float forward, float sideways) {
    for (auto* w : {&wheelRR, &wheelRL})
        if (auto* c = w->get()) c->forward_friction.stiffness = forward;
    for (auto* w : {&wheelRR, &wheelRL})
        if (auto* c = w->get()) c->sideways_friction.stiffness = sideways;
}

// ---- pedals --------------------------------------------------------------------------

void CarControleScriptAndroid::pedal_colour(const Ref<ui::Graphic>& g, bool held) {
    if (auto* graphic = g.get()) graphic->color.r = held ? 0.3f : 1.0f;
}

void CarControleScriptAndroid::accelenter() {
    pedal_colour(AccelBTn, true);
    auto* c = imt2.get();
    if (!c) return;
    const bool running = c->engine_on() && c->parking_brake_released();
    if (gearRwork == 0 && running && c->lever() == kLeverD) {
        MotorInputTouch = 1;
        if (NitroChk == 1)
            if (auto* n = (SaveData == 11 ? NitroLafe : Nitro).get()) n->set_active(true);
    } else if (gearRwork == 1 && running && c->lever() == kLeverR) {
        MotorInputTouch = -1;
    }
    if (c->lever() == kLeverN && c->engine_on()) MotorInputTouch = 0;
}

void CarControleScriptAndroid::accelexit() {
    pedal_colour(AccelBTn, false);
    MotorCo = 0;
    if (NitroChk == 1)
        if (auto* n = (SaveData == 11 ? NitroLafe : Nitro).get()) n->set_active(false);
    auto* c = imt2.get();
    if (!c) return;
    if (c->engine_on() && c->parking_brake_released())
        MotorInputTouch = gearRwork == 0 ? 0.1f : -0.07f;
    if (c->lever() == kLeverN) MotorInputTouch = 0;
}

void CarControleScriptAndroid::cluchienter() {
    pedal_colour(CluchiBTn, true);
    if (auto* o = SliderTBack2.get()) o->set_active(false);
    auto* c = imt2.get();
    auto* stick = imt6.get();
    if (c && stick && currentSpeed <= 10 && (stick->GearNum == 1 || stick->GearNum == 2) &&
        c->engine_on() && c->parking_brake_released()) {
        MotorInputTouch = 0.2f;
        MotorCo = 0.8f;
    }
}

void CarControleScriptAndroid::cluchiexit() {
    pedal_colour(CluchiBTn, false);
    if (auto* o = SliderTBack2.get()) o->set_active(true);
    MotorInputTouch = 0;
    MotorCo = 0;
}

namespace {
void set_clickable(const ObjRef& o, bool on) {
    if (auto* obj = o.get())
        for (auto* s : obj->get_all<ui::Selectable>()) s->interactable = on;
}
}  // namespace

void CarControleScriptAndroid::brakeenter() {
    pedal_colour(BrakeBTn, true);
    set_clickable(BTN, false);
    breakon = 1;
    auto* c = imt2.get();
    if (c) c->brake_pedal(true);
    if (auto* s = SliderObj.get()) s->set_enabled(true);
    if (!c || !c->engine_on()) return;
    set_lights(Look::Brake);
    if (SaveData == 3 && NitroChk == 1 && currentSpeed >= 60) {
        SpoilerUp = 1;
        if (auto* a = SpoilerAnim.get()) a->play("Bugatti_spoiler_UpUp");
    }
    c->set_lever_usable(true);
}

void CarControleScriptAndroid::lever_unlocked_idle() {
    if (auto* c = imt2.get()) c->set_lever_usable(true);
    set_lights(Look::Idle);
}

void CarControleScriptAndroid::brakeexit() {
    pedal_colour(BrakeBTn, false);
    if (SaveData == 3 && NitroChk == 1 && SpoilerUp == 1) {
        if (auto* a = SpoilerAnim.get()) a->play("Bugatti_spoiler_DownDown");
        SpoilerUp = 0;
    }
    breakon = 0;
    auto* c = imt2.get();
    if (c) c->brake_pedal(false);
    set_clickable(BTN, true);
    if (!c) return;
    c->apply_lever();
    const int at = c->lever();
    if (at == kLeverD) lever_unlocked_idle();
    if (at == kLeverR) set_lights(Look::Reverse);
    if (at == kLeverN) {
        MotorInputTouch = 0;
        lever_unlocked_idle();
    }
    if (at == kLeverP || at == kLeverR) c->set_lever_usable(false);
    if (at == kLeverP) set_lights(Look::Idle);
}

namespace {
using Car = CarControleScriptAndroid;
/// A car's rear lights: a material given the idle, braking or reversing texture, or lamp
/// objects shown while braking or reversing.
struct RearLights {
    MaterialRef Car::*material = nullptr;
    TextureRef Car::*looks[3] = {};  ///< by Look
    ObjRef Car::*lamps[3] = {};
};
const RearLights kRearLights[kCarCount] = {
    {&Car::CarMaterial_0, {&Car::AccentidleLig, &Car::AccentbrakeLig, &Car::AccentreverseLig}},
    {&Car::CarMaterial_1, {&Car::TruckidleLig, &Car::TruckbrakeLig, &Car::TruckreverseLig}},
    {&Car::CarMaterial_2, {&Car::BusidleLig, &Car::BusbrakeLig, &Car::BusreverseLig}},
    {nullptr, {}, {&Car::CarMaterial_11}},
    {&Car::CarMaterial_4, {&Car::SparkidleLig, &Car::SparkbrakeLig, &Car::SparkreverseLig}},
    {&Car::CarMaterial_5, {&Car::LamboridleLig, &Car::LamborbrakeLig, &Car::LamborreverseLig}},
    {&Car::CarMaterial_6,
     {&Car::NewCar_1_idleLig, &Car::NewCar_1_brakeLig, &Car::NewCar_1_reverseLig}},
    {&Car::CarMaterial_7,
     {&Car::NewCar_2_idleLig, &Car::NewCar_2_brakeLig, &Car::NewCar_2_reverseLig}},
    {&Car::CarMaterial_8, {&Car::idleLig, &Car::brakeLig, &Car::reverseLig}},
    {&Car::CarMaterial_9, {&Car::K9_idleLig, &Car::K9_brakeLig, &Car::K9_reverseLig}},
    {nullptr, {}, {&Car::CarMaterial_10L, &Car::CarMaterial_10R}},
    {nullptr, {}, {&Car::CarMaterial_11L, &Car::CarMaterial_11R, &Car::CarMaterial_11C}},
    {},  // the motorbike's lights are its own
};
}  // namespace

void CarControleScriptAndroid::set_lights(Look look) {
    if (SaveData < 0 || SaveData >= kCarCount) return;
    const RearLights& lights = kRearLights[SaveData];
    if (lights.material)
        if (MaterialRef& m = this->*lights.material)
            m->set_texture(this->*lights.looks[static_cast<int>(look)]);
    for (auto lamp : lights.lamps)
        if (lamp)
            if (auto* o = (this->*lamp).get()) o->set_active(look != Look::Idle);
}

// ---- every frame ---------------------------------------------------------------------

void CarControleScriptAndroid::update() {
    auto* c = imt2.get();
    if (c && c->skills_test()) minimap_step();
    const int at = c ? c->lever() : kLeverN;
    MotorCo = Drivetrain::build_up(MotorCo, MotorInputTouch, at == kLeverD || at == kLeverR);

    if (auto* engine_loop = AudioAcces.get(); engine_loop && c) {
        if (c->engine_on() && !c->starter_cranking()) engine_loop->mute = false;
        if (!c->engine_on()) engine_loop->mute = true;
    }
    wheel_mesh_rotation();
    EngineSound();

    const float v = rb ? glm::length(rb->velocity()) : 0.0f;
    currentSpeedB = std::fabs(v * 3.0f);
    currentSpeed = speed_figure(v);

    auto* wheel = imt3.get();
    if (wheel) {
        wheel->wheelReleasedSpeed =
            currentSpeedB > 5 ? 350.0f : (breakon == 0 ? currentSpeedB * 50.0f : 0.0f);
        const float steer = wheel->wheelAngle * 6.0f / 110.0f;
        for (auto* w : {&wheelFL, &wheelFR})
            if (auto* wc = w->get()) wc->steer_angle = steer;
    }

    if (auto* fl = wheelFL.get()) {
        const float a = std::fabs(fl->steer_angle);
        if (a > 4.7f && wheelAngleChk == 0) wheelAngleChk = 1;
        if (a < 1.0f && wheelAngleChk == 1) {
            wheelAngleChk = 0;
            invoke("WayLightChk2", 0.3f);
        }
    }

    const Drivetrain drive(car_info(SaveData));
    Drivetrain::apply(wheels(),
                      drive.motor_torque(maxTorque, MotorInputTouch, MotorCo,
                                         imt6 ? imt6->GearNum : 0, currentSpeed),
                      breakon == 1, brakePower);
}

void CarControleScriptAndroid::WayLightChk2() {
    auto* c = imt2.get();
    if (!c) return;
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
    if (auto* m = MiniMapPoint.get()) {
        const engine::Vec3 car = object().position();
        engine::Vec3 lp = m->local_position();
        lp.x = car.z * 5.4f - 1494;
        lp.y = car.x * -5.0f + 546;
        m->set_local_position(lp);
        m->set_local_euler_angles({0, 0, -object().local_euler_angles().y});
    }
    if (auto* img = MiniMapPointImg.get()) {
        float& g = img->color.g;
        float rate;
        if (g >= 1) {
            mytimerAni = 1;
            rate = -0.5f;
        } else if (g > 0.5f) {
            rate = mytimerAni == 0 ? 0.5f : -0.5f;
        } else {
            mytimerAni = 0;
            rate = 0.5f;
        }
        g += world().clock().delta() * rate;
    }
}

void CarControleScriptAndroid::wheel_mesh_rotation() {
    if (auto* rl = wheelRL.get()) spinAngle += rl->rpm() * 6.0f * world().clock().delta();
    const engine::Quat spin = engine::angle_axis(spinAngle, engine::kRight);
    auto spun = [&](const ObjRef& mesh) {
        if (auto* o = mesh.get()) o->set_local_rotation(spin);
    };
    auto steered = [&](const ObjRef& mesh, const WheelRef& wheel) {
        auto* o = mesh.get();
        auto* w = wheel.get();
        if (o && w) o->set_local_rotation(engine::angle_axis(w->steer_angle, engine::kUp) * spin);
    };
    // Per family: the two meshes that only spin, then the two that also steer (first with
    // the front-left wheel's angle, second with the front-right's).
    auto family = [&](const ObjRef& s1, const ObjRef& s2, const ObjRef& t1, const ObjRef& t2) {
        spun(s1);
        spun(s2);
        steered(t1, wheelFL);
        steered(t2, wheelFR);
    };
    switch (car_info(SaveData).wheels) {
        case WheelSet::Bus:
            family(wheelRLTrans_Bus, wheelRRTrans_Bus, wheelFLTrans_Bus, wheelFRTrans_Bus);
            family(wheelRLTrans, wheelRRTrans, wheelFLTrans, wheelFRTrans);
            break;
        case WheelSet::Accent:
            family(AccentwheelRLTrans, AccentwheelRRTrans, AccentwheelFLTrans, AccentwheelFRTrans);
            break;
        case WheelSet::Bugatti:
            family(BugattiwheelRLTrans, BugattiwheelRRTrans, BugattiwheelFLTrans,
                   BugattiwheelFRTrans);
            break;
        case WheelSet::Small:
            family(SmwheelRLTrans, SmwheelRRTrans, SmwheelFLTrans, SmwheelFRTrans);
            break;
        // For these families the references named "front" spin only and those named
        // "rear" steer; their scenes wire the meshes to match.
        case WheelSet::New1:
            family(New1wheelFLTrans, New1wheelFRTrans, New1wheelRLTrans, New1wheelRRTrans);
            break;
        case WheelSet::New2:
            family(New2wheelFLTrans, New2wheelFRTrans, New2wheelRLTrans, New2wheelRRTrans);
            break;
        case WheelSet::K9:
            family(K9wheelFLTrans, K9wheelFRTrans, K9wheelRLTrans, K9wheelRRTrans);
            break;
        case WheelSet::Ferrari:
            family(FerrariwheelFLTrans, FerrariwheelFRTrans, FerrariwheelRLTrans,
                   FerrariwheelRRTrans);
            break;
        case WheelSet::LaFerrari:
            family(LaFerrariwheelFLTrans, LaFerrariwheelFRTrans, LaFerrariwheelRLTrans,
                   LaFerrariwheelRRTrans);
            break;
        case WheelSet::Standard:
            family(wheelRLTrans, wheelRRTrans, wheelFLTrans, wheelFRTrans);
            break;
    }
}

void CarControleScriptAndroid::EngineSound() {
    auto* src = EngAudioAcces.get();
    if (!src || gearRatio.empty()) return;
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
    src->pitch = (static_cast<float>(currentSpeed) - low) / (high - low) + 1;
}

void CarControleScriptAndroid::fixed_update() {
    WheelPosition();
    if (TagVar == 1) Sensors();
}

void CarControleScriptAndroid::WheelPosition() {
    // The wheel's own ground ray of the last step says how far its centre hangs below the
    // top of its travel (all the way while in the air): the mesh goes there.
    auto place = [&](const WheelRef& wheel, const ObjRef& mesh) {
        auto* w = wheel.get();
        auto* m = mesh.get();
        if (!w || !m) return;
        engine::Vec3 centre;
        engine::Quat turned;
        w->world_pose(centre, turned);
        m->set_position(centre);
    };
    const WheelSet set = car_info(SaveData).wheels;
    const bool small = set == WheelSet::Small, bus = set == WheelSet::Bus;
    place(wheelFL, small ? SmwheelFLTrans : bus ? wheelFLTrans_Bus : wheelFLTrans);
    place(wheelFR, small ? SmwheelFRTrans : bus ? wheelFRTrans_Bus : wheelFRTrans);
    place(wheelRR, small ? SmwheelRRTrans : bus ? wheelRRTrans_Bus : wheelRRTrans);
    place(wheelRL, small ? SmwheelRLTrans : bus ? wheelRLTrans_Bus : wheelRLTrans);
}

void CarControleScriptAndroid::Sensors() {
    const engine::Vec3 origin = object().position() + object().right() * frontSensorSideDistance;
    engine::RaycastHit hit;
    if (!engine::physics(world()).raycast(origin, object().forward(), sensorLength, hit)) return;
    auto* wheel = imt3.get();
    const float angle = wheel ? std::fabs(wheel->wheelAngle) : 0.0f;
    if (hit.object && hit.object->tag() == "AI" && angle < 10 && currentSpeed > 1 && breakon == 0)
        if (auto* c = imt2.get()) c->raise(49);
}

void CarControleScriptAndroid::on_collision_start(const engine::Collision& hit) {
    if (currentSpeed > 5)
        if (auto* crash = CarCrash.get(); crash && !crash->is_playing()) crash->play();
    if (object().tag() == "MainCar" && hit.other && hit.other->tag() == "AI")
        if (auto* c = imt2.get()) c->raise(48);
}

}  // namespace game
