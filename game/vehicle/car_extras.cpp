/*
 * Drives the moving extras around the player car. The needles, interior wheel, shadow and top
 * camera poll the car or its rigid body and turn or move a scene object to match, while the nitro
 * control works the other way and writes into the car. Doors and spoilers share one toggle, whose
 * button call starts an animation and a delayed call that unlocks it again. The mirror camera
 * advances through its pictures by comparing its current target with a table. Most references may
 * be empty, in which case the part concerned does nothing.
 */
#include "game/vehicle/car_extras.h"

#include <algorithm>

#include "engine/render/render_system.h"
#include "game/vehicle/car_controle_script_android.h"
#include "game/vehicle/steering_wheel.h"

namespace game {

// ---- doors and spoilers ----------------------------------------------------------------

namespace {
// Looked up by position, so the rows must follow the order of DoorPart. In each left and right
// pair the left door alone changes the button's picture.
constexpr DoorStates kDoorStates[] = {
    {DoorPart::FerrariDoorL, "FerrariDoorOpen", "FerrariDoorClose", true},
    {DoorPart::FerrariDoorR, "FerrariDoorOpen2", "FerrariDoorClose2", false},
    {DoorPart::FerrariDoorL_JU, "FerrariDoorOpen_JU", "FerrariDoorClose_JU", true},
    {DoorPart::FerrariDoorR_JU, "FerrariDoorOpen2_JU", "FerrariDoorClose2_JU", false},
    {DoorPart::LaFerrariDoorL, "LaFerrariDoorOpen", "LaFerrariDoorClose", true},
    {DoorPart::LaFerrariDoorR, "LaFerrariDoorOpen2", "LaFerrariDoorClose2", false},
    {DoorPart::BugattiSpoiler, "Bugatti_spoiler_up", "Bugatti_spoiler_down", true},
    {DoorPart::LaferrariSpoiler, "Laferrari_SpoilerUp", "Laferrari_SpoilerDown", true},
};
// Catches a missing or surplus row, but not two rows in the wrong order.
static_assert(std::size(kDoorStates) == static_cast<size_t>(DoorPart::LaferrariSpoiler) + 1);

constexpr float kDoorPause = 2;  ///< seconds before a toggle works again
}  // namespace

const DoorStates& door_states(DoorPart p) {
    return kDoorStates[static_cast<size_t>(p)];
}

// The members belong to DoorToggle while the builder works on T, so each pointer to member is cast
// to the derived type. The name "DoorTime" must match the string Door() passes to invoke().
template <class T>
void DoorToggle::describe_toggle(engine::TypeBuilder<T>& t) {
    t.field("anim", static_cast<Ref<engine::Animator> T::*>(&DoorToggle::anim))
        .field("DoorChk", static_cast<int T::*>(&DoorToggle::DoorChk))
        .field("DoorTimeChk", static_cast<int T::*>(&DoorToggle::DoorTimeChk))
        .field("Doorobject", static_cast<Ref<ui::Image> T::*>(&DoorToggle::Doorobject))
        .op("Door", static_cast<void (T::*)()>(&DoorToggle::Door), engine::FromOutside)
        .op("DoorTime", static_cast<void (T::*)()>(&DoorToggle::DoorTime));
}

#define JIAKAO_DOOR_DESCRIBE(Name)                      \
    void Name::describe(engine::TypeBuilder<Name>& t) { \
        describe_toggle(t);                             \
    }
JIAKAO_DOOR_DESCRIBE(FerrariDoorL)
JIAKAO_DOOR_DESCRIBE(FerrariDoorR)
JIAKAO_DOOR_DESCRIBE(FerrariDoorL_JU)
JIAKAO_DOOR_DESCRIBE(FerrariDoorR_JU)
JIAKAO_DOOR_DESCRIBE(LaFerrariDoorL)
JIAKAO_DOOR_DESCRIBE(LaFerrariDoorR)
JIAKAO_DOOR_DESCRIBE(BugattiSpoiler)
JIAKAO_DOOR_DESCRIBE(LaferrariSpoiler)
#undef JIAKAO_DOOR_DESCRIBE

void DoorToggle::Door() {
    if (DoorTimeChk != 1) return;  // within 2 s of the last use
    const DoorStates& s = door_states(part_);
    // Taken before DoorChk is flipped, because the picture and the animation below both depend on
    // the old state. First press: DoorChk goes from 0 to 1 and the opening state plays. A press
    // one second later is ignored, and one after the pause closes the part.
    const bool opening = DoorChk == 0;
    DoorTimeChk = 0;
    DoorChk = opening ? 1 : 0;
    invoke("DoorTime", kDoorPause);
    if (s.changes_picture)
        if (auto* img = Doorobject.get()) img->sprite = opening ? Dooron : Dooroff;
    // DoorChk has changed by now even if there is no animator, so the toggle keeps alternating
    // without one.
    if (auto* a = anim.get()) a->play(opening ? s.opening : s.closing);
}

void DoorToggle::DoorTime() {
    DoorTimeChk = 1;
}

// ---- nitro -----------------------------------------------------------------------------

namespace {
constexpr float kNitroOffTorque = 200;  ///< newton metres, whatever the car had before
}

void NitroChk::describe(engine::TypeBuilder<NitroChk>& t) {
    t.field("imt", &NitroChk::imt)
        .op("NitroChkUp", &NitroChk::NitroChkUp, engine::FromOutside)
        .op("NitroChkDown", &NitroChk::NitroChkDown, engine::FromOutside);
}
void NitroChkLafe::describe(engine::TypeBuilder<NitroChkLafe>& t) {
    t.field("imt", static_cast<Ref<CarControleScriptAndroid> NitroChkLafe::*>(&NitroChk::imt))
        .op("NitroChkUp", static_cast<void (NitroChkLafe::*)()>(&NitroChk::NitroChkUp),
            engine::FromOutside)
        .op("NitroChkDown", static_cast<void (NitroChkLafe::*)()>(&NitroChk::NitroChkDown),
            engine::FromOutside);
}
// Registers the same two operation names as the real control, so a button that calls them by name
// finds them here too.
void FirstSceneNitro::describe(engine::TypeBuilder<FirstSceneNitro>& t) {
    t.op("NitroChkUp", &FirstSceneNitro::NitroChkUp, engine::FromOutside)
        .op("NitroChkDown", &FirstSceneNitro::NitroChkDown, engine::FromOutside);
}

void NitroChk::NitroChkUp() {
    if (auto* car = imt.get()) {
        car->NitroChk = 1;
        // The torque is set, not multiplied, so a repeated call changes nothing more: it stays at
        // 800, or at 700 for NitroChkLafe, whose constructor replaces on_torque_.
        car->maxTorque = on_torque_;
    }
}

void NitroChk::NitroChkDown() {
    if (auto* car = imt.get()) {
        car->NitroChk = 0;
        car->maxTorque = kNitroOffTorque;
    }
}

// ---- speedometer -----------------------------------------------------------------------

void SpeedoMeter::describe(engine::TypeBuilder<SpeedoMeter>& t) {
    t.field("RGBDY", &SpeedoMeter::RGBDY)
        .field("rectT", &SpeedoMeter::rectT)
        .field("needleAngle", &SpeedoMeter::needleAngle);
}

float SpeedoMeter::angle_for(float metres_per_second) {
    // The clamp keeps the needle on the dial. At 50 m/s t is 0.5, giving 44 - 270.48 * 0.5 =
    // -91.24 degrees; at 120 m/s it stays at -226.48.
    const float t = std::clamp(metres_per_second / 100.0f, 0.0f, 1.0f);
    return minAngle + (maxAngle - minAngle) * t;
}

void SpeedoMeter::update() {
    const auto* body = RGBDY.get();
    auto* needle = rectT.get();
    if (!body || !needle) return;
    // The length of the velocity has no sign, so reversing turns the needle the same way as
    // driving forward, and vertical motion counts too.
    needleAngle = angle_for(glm::length(body->velocity()));
    // Counter-clockwise seen from the face is clockwise about the axis pointing at the reader.
    needle->set_local_rotation(engine::angle_axis(-needleAngle, engine::kUp));
}

// ---- rev counter -----------------------------------------------------------------------

void RevCounter::describe(engine::TypeBuilder<RevCounter>& t) {
    t.field("car", &RevCounter::car)
        .field("rectT", &RevCounter::rectT)
        .field("rpm", &RevCounter::rpm)
        .field("needleAngle", &RevCounter::needleAngle);
}

float RevCounter::angle_for(float revolutions_per_minute) {
    // At 4000 rpm t is 0.5 and the angle is 44 - 135 = -91 degrees.
    const float t = std::clamp(revolutions_per_minute / kFullScaleRpm, 0.0f, 1.0f);
    return minAngle + (maxAngle - minAngle) * t;
}

float RevCounter::engine_rpm(const CarInfo& car, float metres_per_second, bool running) {
    if (!running) return 0;
    // Speed over the wheel's circumference gives turns per second, and 60 makes them turns per
    // minute: 10 m/s on a 0.3 m radius is about 318 rpm. The radius must not be zero.
    const float wheel_rpm = metres_per_second / (6.2831853f * car.wheel_radius_m) * 60;
    float rpm = 0;
    // The ratios must run from the lowest gear to the top one, and a ratio of zero or less ends
    // the list. With 318 wheel rpm, a final drive of 4 and a peak-torque speed of 3500, ratio 3
    // gives about 3820 and is passed over, then ratio 2 gives about 2546 and is kept.
    for (float ratio : car.gear_ratios) {
        if (ratio <= 0) break;
        rpm = wheel_rpm * ratio * car.final_drive;
        if (rpm <= car.engine.peak_torque_rpm) break;
    }
    // A standing car computes 0 and is lifted to idle. The idle speed must not exceed the redline,
    // as std::clamp requires.
    return std::clamp(rpm, car.engine.idle_rpm, car.engine.redline_rpm);
}

void RevCounter::update() {
    const auto* c = car.get();
    auto* needle = rectT.get();
    if (!c || !needle) return;
    const auto* body = c->rb.get();
    const auto* cockpit = c->imt2.get();
    // Without a rigid body the speed counts as 0, and without a cockpit the engine counts as off,
    // which rests the needle at minAngle.
    rpm = engine_rpm(c->car(), body ? glm::length(body->velocity()) : 0.0f,
                     cockpit && cockpit->engine_on());
    needleAngle = angle_for(rpm);
    needle->set_local_rotation(engine::angle_axis(-needleAngle, engine::kUp));
}

// ---- the interiors' steering wheel ----------------------------------------------------

void InteriorWheel::describe(engine::TypeBuilder<InteriorWheel>& t) {
    t.field("car", &InteriorWheel::car).field("wheelAngle", &InteriorWheel::wheelAngle);
}

void InteriorWheel::on_create() {
    // Stored before any turning, because update() builds each rotation from this one.
    rest_ = object().local_rotation();
}

void InteriorWheel::update() {
    const auto* c = car.get();
    const auto* wheel = c ? c->imt3.get() : nullptr;
    if (!wheel) return;
    wheelAngle = wheel->wheelAngle;
    // Clockwise seen along the axis, away from the driver, is a negative turn about it.
    object().set_local_rotation(rest_ * engine::angle_axis(-wheelAngle, engine::kForward));
}

// ---- shadow and the camera above -------------------------------------------------------

namespace {
/// `o` to the car's place, turned flat or looking down (90° about x) with the car's yaw, at
/// world height `y`.
void follow_flat(engine::Object& o, const engine::Object& car, float y) {
    engine::Vec3 at = car.position();
    at.y = y;
    o.set_position(at);
    // Yaw alone is taken from the car, so its pitch and roll do not tilt the follower.
    o.set_euler_angles({90, car.euler_angles().y, 0});
}
}  // namespace

void CarShadow::describe(engine::TypeBuilder<CarShadow>& t) {
    t.field("car", &CarShadow::car)
        .field("heightS", &CarShadow::heightS)
        .field("rotationVector", &CarShadow::rotationVector);
}

void CarShadow::fixed_update() {
    // heightS is passed as a world height, so the shadow does not rise when the car does.
    if (auto* c = car.get()) follow_flat(object(), *c, heightS);
}

void TopCamera::describe(engine::TypeBuilder<TopCamera>& t) {
    t.field("car", &TopCamera::car)
        .field("heightS", &TopCamera::heightS)
        .field("rotationVector", &TopCamera::rotationVector);
}

void TopCamera::fixed_update() {
    // Here the car's own height is added: with the car at y = 3 and heightS 28, the camera is at
    // 31.
    if (auto* c = car.get()) follow_flat(object(), *c, c->position().y + heightS);
}

// ---- mirrors ---------------------------------------------------------------------------

void MirrorCamera::describe(engine::TypeBuilder<MirrorCamera>& t) {
    t.field("Camev", &MirrorCamera::Camev)
        .field("Position1", &MirrorCamera::Position1)
        .field("Position2", &MirrorCamera::Position2)
        .field("Position3", &MirrorCamera::Position3)
        .field("view", &MirrorCamera::view)
        .field("draw_every", &MirrorCamera::draw_every);
}

void MirrorCamera::on_start() {
    // Low quality overrides whatever draw_every was set to before; other levels leave it alone.
    if (engine::render::render_settings(world()).quality == engine::render::Quality::Low)
        draw_every = 2;
}

void MirrorCamera::step() {
    auto* cam = Camev.get();
    if (!cam) return;
    struct Turn {
        render::TextureRef MirrorCamera::*from;
        ObjRef MirrorCamera::*to_place;
        render::TextureRef MirrorCamera::*to;
    };
    static constexpr Turn kTurns[] = {
        {&MirrorCamera::Texturev1, &MirrorCamera::Position2, &MirrorCamera::Texturev2},
        {&MirrorCamera::Texturev2, &MirrorCamera::Position3, &MirrorCamera::Texturev3},
        {&MirrorCamera::Texturev3, &MirrorCamera::Position1, &MirrorCamera::Texturev1},
    };
    for (const Turn& turn : kTurns) {
        // An empty target matches no row, so a camera without one is never moved or given a
        // picture.
        if (!cam->target || cam->target != this->*turn.from) continue;
        // A missing place skips the move, but the target still advances, so the cycle does not
        // stall.
        if (auto* place = (this->*turn.to_place).get())
            cam->object().set_position(place->position());
        cam->target = this->*turn.to;
        // Leaving after one match is essential: the new target is the next row's `from`, so from
        // Texturev1 the loop would run on through all three rows and end at Texturev1 again.
        return;
    }
}

void MirrorCamera::update() {
    auto* cam = Camev.get();
    if (!cam) return;
    const auto* eyes = view.get();
    const bool seen = !eyes || (eyes->enabled() && eyes->object().active_in_hierarchy());
    // frame_ counts while the mirrors are seen, since && skips the increment otherwise. std::max
    // keeps the divisor from being zero. With draw_every 2 the camera draws on counts 2, 4 and 6,
    // so a given mirror is refreshed every sixth counted frame.
    const bool draws = seen && ++frame_ % std::max(draw_every, 1) == 0;
    if (cam->enabled() != draws) cam->set_enabled(draws);
    if (draws) step();
}

}  // namespace game
