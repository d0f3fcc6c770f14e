#include "game/vehicle/drivetrain.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "engine/physics/wheel_collider.h"
#include "engine/reflect/value.h"

namespace game {
namespace {

/// The manual stick's windows of speed figures: above `cut_above` the motor gives nothing,
/// from `drive_from` up it drives; between 0 and `drive_from` the last torque stays.
struct StickWindow {
    int drive_from, cut_above;
};
constexpr int kNoCut = std::numeric_limits<int>::max();
constexpr StickWindow kStickWindows[] = {
    {0, -1},      // 0 neutral: never drives
    {0, 20},      // 1
    {0, 30},      // 2
    {20, 40},     // 3
    {30, 60},     // 4
    {50, 120},    // 5
    {0, kNoCut},  // 6 reverse
};

}  // namespace

int speed_figure(float metres_per_second) {
    // The default rounding mode sends exact halves to the even neighbour; a speed past what an
    // int holds (a body flung by a script) shows the largest figure.
    return engine::checked_int(std::fabs(std::nearbyint(metres_per_second * 3.0f)))
        .value_or(std::numeric_limits<int>::max());
}

std::vector<engine::WheelCollider*> CarWheels::all() const {
    std::vector<engine::WheelCollider*> out;
    for (auto* w : {rear_left, rear_right, front_left, front_right})
        if (w) out.push_back(w);
    return out;
}

float Drivetrain::build_up(float coefficient, float demand, bool lever_in_gear) {
    const bool full = demand == 1.0f || demand == -1.0f;
    if (full && coefficient < 0.8f) coefficient += 0.08f;
    if ((demand == 0.1f || demand == -0.07f) && lever_in_gear) coefficient = 0.8f;
    return coefficient;
}

std::optional<float> Drivetrain::motor_torque(float max_torque_nm, float demand, float coefficient,
                                              int stick_gear, int speed_figure) const {
    const float torque = max_torque_nm * demand * coefficient;
    if (!car_->manual()) return torque;
    if (stick_gear < 0 || stick_gear >= static_cast<int>(std::size(kStickWindows)))
        return std::nullopt;
    const StickWindow& w = kStickWindows[stick_gear];
    if (speed_figure > w.cut_above) return 0.0f;
    if (speed_figure >= w.drive_from) return torque;
    return std::nullopt;
}

float Drivetrain::brake_torque(float last_nm, bool held, float released_nm) {
    return held ? last_nm + 40 : released_nm;
}

void Drivetrain::apply(const std::vector<engine::WheelCollider*>& wheels,
                       std::optional<float> motor_nm, bool brake_held, float released_brake_nm) {
    for (auto* w : wheels) {
        if (motor_nm) w->motor_torque = *motor_nm;
        w->brake_torque = brake_torque(w->brake_torque, brake_held, released_brake_nm);
    }
}

void Drivetrain::steer(const CarWheels& wheels, float degrees) {
    for (auto* w : {wheels.front_left, wheels.front_right})
        if (w) w->steer_angle = degrees;
}

}  // namespace game
