#pragma once
// Pedals, clutch and gear into wheel torques and a steer angle, for any car: the player's car
// runs it from CarControleScriptAndroid, a traffic car can run it with no player, no cockpit
// and no UI (this header and its source reach only the car catalogue and the wheels).
#include <optional>
#include <vector>

#include "game/vehicle/car_catalogue.h"

namespace engine {
class WheelCollider;
}

namespace game {

/// Speed figure of a body speed: metres per second times 3, halves to even.
int speed_figure(float metres_per_second);

/// The four wheels a car drives on; any may be missing.
struct CarWheels {
    engine::WheelCollider *front_left = nullptr, *front_right = nullptr, *rear_left = nullptr,
                          *rear_right = nullptr;
    /// Rear-left, rear-right, front-left, front-right, the missing left out: the order the
    /// brakes are written in.
    std::vector<engine::WheelCollider*> all() const;
};

class Drivetrain {
  public:
    explicit Drivetrain(const CarInfo& car) : car_(&car) {}
    const CarInfo& car() const { return *car_; }

    /// The drive coefficient (0 to 0.88) after one frame: at full demand (1 or -1) it climbs
    /// 0.08 a frame while under 0.8; creeping (demand 0.1 or -0.07) with the lever in D or R
    /// it is 0.8 at once.
    static float build_up(float coefficient, float demand, bool lever_in_gear);

    /// Newton metres of motor torque on every wheel this frame: `max_torque_nm` times the
    /// demand and the coefficient. A manual car gets it only inside the stick gear's window of
    /// speed figures, none above it, and keeps last frame's torque below it (no value).
    std::optional<float> motor_torque(float max_torque_nm, float demand, float coefficient,
                                      int stick_gear, int speed_figure) const;

    /// Newton metres of brake torque on a wheel this frame: held, 40 more than last frame;
    /// released, `released_nm`.
    static float brake_torque(float last_nm, bool held, float released_nm);

    /// Writes this frame's torques into the wheels (a motor torque of no value leaves it).
    static void apply(const std::vector<engine::WheelCollider*>& wheels,
                      std::optional<float> motor_nm, bool brake_held, float released_brake_nm);

    /// Turns both front wheels to `degrees` about the car's up axis.
    static void steer(const CarWheels& wheels, float degrees);

  private:
    const CarInfo* car_;
};

}  // namespace game
