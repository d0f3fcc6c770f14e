#pragma once
// Tuning of every car body in one table: masses, sizes, suspension, friction. What each
// car number is (torques, gearbox, engine) is game/vehicle/car_catalogue.
#include "engine/core/math.h"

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

}  // namespace content
