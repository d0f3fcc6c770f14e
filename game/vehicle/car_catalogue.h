#pragma once
// What every car number is: one row per car of the garage, read wherever a car's
// properties are needed instead of switching on the number.
#include <array>

#include "engine/core/math.h"
#include "game/link/cockpit_link.h"
#include "game/vehicle/car_number.h"

namespace engine {
class EventLog;
}

namespace game {

enum class CarKind { Car, Truck, Bus, SuperCar, Motorbike };
/// How the player shifts: Manual is the clutch pedal and the gear stick, Automatic the lever.
enum class Gearbox { Automatic, Manual };
/// Which of the car object's wheel sets (wheel meshes) the car rolls on.
enum class WheelSet { Standard, Small, Bus, Accent, Bugatti, New1, New2, K9, Ferrari, LaFerrari };
/// Which rear lights show braking and reversing: a family's looks on its rear-light material,
/// or lamp objects switched on (the Lamps sets); None for the motorbike, whose lights are its own.
enum class RearLights {
    Accent,
    Truck,
    Bus,
    BugattiLamp,
    Spark,
    Lambor,
    NewCar1,
    NewCar2,
    Plain,
    K9,
    FerrariLamps,
    LaFerrariLamps,
    None
};
/// Which flame object shows while the accelerator is held with the nitro on.
enum class NitroFlame { Nitro, NitroLafe };

struct EngineCurve {
    float idle_rpm;         ///< revolutions per minute
    float peak_torque_nm;   ///< newton metres at the crank
    float peak_torque_rpm;  ///< revolutions per minute
    float peak_power_kw;    ///< kilowatts at the crank
    float peak_power_rpm;   ///< revolutions per minute
    float redline_rpm;      ///< revolutions per minute
};

struct Suspension {
    float travel_m;         ///< metres
    float spring_n_per_m;   ///< newtons per metre, each wheel
    float damper_ns_per_m;  ///< newton seconds per metre, each wheel
};

inline constexpr int kMaxGears = 7;

struct CarInfo {
    const char* name;
    CarKind kind;
    Gearbox gearbox;
    WheelSet wheels;
    RearLights rear_lights;
    NitroFlame nitro_flame;
    bool air_brake_spoiler;   ///< the spoiler rises on a hard stop with the nitro on
    float mass_kg;            ///< kilograms, kerb weight
    float drive_torque_nm;    ///< newton metres on every wheel at full demand (all four driven)
    float released_brake_nm;  ///< newton metres on every wheel while the brake pedal is up
    float brake_torque_nm;    ///< newton metres the brakes of one wheel give at most
    EngineCurve engine;
    std::array<float, kMaxGears>
        gear_ratios;       ///< forward gears, engine turns per shaft turn; 0 unused
    float reverse_ratio;   ///< engine turns per shaft turn
    float final_drive;     ///< shaft turns per wheel turn
    float top_speed_kmh;   ///< kilometres per hour
    float wheelbase_m;     ///< metres between the axles
    float track_m;         ///< metres between the left and right wheel centres
    float wheel_radius_m;  ///< metres
    Suspension suspension;
    engine::Vec3 cockpit_view_m;  ///< metres from the car's origin to the driver's-seat camera
    /// The engine recordings the cockpit starts once the starter is through.
    EngineRecording engine_recording = EngineRecording::None;

    bool manual() const { return gearbox == Gearbox::Manual; }
};

/// The row of car number `car`. A number outside 0..12 gets car 0's row and, when `log` is
/// given, a line saying so.
const CarInfo& car_info(int car, engine::EventLog* log = nullptr);

}  // namespace game
