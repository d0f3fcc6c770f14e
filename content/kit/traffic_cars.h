#pragma once
// Traffic cars built in code: a body of shaped boxes on four suspended wheels, brake lamps
// and indicator lenses, driven by `AICAR`, tagged "AI". One row per kind.
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "game/traffic/ai_car.h"

namespace content::kit {

enum class TrafficKind { Sedan, Taxi, Bus, Van, Truck };

struct TrafficCarKind {
    TrafficKind kind;
    engine::Vec3 body;                     ///< metres: width, height of the lower body, length
    float cabin_height;                    ///< metres above the lower body
    float cabin_length;                    ///< share of the length
    float wheelbase, track, wheel_radius;  ///< metres
    float mass;                            ///< kilograms
    float top_speed;                       ///< km/h
    float drive_nm;                        ///< drive torque per wheel
    engine::Color paint;
};
const TrafficCarKind& traffic_kind(TrafficKind k);

/// Height of a traffic car's origin above the road (metres): its sensors look from there.
inline constexpr float kTrafficOrigin = 0.7f;

struct TrafficCar {
    engine::Object* car = nullptr;
    game::AICAR* driver = nullptr;  ///< none for a parked car
    engine::render::MeshRenderer *lens_fl = nullptr, *lens_fr = nullptr, *lens_rl = nullptr,
                                 *lens_rr = nullptr;
};

/// A driven car runs on its body and wheels under `AICAR`; a parked one is a piece of
/// scenery (no body, no driver) with its lamps.
enum class TrafficMotion { Driven, Parked };

/// A traffic car of kind `k` standing at `position` (road level) facing `yaw` degrees; its
/// paint is the kind's unless `paint` has some alpha.
TrafficCar build_traffic_car(engine::World& w, engine::Object* parent, const char* name,
                             TrafficKind k, engine::Vec3 position, float yaw,
                             TrafficMotion motion = TrafficMotion::Driven,
                             engine::Color paint = {0, 0, 0, 0});

}  // namespace content::kit
