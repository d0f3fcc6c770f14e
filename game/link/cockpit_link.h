#pragma once
// How the cockpit and the car talk: what each reads and writes of the other, and nothing
// more. game/cockpit and game/vehicle include this instead of each other: the car
// (`CarControleScriptAndroid`) implements `CarLink` and the stick `StickLink`, the cockpit
// controller (`GearSwich`) implements `CockpitLink`, the road-test examiner (`SceneJuhang`)
// `RoadExaminerLink`; the free functions are the vehicle's
// half, answered from its car catalogue.
//
// A reflected reference of one of these types (`GearSwich::imt`, `CarControleScriptAndroid::
// imt2`) takes any component that implements it, so scenes set them as before.
#include <string>

#include "engine/core/world.h"

namespace game {

/// Lever positions of the automatic gear lever (the slider's whole values).
enum Lever { kLeverP = 0, kLeverR = 1, kLeverN = 2, kLeverD = 3 };

/// What the cockpit reads and writes of the car.
class CarLink : public engine::Component {
  public:
    /// The speed figure (`currentSpeed`: metres per second times 3, read as km/h).
    virtual int speed_kmh() const = 0;
    virtual bool brake_held() const = 0;           ///< the brake pedal is down
    virtual bool accelerator_floored() const = 0;  ///< full demand from the pedal
    // What the parking brake and the lever ask of the drive.
    virtual void set_hold_brake(float newton_metres) = 0;  ///< brake torque while standing
    virtual void set_creep(float demand) = 0;              ///< -1..1 of the engine's torque
    virtual void set_build_up(float coefficient) = 0;      ///< 0..1, how fast demand grows
    virtual void set_reverse(bool on) = 0;
    /// The brake pedal pressed and released, as the pedal's own handlers do.
    virtual void press_brake() = 0;
    virtual void release_brake() = 0;
    /// The rear-view mirror the camera views show and hide: the car's child "BackMirror".
    virtual engine::Object* back_mirror() const { return object().find_child("BackMirror"); }
};

/// What the cockpit reads of the manual gear stick.
class StickLink : public engine::Component {
  public:
    /// 0 neutral, 1..5 forward gears, 6 reverse.
    virtual int stick_gear() const = 0;
};

/// What the car reads and writes of the cockpit.
class CockpitLink : public engine::Component {
  public:
    virtual int lever() const = 0;  ///< a `Lever`
    virtual bool engine_on() const = 0;
    virtual bool parking_brake_released() const = 0;
    virtual bool starter_cranking() const = 0;  ///< the starter's sound plays
    virtual bool skills_test() const = 0;       ///< the skills course's examiner runs
    /// The turn signal on alone: 1 left, 2 right, 0 none or both.
    virtual int signal_alone() const = 0;
    /// Switches signal `side` off as its switch does, marking it cancelled by the wheel.
    virtual void cancel_signal(int side) = 0;
    /// Clears the marks of signals cancelled by the wheel.
    virtual void clear_signal_cancels() = 0;
    /// The car's brake pedal went down or up.
    virtual void brake_pedal(bool held) = 0;
    /// Applies the lever's position to the car again (the brake released).
    virtual void apply_lever() = 0;
    /// The lever takes touches (and its hint hides), or not.
    virtual void set_lever_usable(bool on) = 0;
    /// Raises penalty `code` (a collision, the following distance).
    virtual void raise(int code) = 0;
    /// Sets the instruction line.
    virtual void say(const std::string& line) = 0;
};

/// What the car reads of the road-test examiner.
class RoadExaminerLink : public engine::Component {
  public:
    /// The skid penalty is suspended (the car is on the road-edge line).
    virtual bool skid_penalty_suspended() const = 0;
};

/// A super car's own engine recordings, started by the cockpit (`EngineSound_*`).
enum class EngineRecording { None, Lambor, Ferrari, Bugatti, LaFerrari };

/// What the cockpit needs to know of car number `car`.
struct CarFacts {
    bool manual;              ///< clutch pedal and gear stick
    bool motorbike;           ///< its own canvas, pack and camera
    float released_brake_nm;  ///< hold-brake torque with the parking brake released in P
    EngineRecording engine_recording;
};
CarFacts car_facts(int car);
/// The chosen car number ("carnum"); a number outside the catalogue reads as car 0.
int chosen_car(engine::World& w);

}  // namespace game
