/*
 * Drives a traffic car with two clocks that share `isBraking` and the wheels' torques. Each frame
 * the forward rays decide whether to brake, the visible wheels turn and a due indicator blink is
 * started; five times a second `AIMove` steers, restores drive torque and swaps the brake lamp
 * material. Trigger volumes only set flags and a direction code, which the next frame's
 * `indicators` acts on. Enabling the car saves its pose and waypoint, and a crash with another
 * traffic car brings it back to them once the player is far away. The wheel script at the end
 * places a visible wheel from its collider.
 */
#include "game/traffic/ai_car.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "game/vehicle/drivetrain.h"

namespace game {

// The first row reached wins, so the table has to run from the highest speed down. At 35 km/h the
// 40 row fails and the 30 row gives 10 m; at 15 km/h no row matches and the ray keeps `length_m`.
float sensor_length_after_clear(float length_m, float speed_kmh) {
    for (const SensorReach& r : kSensorReach)
        if (speed_kmh >= r.from_kmh) return r.length_m;
    return length_m;
}

// Compares the text of the whole tag, so a tag that differs in case or has a suffix does not
// count.
bool brakes_for(const std::string& tag) {
    return std::any_of(std::begin(kBrakeFor), std::end(kBrakeFor),
                       [&](const char* t) { return tag == t; });
}

// Both arguments are squared metres, which saves the square roots: 25000 is about 158 m. A
// distance exactly on the limit counts as clear.
bool may_respawn(float player_to_start2, float player_to_car2) {
    return player_to_start2 >= kRespawnClear2 && player_to_car2 >= kRespawnClear2;
}

// The op names are the strings that `invoke_repeating`, `is_invoking` and `cancel_invoke` use in
// this class, so renaming one means changing those calls too.
void AICAR::describe(engine::TypeBuilder<AICAR>& t) {
    t.field("LeftTurnCar", &AICAR::LeftTurnCar)
        .field("MainCar", &AICAR::MainCar)
        .field("pathGroup", &AICAR::pathGroup)
        .field("currentPathObj", &AICAR::currentPathObj)
        .field("BackUpcurrentPathObj", &AICAR::BackUpcurrentPathObj)
        .field("BackUpPosition", &AICAR::BackUpPosition)
        .field("WheelFL", &AICAR::WheelFL)
        .field("WheelFR", &AICAR::WheelFR)
        .field("WheelRL", &AICAR::WheelRL)
        .field("WheelRR", &AICAR::WheelRR)
        .field("WheelArrow", &AICAR::WheelArrow)
        .field("wheelFLTrans", &AICAR::wheelFLTrans)
        .field("wheelFRTrans", &AICAR::wheelFRTrans)
        .field("wheelRLTrans", &AICAR::wheelRLTrans)
        .field("wheelRRTrans", &AICAR::wheelRRTrans)
        .field("centerOfMass", &AICAR::centerOfMass)
        .field("spinAngle", &AICAR::spinAngle)
        .field("maxSteer", &AICAR::maxSteer)
        .field("currentSpeed", &AICAR::currentSpeed)
        .field("topSpeed", &AICAR::topSpeed)
        .field("maxTorque", &AICAR::maxTorque)
        .field("brakingMesh", &AICAR::brakingMesh)
        .field("isBraking", &AICAR::isBraking)
        .field("BrakVar", &AICAR::BrakVar)
        .field("frontSensorSideDistance", &AICAR::frontSensorSideDistance)
        .field("frontSensorSideDistance2", &AICAR::frontSensorSideDistance2)
        .field("LensRL", &AICAR::LensRL)
        .field("LensRR", &AICAR::LensRR)
        .field("LensFL", &AICAR::LensFL)
        .field("LensFR", &AICAR::LensFR)
        .field("arrowlightOnOff", &AICAR::arrowlightOnOff)
        .field("arrowlight1", &AICAR::arrowlight1)
        .field("AICarLightColName", &AICAR::AICarLightColName)
        .field("RGBDY", &AICAR::RGBDY)
        .field("Cardistance2", &AICAR::Cardistance2)
        .field("Cardistance4", &AICAR::Cardistance4)
        .field("path", &AICAR::path)
        .op("AIMove", &AICAR::AIMove)
        .op("InvokeCollision", &AICAR::InvokeCollision)
        .op("allowlightL1", &AICAR::allowlightL1)
        .op("allowlightL2", &AICAR::allowlightL2)
        .op("allowlightR1", &AICAR::allowlightR1)
        .op("allowlightR2", &AICAR::allowlightR2);
}

namespace {

CarWheels wheels_of(AICAR& c) {
    return {c.WheelFL.get(), c.WheelFR.get(), c.WheelRL.get(), c.WheelRR.get()};
}

/// The waypoint at `index` at the height of `from` (the loop is driven across the ground).
bool flat_target(const std::vector<ObjRef>& path, int index, engine::Vec3 from, engine::Vec3& out) {
    // A bad index or an empty waypoint gives false and leaves `out` untouched; `GetSteer` then
    // keeps the steering and the waypoint as they were.
    if (index < 0 || index >= int(path.size())) return false;
    engine::Object* p = path[size_t(index)].get();
    if (!p) return false;
    out = p->position();
    out.y = from.y;
    return true;
}

}  // namespace

// Each enable saves the pose and waypoint anew, so the "start" a crashed car returns to is where
// it last was switched on.
void AICAR::on_enable() {
    BackUpcurrentPathObj = currentPathObj;
    BackUpPosition = object().position();
    BackUpRotation = object().rotation();
    if (auto* b = RGBDY.get()) b->centre_of_mass_offset = centerOfMass;
    invoke_repeating("AIMove", 0.1f, kDrivePeriod);
}

// Puts the waypoint back to the one saved at enable and ends the repeats, so no drive update or
// respawn test is left pending.
void AICAR::on_disable() {
    currentPathObj = BackUpcurrentPathObj;
    cancel_invoke("AIMove");
    cancel_invoke("InvokeCollision");
    stop_blink();
    // A car without its driver stands where it is.
    set_torques(0, kBrakeTorque);
}

// `Move` can clear `isBraking`, so `BrakingEffect` has to come after it to show the lamps for the
// state just settled.
void AICAR::AIMove() {
    GetSteer();
    Move();
    BrakingEffect();
}

void AICAR::GetSteer() {
    const engine::Vec3 at = object().position();
    engine::Vec3 target;
    if (!flat_target(path, currentPathObj, at, target)) return;
    const engine::Vec3 local = object().inverse_transform_point(target);
    const float distance = glm::length(local);
    // `local.x / distance` is the sine of the angle to the waypoint, positive to the right. A
    // waypoint 3 m right and 4 m ahead is 5 m away, so with `maxSteer` 15 the wheels turn 15 * 0.6
    // = 9 degrees. The test above avoids dividing by zero when the car stands on the waypoint.
    if (distance > 1e-4f) Drivetrain::steer(wheels_of(*this), maxSteer * (local.x / distance));
    if (spinAngle >= 3650) spinAngle = 0;
    // `flat_target` has succeeded, so the path is not empty and the modulo is valid. The last
    // waypoint leads back to 0; the new one is steered for at the next drive update.
    if (distance <= kDistFromPath) currentPathObj = (currentPathObj + 1) % int(path.size());
}

void AICAR::set_torques(float motor_nm, float brake_nm) {
    Drivetrain::apply(wheels_of(*this).all(), motor_nm, false, brake_nm);
}

void AICAR::Move() {
    // Wheel circumference (6.285714 is about 2 pi) times turns a minute, times 60, gives metres an
    // hour, and 0.001 makes km/h. A radius of 0.35 m at 300 rpm gives 39.6, rounded to 40. Adding
    // 0.0f turns a rounded -0 into plain 0.
    if (auto* rl = WheelRL.get())
        currentSpeed = std::nearbyint(rl->radius * 6.285714f * rl->rpm() * 60 * 0.001f) + 0.0f;
    // The rear right wheel tells whether the brakes are really on; with no brake torque there the
    // flag is dropped.
    if (auto* rr = WheelRR.get(); rr && rr->brake_torque == 0) isBraking = false;
    if (isBraking)
        for (auto* w : wheels_of(*this).all()) w->motor_torque = 0;
    else if (currentSpeed <= topSpeed)
        set_torques(maxTorque, 0);
}

// `BrakVar` remembers which material is showing, so the material is set only when the braking
// state changes, not at each drive update.
void AICAR::BrakingEffect() {
    auto* mesh = brakingMesh.get();
    if (isBraking && BrakVar == 0) {
        if (mesh) mesh->set_shared_material(activeBrakeLight);
        BrakVar = 1;
    } else if (!isBraking && BrakVar == 1) {
        if (mesh) mesh->set_shared_material(idleBrakeLight);
        BrakVar = 0;
    }
}

void AICAR::Sensors() {
    auto& physics = engine::physics(world());
    // The second origin is measured from the first. With the defaults 0.7 and -0.7 the rays leave
    // 0.7 m right of the car's origin and from the origin itself.
    const engine::Vec3 right = object().right(), ahead = object().forward();
    const engine::Vec3 a = object().position() + right * frontSensorSideDistance;
    const engine::Vec3 b = a + right * frontSensorSideDistance2;
    engine::RaycastHit hit;
    // The second ray is cast only when the first hits nothing, so `hit` belongs to whichever ray
    // struck.
    const bool seen = physics.raycast(a, ahead, sensorLength_, hit, sensorLayers, true) ||
                      physics.raycast(b, ahead, sensorLength_, hit, sensorLayers, true);
    if (!seen) {
        // This clears the flag but leaves the wheels' brake torque on; `Move` takes it off at its
        // next run, up to 0.2 s later.
        isBraking = false;
        decelerationSpeed_ = 0;
        sensorLength_ = sensor_length_after_clear(sensorLength_, currentSpeed);
        return;
    }
    if (!hit.object || !brakes_for(hit.object->tag())) return;
    decelerationSpeed_ = kBrakeTorque;
    set_torques(0, kBrakeTorque);
    isBraking = true;
    // `currentSpeed` is a whole number, so this is reached once the car has all but stopped. The
    // short ray lets it go again when the obstacle is more than 6 m off, and stays at 6 m until a
    // clear look at 20 km/h or more.
    if (currentSpeed == 0) sensorLength_ = kStandingSensor;
}

void AICAR::wheel_visuals() {
    const auto* rl = WheelRL.get();
    if (!rl) return;
    // One rpm is 6 degrees a second, so 300 rpm over a 1/60 s frame adds 30 degrees. The rear left
    // wheel's speed turns all four visible wheels.
    spinAngle += rl->rpm() * 6 * world().clock().delta();
    const float spin = WheelArrow ? -spinAngle : spinAngle;
    const engine::Quat roll = glm::angleAxis(glm::radians(spin), engine::Vec3{1, 0, 0});
    for (ObjRef* r : {&wheelRLTrans, &wheelRRTrans})
        if (auto* o = r->get()) o->set_local_rotation(roll);
    const std::pair<ObjRef*, engine::WheelCollider*> front[] = {{&wheelFLTrans, WheelFL.get()},
                                                                {&wheelFRTrans, WheelFR.get()}};
    // The right-hand rotation applies first: the wheel rolls about its axle, then the whole is
    // turned by the steer angle. The other way round the axle would not follow the steering.
    for (auto [r, w] : front)
        if (auto* o = r->get(); o && w)
            o->set_local_rotation(
                glm::angleAxis(glm::radians(w->steer_angle), engine::Vec3{0, 1, 0}) * roll);
}

void AICAR::update() {
    Sensors();
    wheel_visuals();
    indicators();
}

void AICAR::indicators() {
    const bool due = arrowlight1 == 1 && arrowlightOnOff == 1;
    if (due && (LeftTurnCar == 0 || LeftTurnCar == 14) &&
        (AICarLightColName == 41 || AICarLightColName == 31)) {
        // Clearing the request makes the blink start once; otherwise each frame would start
        // another pair of repeats.
        arrowlight1 = 0;
        start_blink("allowlightL1", "allowlightL2");
    }
    if (arrowlight1 == 1 && arrowlightOnOff == 1 &&
        (AICarLightColName == 44 || AICarLightColName == 33)) {
        arrowlight1 = 0;
        start_blink("allowlightR1", "allowlightR2");
    }
}

// The two repeats run half a period apart: dark at 0 and 0.8 s, lit at 0.4 and 1.2 s.
void AICAR::start_blink(const char* off, const char* on) {
    invoke_repeating(off, 0, kBlinkPeriod);
    invoke_repeating(on, kBlinkPeriod / 2, kBlinkPeriod);
}

void AICAR::stop_blink() {
    for (const char* op : {"allowlightL1", "allowlightL2", "allowlightR1", "allowlightR2"})
        cancel_invoke(op);
    // A cancelled blink may have stopped in its lit half, so the lamps are put out as well.
    lamps(LensFL, LensRL, false);
    lamps(LensFR, LensRR, false);
}

void AICAR::lamps(Ref<engine::render::MeshRenderer>& a, Ref<engine::render::MeshRenderer>& b,
                  bool on) {
    for (auto* r : {a.get(), b.get()})
        if (r) r->set_enabled(on);
}

void AICAR::on_trigger_enter(engine::Object& other) {
    for (const IndicatorVolume& v : kIndicatorVolumes) {
        if (other.tag() != v.tag) continue;
        if (v.side_path_only) {
            const auto* g = pathGroup.get();
            if (!g || g->name() != "SideCarPathS2") return;
        }
        if (v.starts) {
            arrowlightOnOff = 1;
            arrowlight1 = 1;
        }
        // Code 0 keeps the earlier direction. A car that passes "AICarLightCol31" and then
        // "ArrowLigStart" therefore blinks left with 31.
        if (v.direction != 0) AICarLightColName = v.direction;
        return;
    }
}

void AICAR::on_trigger_leave(engine::Object& other) {
    const std::string& tag = other.tag();
    if (tag != "ArrowLigStart" && tag != "ArrowLigStart2" && tag != "ArrowLigStart3") return;
    arrowlightOnOff = 0;
    // The request is set again but `arrowlightOnOff` is 0, so nothing blinks until the next
    // starting volume.
    arrowlight1 = 1;
    stop_blink();
    if (tag != "ArrowLigStart") AICarLightColName = 0;
}

bool AICAR::respawn_if_clear() {
    const auto* player = MainCar.get();
    if (!player) return false;
    const engine::Vec3 p = player->position();
    const engine::Vec3 to_start = p - BackUpPosition, to_car = p - object().position();
    Cardistance2 = glm::dot(to_start, to_start);
    Cardistance4 = glm::dot(to_car, to_car);
    if (!may_respawn(Cardistance2, Cardistance4)) return false;
    currentPathObj = BackUpcurrentPathObj;
    if (auto* b = RGBDY.get()) {
        // The speeds are zeroed after the move, or the car would carry its crash speed into its
        // start place.
        b->teleport(BackUpPosition, BackUpRotation);
        b->set_velocity({0, 0, 0});
        b->set_angular_velocity({0, 0, 0});
    } else {
        object().set_position(BackUpPosition);
        object().set_rotation(BackUpRotation);
    }
    return true;
}

void AICAR::on_collision_start(const engine::Collision& hit) {
    // A respawn test already repeating is left alone, so further knocks do not add a second one.
    if (!hit.other || hit.other->tag() != "AI" || is_invoking("InvokeCollision")) return;
    if (!respawn_if_clear()) invoke_repeating("InvokeCollision", 5, 5);
}

void AICAR::InvokeCollision() {
    if (respawn_if_clear()) cancel_invoke("InvokeCollision");
}

void AIWheelScript::describe(engine::TypeBuilder<AIWheelScript>& t) {
    t.field("CorrespondingCollider", &AIWheelScript::CorrespondingCollider);
}

void AIWheelScript::fixed_update() {
    auto* w = CorrespondingCollider.get();
    if (!w) return;
    const float dt = world().clock().delta();
    engine::Object& o = object();
    o.rotate({w->rpm() / 60 * 360 * dt, 0, 0});
    const engine::Vec3 e = o.local_euler_angles();
    // Yaw is assigned, not added, so the steer angle does not build up from step to step, while
    // `e.x` carries the spin on.
    o.set_local_euler_angles({e.x, w->steer_angle - e.z, e.z});
    const engine::Object& mount = w->object();
    const engine::Vec3 up = mount.up(), from = mount.position();
    engine::RaycastHit hit;
    // On a hit the wheel's centre sits one radius above the ground, otherwise it hangs at full
    // suspension travel. With radius 0.35 and travel 0.2 the ray is 0.55 m long; ground 0.45 m
    // down puts the centre 0.1 m below the mount.
    if (engine::physics(world()).raycast(from, -up, w->radius + w->suspension_distance, hit))
        o.set_position(hit.point + up * w->radius);
    else
        o.set_position(from - up * w->suspension_distance);
}

}  // namespace game
