/*
 * Follows the car in two phases: a start that looks up distance and height by car number and snaps
 * into place, then a damped chase in each physics step. A step reads yaw and height back from the
 * camera object itself, moves them part of the way to the wanted ones and places the camera again.
 * The wanted yaw is written at the end of a step, so the chase steers by the car's heading of one
 * step earlier.
 */
#include "game/cockpit/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "game/link/cockpit_link.h"

namespace game {

void CarCameraScript::describe(engine::TypeBuilder<CarCameraScript>& t) {
    t.field("car", &CarCameraScript::car)
        .field("distance", &CarCameraScript::distance)
        .field("height", &CarCameraScript::height)
        .field("aim_height", &CarCameraScript::aim_height)
        .field("rotationDamping", &CarCameraScript::rotationDamping)
        .field("heightDamping", &CarCameraScript::heightDamping)
        .field("zoomRacio", &CarCameraScript::zoomRacio)
        .field("DefaultFOV", &CarCameraScript::DefaultFOV)
        .field("rotationVector", &CarCameraScript::rotationVector)
        .field("CarRigid", &CarCameraScript::CarRigid)
        .field("CarCame", &CarCameraScript::CarCame)
        .field("SaveData", &CarCameraScript::SaveData)
        .field("CameraSWv", &CarCameraScript::CameraSWv)
        .field("wantedAngel", &CarCameraScript::wantedAngel)
        .field("wantedHeight", &CarCameraScript::wantedHeight)
        .field("myAngel", &CarCameraScript::myAngel)
        .field("myHeight", &CarCameraScript::myHeight);
}

float lerp_angle(float from, float to, float t) {
    // From 350 to 10 the difference is 20, not -340, so half way gives 360. The result is not
    // wrapped, which the sine and cosine in `place` do not mind.
    const float diff = std::remainder(to - from, 360.0f);  // -180..180
    return from + diff * std::clamp(t, 0.0f, 1.0f);
}

namespace {

/// How far behind and how high the camera follows, by car number.
struct Follow {
    int car;
    float distance, height;  // metres
};
constexpr Follow kFollow[] = {{2, 14, 4}, {1, 6.2f, 1.9f}, {6, 5.8f, 1.3f}};
constexpr Follow kOtherCars{-1, 5.25f, 1};

float yaw_of(engine::Vec3 forward) {
    return std::atan2(forward.x, forward.z) * 57.29578f;
}

}  // namespace

void CarCameraScript::on_start() {
    SaveData = chosen_car(world());
    const Follow* f = &kOtherCars;
    for (const Follow& row : kFollow)
        if (row.car == SaveData) f = &row;
    // Replaces any distance and height set on the component before.
    distance = f->distance;
    height = f->height;
    if (auto* c = car.get()) {
        // Start where the chase settles, behind the car.
        rotationVector.y = yaw_of(c->forward());
        myAngel = rotationVector.y;
        myHeight = c->position().y + height;
        place(*c);
    }
}

void CarCameraScript::place(engine::Object& c) {
    const float yaw = myAngel / 57.29578f;
    // Yaw 0 looks along +z, so the camera stands at the car's z less `distance`.
    engine::Vec3 at = c.position() - engine::Vec3(std::sin(yaw), 0, std::cos(yaw)) * distance;
    at.y = myHeight;
    object().set_position(at);
    object().look_at(c.position() + engine::Vec3(0, aim_height, 0));
}

void CarCameraScript::fixed_update() {
    auto* c = car.get();
    if (!c) return;
    const float dt = world().clock().delta();
    engine::Object& me = object();
    wantedAngel = rotationVector.y;
    wantedHeight = c->position().y + height;
    // With damping 2 and a step of 0.02 s, 4% of the gap closes.
    myAngel = lerp_angle(yaw_of(me.forward()), wantedAngel, rotationDamping * dt);
    myHeight = std::lerp(me.position().y, wantedHeight, std::clamp(heightDamping * dt, 0.0f, 1.0f));
    place(*c);
    rotationVector.y = yaw_of(c->forward()) + (CameraSWv == 1 ? 180.0f : 0.0f);
    const float speed = CarRigid ? glm::length(CarRigid->velocity()) : 0.0f;
    // Computed afresh from `DefaultFOV`, so it never builds up: 20 m/s at 0.02 s adds 2 degrees.
    if (auto* cam = CarCame.get()) cam->field_of_view = DefaultFOV + speed * zoomRacio * dt;
}

}  // namespace game
