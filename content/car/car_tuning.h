#pragma once
// Tuning of every car body in one table: masses, sizes, suspension, friction. What each
// car number is (torques, gearbox, engine) is game/vehicle/car_catalogue.
#include <array>

#include "engine/core/math.h"
#include "game/vehicle/car_catalogue.h"

namespace content {

struct CarTuning {
    const char* family;         ///< name prefix of the body's parts
    float mass;                 ///< kilograms
    engine::Vec3 body;          ///< metres: width, height, length of the body box
    float wheel_radius;         ///< metres
    float track;                ///< metres between the left and right wheel centres
    float wheelbase;            ///< metres between the front and rear axles
    float suspension_distance;  ///< metres of travel
    float spring;               ///< newtons per metre
    float damper;               ///< newton seconds per metre
    float rolling;              ///< newtons of tyre rolling resistance
    float losses;               ///< newtons per metre per second of drive-line losses
    float air;                  ///< newtons per (metre per second) squared of air drag
    engine::Color paint;
};

/// Car 0, the small saloon every learner starts in.
inline constexpr CarTuning kSaloon{
    "Accent",
    1000,                  // a light compact saloon
    {1.72f, 1.0f, 4.25f},  // the body box sits between the axles' height and the roof line
    0.28f,                 // 13-inch wheels
    1.62f,                 // the tyres stand a little proud of the body's sides
    2.57f,
    0.22f,
    28000,  // about 1.7 Hz with a quarter of the mass on each wheel
    3000,   // a little under critical damping
    // The tyres' own rolling loss is in the wheel model. Released in D the creep torque
    // settles against these at a walking pace (about 2 m/s); at full demand they leave a
    // top speed near 35 m/s.
    0,
    30,
    0.4f,
    {0.82f, 0.1f, 0.12f, 1},
};

/// One of the car object's wheel families: four wheels, their meshes and contact objects.
struct WheelFamily {
    float radius;               ///< metres
    float half_track;           ///< metres from the car's centre line to a wheel's centre
    float front_axle_z;         ///< metres forward of the car's origin
    float rear_axle_z;          ///< metres (negative: behind the origin)
    float suspension_distance;  ///< metres of travel
    float spring;               ///< newtons per metre
    float damper;               ///< newton seconds per metre
    float tyre_width;           ///< metres
    float rim;                  ///< rim radius over tyre radius
    int spokes;                 ///< 0: a plain disc
    engine::Color rim_colour;
};

// Springs give about 1.7 Hz on a quarter of the heaviest body the family carries, dampers a
// little under critical damping, as the saloon's.
// clang-format off
inline constexpr std::array<WheelFamily, 10> kWheelFamilies = {{
    // radius, half track, front axle, rear axle, travel, N/m, N s/m, tyre, rim, spokes, colour
    {0.32f, 0.78f, 1.35f, -1.25f, 0.22f, 42000, 4200, 0.24f, 0.62f, 5, {0.78f, 0.79f, 0.8f, 1}},    // Standard
    {0.27f, 0.7f, 1.05f, -1.15f, 0.2f, 25000, 2700, 0.2f, 0.58f, 4, {0.6f, 0.62f, 0.65f, 1}},       // Small
    {0.5f, 1.02f, 1.2f, -5.6f, 0.25f, 90000, 9000, 0.3f, 0.55f, 0, {0.82f, 0.82f, 0.8f, 1}},        // Bus
    {kSaloon.wheel_radius, kSaloon.track / 2, kSaloon.wheelbase / 2, -kSaloon.wheelbase / 2,
     kSaloon.suspension_distance, kSaloon.spring, kSaloon.damper, 0.22f, 0.6f, 5, {0.75f, 0.76f, 0.78f, 1}},  // Accent
    {0.36f, 0.85f, 1.35f, -1.35f, 0.14f, 38000, 4000, 0.28f, 0.72f, 10, {0.25f, 0.26f, 0.3f, 1}},  // Bugatti
    {0.34f, 0.8f, 1.45f, -1.5f, 0.22f, 38000, 4000, 0.24f, 0.66f, 6, {0.8f, 0.81f, 0.83f, 1}},     // New1
    {0.34f, 0.79f, 1.3f, -1.35f, 0.14f, 38000, 4000, 0.27f, 0.7f, 5, {0.15f, 0.15f, 0.17f, 1}},    // New2
    {0.33f, 0.74f, 1.35f, -1.45f, 0.2f, 34000, 3600, 0.23f, 0.64f, 7, {0.72f, 0.73f, 0.76f, 1}},   // K9
    {0.35f, 0.84f, 1.4f, -1.3f, 0.14f, 38000, 4000, 0.27f, 0.7f, 5, {0.85f, 0.82f, 0.3f, 1}},      // Ferrari
    {0.35f, 0.84f, 1.4f, -1.28f, 0.14f, 38000, 4000, 0.28f, 0.72f, 10, {0.12f, 0.12f, 0.13f, 1}},  // LaFerrari
}};
// clang-format on
static_assert(kWheelFamilies.size() == static_cast<size_t>(game::WheelSet::LaFerrari) + 1);

inline const WheelFamily& wheel_family(game::WheelSet s) {
    return kWheelFamilies[static_cast<size_t>(s)];
}

}  // namespace content
