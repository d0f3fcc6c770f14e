#include "game/bike/motorbike_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/focus.h"
#include "game/settings/bindings.h"
#include "game/vehicle/drivetrain.h"

namespace game {

namespace {

/// The player's action that works each control, by `BikeControl`: the cars' keys and
/// controller inputs ride the bike too.
constexpr settings::Action kActionOf[kBikeControls] = {
    settings::Action::Accelerate, settings::Action::Brake, settings::Action::SteerLeft,
    settings::Action::SteerRight};

constexpr float kGravity = 9.81f;  // metres per second squared
constexpr float kAtRest = 0.3f;    // metres per second: standing
constexpr float kLeanRate = 6;     // per second: the model follows the lean it is asked

/// Moves `value` towards `target` by at most `step`.
float approach(float value, float target, float step) {
    return value + std::clamp(target - value, -step, step);
}

}  // namespace

void MotorbikeController::describe(engine::TypeBuilder<MotorbikeController>& t) {
#define FIELD(n) t.field(#n, &MotorbikeController::n)
    FIELD(body);
    FIELD(front_wheel);
    FIELD(rear_wheel);
    FIELD(lean_frame);
    FIELD(fork);
    FIELD(front_spin);
    FIELD(rear_spin);
    FIELD(brake_lamp);
    FIELD(engine_sound);
    FIELD(speed_text);
    FIELD(drive_torque);
    FIELD(front_brake_torque);
    FIELD(rear_brake_torque);
    FIELD(reverse_torque);
    FIELD(coast_torque);
    FIELD(hold_torque);
    FIELD(top_speed);
    FIELD(reverse_speed);
    FIELD(full_lock);
    FIELD(max_side_accel);
    FIELD(steer_rate);
    FIELD(upright_rate);
    FIELD(track_rate);
    FIELD(max_lean);
    FIELD(idle_pitch);
    FIELD(top_pitch);
    FIELD(throttle);
    FIELD(brake);
    FIELD(steer);
    FIELD(speed);
    FIELD(lean);
    FIELD(currentSpeed);
    FIELD(reversing);
#undef FIELD
    t.op("hold", &MotorbikeController::hold);
    t.op("let_go", &MotorbikeController::let_go);
}

const std::vector<MotorbikeController::Tuning>& MotorbikeController::tuning() {
    using M = MotorbikeController;
    static const std::vector<Tuning> table = {
        {"drive_torque", &M::drive_torque, 0, 5000},
        {"front_brake_torque", &M::front_brake_torque, 0, 5000},
        {"rear_brake_torque", &M::rear_brake_torque, 0, 5000},
        {"reverse_torque", &M::reverse_torque, 0, 2000},
        {"coast_torque", &M::coast_torque, 0, 1000},
        {"hold_torque", &M::hold_torque, 0, 5000},
        {"top_speed", &M::top_speed, 0.5f, 100},
        {"reverse_speed", &M::reverse_speed, 0.1f, 20},
        {"full_lock", &M::full_lock, 0, 60},
        {"max_side_accel", &M::max_side_accel, 0.1f, 30},
        {"steer_rate", &M::steer_rate, 0.1f, 50},
        {"upright_rate", &M::upright_rate, 0, 50},  // at most the whole roll in one step
        {"track_rate", &M::track_rate, 0, 50},
        {"max_lean", &M::max_lean, 0, 60},
        {"idle_pitch", &M::idle_pitch, 0.1f, 4},
        {"top_pitch", &M::top_pitch, 0.1f, 4},
    };
    return table;
}

void MotorbikeController::keep_tuning_sound() {
    const auto& table = tuning();
    if (sound_.empty())  // a value unsound from the start falls back to its range's least
        for (const Tuning& t : table) {
            const float v = this->*t.field;
            sound_.push_back(v >= t.min && v <= t.max ? v : t.min);
        }
    for (size_t i = 0; i < table.size(); ++i) {
        float& v = this->*table[i].field;
        if (v >= table[i].min && v <= table[i].max) {  // false for NaN too
            sound_[i] = v;
            continue;
        }
        world().log().line(fmt::format("motorbike: {} = {} refused (it is {} to {}); kept {}",
                                       table[i].name, v, table[i].min, table[i].max, sound_[i]));
        v = sound_[i];
    }
}

bool MotorbikeController::control_known(int control, const char* what) {
    if (control >= 0 && control < kBikeControls) return true;
    world().log().line(fmt::format("motorbike: {} of control {} refused: the controls are 0 to {}",
                                   what, control, kBikeControls - 1));
    return false;
}

void MotorbikeController::hold(int control) {
    if (control_known(control, "hold")) touch_[control] = true;
}

void MotorbikeController::let_go(int control) {
    if (control_known(control, "let go")) touch_[control] = false;
}

void MotorbikeController::on_start() {
    keep_tuning_sound();
    if (auto* s = engine_sound.get(); s && !s->is_playing()) s->play();
}

void MotorbikeController::fixed_update() {
    auto* b = body.get();
    auto* front = front_wheel.get();
    auto* rear = rear_wheel.get();
    if (!b || !front || !rear) return;
    keep_tuning_sound();
    const float dt = world().clock().delta();

    // The controls: a finger on a button is full; a key, a trigger or a stick by how far it
    // is pushed.
    const bool keys = !ui::panel_owns_keys(world());
    const settings::Bindings& bound = settings::bindings(world());
    float pushed[kBikeControls];  // 0..1
    for (int c = 0; c < kBikeControls; ++c)
        pushed[c] = touch_[c] ? 1.0f : keys ? bound.level(world().input(), kActionOf[c]) : 0.0f;
    throttle = pushed[int(BikeControl::Throttle)];
    brake = pushed[int(BikeControl::Brake)];
    const float turn = pushed[int(BikeControl::Right)] - pushed[int(BikeControl::Left)];
    steer = approach(steer, turn, steer_rate * dt);

    const engine::Object& o = b->object();
    const engine::Vec3 forward = o.forward();
    speed = glm::dot(b->velocity(), forward);

    // The brake pressed anew at rest backs off; letting it go ends that.
    const bool brake_now = brake > 0;
    if (brake_now && !brake_was_ && std::fabs(speed) < kAtRest) reversing = 1;
    if (!brake_now) reversing = 0;
    brake_was_ = brake_now;

    float motor = 0, front_brakes = 0, rear_brakes = 0;
    if (reversing) {
        motor = speed > -reverse_speed ? -reverse_torque : 0.0f;
    } else if (brake_now) {
        front_brakes = front_brake_torque * brake;
        rear_brakes = rear_brake_torque * brake;
    } else if (throttle > 0) {
        motor = speed < top_speed ? drive_torque * throttle : 0.0f;
    } else {
        front_brakes = rear_brakes = std::fabs(speed) < kAtRest ? hold_torque : coast_torque;
    }
    rear->motor_torque = motor;
    rear->brake_torque = rear_brakes;
    front->brake_torque = front_brakes;
    const float wheelbase = std::max(  // metres; wheels put together still steer
        0.1f, glm::length(front->object().local_position() - rear->object().local_position()));
    // tan(lock) = side acceleration * wheelbase / speed squared
    const float lock = std::min(full_lock, glm::degrees(std::atan(max_side_accel * wheelbase /
                                                                  std::max(speed * speed, 1e-3f))));
    front->steer_angle = steer * lock;

    // The stabilising spin: the roll about the bike's own forward axis is taken out, and the
    // rate of turn follows the front wheel.
    const float roll = std::asin(std::clamp(o.right().y, -1.0f, 1.0f));  // radians, left up > 0
    engine::Vec3 spin = b->angular_velocity();
    spin += forward * (-upright_rate * roll - glm::dot(spin, forward));
    const float steered = speed * std::tan(glm::radians(front->steer_angle)) / wheelbase;
    const float yaw = glm::dot(spin, o.up());  // radians per second, turning right > 0
    spin += o.up() * ((steered - yaw) * std::min(1.0f, track_rate * dt));
    b->set_angular_velocity(spin);

    // The model leans by the angle that balances the turn (tan lean = v yaw rate / g).
    const float yaw_rate = glm::dot(spin, o.up());
    const float wanted =
        std::clamp(glm::degrees(std::atan(speed * yaw_rate / kGravity)), -max_lean, max_lean);
    lean = approach(lean, wanted, kLeanRate * max_lean * dt);
}

void MotorbikeController::update() {
    const float dt = world().clock().delta();
    currentSpeed = speed_figure(speed);
    if (auto* m = lean_frame.get()) m->set_local_euler_angles({0, 0, -lean});
    if (auto* f = fork.get())
        f->set_local_euler_angles({0, front_wheel ? front_wheel->steer_angle : 0.0f, 0});
    auto turn = [&](const ObjRef& mesh, const Ref<engine::WheelCollider>& wheel, float& angle) {
        if (!wheel || !mesh) return;
        angle = std::fmod(angle + wheel->rpm() * 6.0f * dt, 360.0f);  // rpm to degrees a second
        mesh->set_local_euler_angles({angle, 0, 0});
    };
    turn(front_spin, front_wheel, spin_front_);
    turn(rear_spin, rear_wheel, spin_rear_);
    if (auto* lamp = brake_lamp.get()) lamp->set_active(brake > 0 && !reversing);
    if (auto* s = engine_sound.get()) {
        const float pace = std::clamp(std::fabs(speed) / top_speed, 0.0f, 1.0f);
        s->pitch = idle_pitch + (top_pitch - idle_pitch) * pace + 0.15f * throttle;
    }
    if (auto* t = speed_text.get()) t->text = fmt::format("{} km/h", currentSpeed);
}

}  // namespace game
