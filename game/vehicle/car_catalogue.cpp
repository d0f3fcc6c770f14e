#include "game/vehicle/car_catalogue.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace game {
namespace {

using enum CarKind;
using enum Gearbox;
using W = WheelSet;
using L = RearLights;
using enum NitroFlame;

// Drive torque and the released-pedal brake are the numbers the drive-train runs on today;
// the engine, gearbox, brake and size figures are a real vehicle's of the kind, for the
// traffic and the bodies still to be built on them. Manual cars hold no brake with the pedal
// up: the parking brake does that.
// clang-format off
constexpr CarInfo kCars[kCarCount] = {
    // name, kind, gearbox, wheel set, rear lights, nitro flame, air-brake spoiler,
    // kg, drive Nm, released brake Nm, brake Nm, engine {idle, Nm, at rpm, kW, at rpm, redline},
    // forward ratios, reverse, final drive,
    // top km/h, wheelbase m, track m, wheel radius m, suspension {m, N/m, N s/m}, cockpit view m,
    // the engine recording of a super car (none unless given)
    {"compact saloon", Car, Automatic, W::Accent, L::Accent, Nitro, false,
     1000, 150, 300, 1500, {750, 150, 4500, 90, 6300, 6500},
     {2.92f, 1.55f, 1.0f, 0.71f}, 2.4f, 4.0f,
     180, 2.57f, 1.62f, 0.28f, {0.22f, 28000, 3000}, {-0.26f, 0.419f, 0.848f}},
    {"light truck", Truck, Manual, W::Standard, L::Truck, Nitro, false,
     3500, 150, 0, 4000, {650, 320, 1800, 100, 3400, 3800},
     {5.0f, 2.8f, 1.6f, 1.0f, 0.78f}, 4.6f, 4.3f,
     110, 3.3f, 1.7f, 0.38f, {0.25f, 90000, 9000}, {-0.352f, 0.77f, 1.367f}},
    {"city bus", Bus, Manual, W::Bus, L::Bus, Nitro, false,
     12000, 350, 0, 12000, {600, 1000, 1400, 180, 2200, 2500},
     {6.0f, 3.4f, 2.0f, 1.3f, 1.0f}, 5.8f, 5.3f,
     90, 5.9f, 2.05f, 0.5f, {0.3f, 300000, 30000}, {-0.4f, 1.72f, 1.16f}},
    {"hypercar", SuperCar, Automatic, W::Bugatti, L::BugattiLamp, Nitro, true,
     1995, 200, 300, 3500, {900, 1600, 2000, 1100, 6700, 6900},
     {3.0f, 2.1f, 1.6f, 1.2f, 0.98f, 0.8f, 0.65f}, 2.9f, 3.6f,
     420, 2.71f, 1.7f, 0.36f, {0.12f, 60000, 6000}, {-0.26f, 0.305f, 0.97f}, EngineRecording::Bugatti},
    {"city car", Car, Automatic, W::Small, L::Spark, Nitro, false,
     900, 150, 300, 1200, {800, 95, 4000, 50, 6000, 6500},
     {2.92f, 1.55f, 1.0f, 0.71f}, 2.4f, 4.2f,
     150, 2.38f, 1.4f, 0.27f, {0.2f, 24000, 2600}, {-0.2f, 0.443f, 0.633f}},
    {"wedge super car", SuperCar, Automatic, W::Standard, L::Lambor, Nitro, false,
     1575, 500, 300, 3000, {1000, 690, 5500, 515, 8250, 8500},
     {3.9f, 2.4f, 1.7f, 1.3f, 1.05f, 0.85f, 0.7f}, 3.0f, 3.4f,
     350, 2.7f, 1.67f, 0.35f, {0.12f, 55000, 5500}, {-0.283f, 0.195f, 1.237f}},
    {"large saloon", Car, Automatic, W::New1, L::NewCar1, Nitro, false,
     2100, 250, 300, 2200, {700, 450, 1800, 250, 5500, 6500},
     {4.7f, 3.1f, 2.1f, 1.7f, 1.3f, 1.0f, 0.84f}, 3.4f, 2.8f,
     210, 2.9f, 1.6f, 0.34f, {0.22f, 45000, 4500}, {-0.2f, 0.621f, 1.639f}},
    {"mid-engine super car", SuperCar, Automatic, W::New2, L::NewCar2, Nitro, false,
     1500, 500, 300, 3000, {1000, 560, 6500, 470, 8000, 8500},
     {3.6f, 2.4f, 1.7f, 1.3f, 1.05f, 0.85f, 0.7f}, 3.0f, 3.5f,
     325, 2.65f, 1.66f, 0.35f, {0.12f, 55000, 5500}, {-0.283f, 0.195f, 1.237f}, EngineRecording::Lambor},
    {"hatchback", Car, Automatic, W::Standard, L::Plain, Nitro, false,
     1250, 200, 300, 1700, {750, 250, 1750, 110, 5500, 6500},
     {4.1f, 2.3f, 1.5f, 1.1f, 0.86f, 0.7f}, 3.4f, 3.6f,
     200, 2.64f, 1.55f, 0.31f, {0.2f, 32000, 3200}, {-0.335f, 0.23f, 0.947f}},
    {"mid-size saloon", Car, Automatic, W::K9, L::K9, Nitro, false,
     1600, 300, 300, 2000, {700, 350, 4000, 200, 6000, 6500},
     {4.7f, 2.8f, 1.8f, 1.4f, 1.0f, 0.8f}, 3.8f, 3.2f,
     230, 2.8f, 1.6f, 0.33f, {0.22f, 38000, 3800}, {-0.2f, 0.39f, 0.936f}},
    {"grand tourer", SuperCar, Automatic, W::Ferrari, L::FerrariLamps, Nitro, false,
     1500, 600, 300, 3200, {1000, 760, 6000, 588, 8500, 8900},
     {3.1f, 2.2f, 1.6f, 1.25f, 1.0f, 0.82f, 0.66f}, 2.9f, 3.9f,
     340, 2.72f, 1.68f, 0.35f, {0.12f, 58000, 5800}, {-0.23f, 0.22f, 0.83f}, EngineRecording::Ferrari},
    {"hybrid hypercar", SuperCar, Automatic, W::LaFerrari, L::LaFerrariLamps, NitroLafe, false,
     1585, 200, 300, 3400, {1000, 900, 6750, 708, 9000, 9250},
     {3.1f, 2.2f, 1.6f, 1.25f, 1.0f, 0.82f, 0.66f}, 2.9f, 4.0f,
     350, 2.65f, 1.66f, 0.35f, {0.12f, 60000, 6000}, {-0.23f, 0.22f, 0.83f}, EngineRecording::LaFerrari},
    // The motorbike has its own controller, which shifts for the rider; the car object rolls on
    // the standard wheel set and takes the hatchback's cockpit view for it.
    {"motorbike", Motorbike, Automatic, W::Standard, L::None, Nitro, false,
     200, 200, 300, 800, {1200, 65, 7000, 50, 9000, 10000},
     {2.8f, 1.9f, 1.5f, 1.25f, 1.1f, 1.0f}, 0, 2.9f,
     180, 1.45f, 0, 0.3f, {0.12f, 20000, 1500}, {-0.335f, 0.23f, 0.947f}},
};
// clang-format on

}  // namespace

const CarInfo& car_info(int car, engine::EventLog* log) {
    if (car >= 0 && car < kCarCount) return kCars[car];
    if (log)
        log->error(fmt::format("car number {} is not between 0 and {}; using car 0 ({})", car,
                               kCarCount - 1, kCars[0].name));
    return kCars[0];
}

}  // namespace game
