#pragma once
// The motorbike the player rides in free driving (car number 12). A rigid body on two
// suspended wheels: the rear wheel drives, both brake, the front wheel steers less the faster
// the bike goes. Two wheels in a line cannot stand by themselves, so every physics step the
// body's roll is taken out (the stabilising spin) and its rate of turn is drawn towards the
// one the front wheel steers; the model leans into the turn instead,
// by the lean that the speed and the rate of turn ask for. The player's bindings for
// accelerate, brake and steering (game/settings/bindings.h: keys, triggers, stick) and the
// touch buttons of the bike's canvas work the same four controls. The brake at rest, pressed
// anew, backs the bike off at a walking pace. A tuning value out of its range is put back to
// its last sound value with a log line.
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/text.h"
#include "game/names.h"

namespace game {

/// The bike's controls, as the touch buttons name them to `hold` and `let_go`.
enum class BikeControl { Throttle = 0, Brake = 1, Left = 2, Right = 3 };
inline constexpr int kBikeControls = 4;

class MotorbikeController : public engine::Component {
    JIAKAO_COMPONENT(MotorbikeController)
  public:
    Ref<engine::RigidBody> body;
    Ref<engine::WheelCollider> front_wheel, rear_wheel;
    ObjRef lean_frame;                 ///< the model, turned about its forward axis by `lean`
    ObjRef fork;                       ///< turned about its up axis by the front wheel's steer
    ObjRef front_spin, rear_spin;      ///< the wheels' meshes, spun about their axles
    ObjRef brake_lamp;                 ///< shown while the brake is held
    SoundRef engine_sound;             ///< the engine loop; its pitch follows speed and throttle
    Ref<engine::ui::Text> speed_text;  ///< the canvas's read-out

    float drive_torque = 330;  ///< newton metres at the rear wheel, full throttle
    /// Newton metres at full brake, front and rear: about 0.8 g, short of locking either.
    float front_brake_torque = 350, rear_brake_torque = 220;
    float reverse_torque = 90;  ///< newton metres backing off
    float coast_torque = 12;    ///< newton metres on each wheel with nothing held
    float hold_torque = 250;    ///< newton metres on each wheel standing still
    float top_speed = 25;       ///< metres per second
    float reverse_speed = 2;    ///< metres per second
    float full_lock = 30;       ///< degrees of the front wheel, at a walk
    /// Metres per second squared a full lock may ask for: the faster, the less the front
    /// wheel turns.
    float max_side_accel = 6;
    float steer_rate = 2.5f;  ///< of full lock per second, turning in and back
    float upright_rate = 40;  ///< per second: how fast a roll is taken out
    /// Per second: how fast the rate of turn is brought to the one the front wheel steers
    /// (speed times the steer's tangent over the wheelbase), so a light rear wheel under
    /// braking does not swing round.
    float track_rate = 25;
    float max_lean = 40;                        ///< degrees the model leans at most
    float idle_pitch = 0.7f, top_pitch = 1.9f;  ///< the engine loop's rate at rest and at top

    // What the bike does now.
    float throttle = 0, brake = 0;  ///< 0..1
    float steer = 0;                ///< -1 full left .. 1 full right
    float speed = 0;                ///< metres per second along the bike, backwards negative
    float lean = 0;                 ///< degrees, positive leaning right
    int currentSpeed = 0;           ///< the speed figure, by the cars' rule (`speed_figure`)
    int reversing = 0;              ///< 1 while backing off

    /// A finger on a control (a `BikeControl` number); another number is refused with a log line.
    void hold(int control);
    void let_go(int control);

    void on_start() override;
    void fixed_update() override;
    void update() override;

    /// The tuning fields and their sound ranges, in declaration order.
    struct Tuning {
        const char* name;
        float MotorbikeController::*field;
        float min, max;
    };
    static const std::vector<Tuning>& tuning();

  private:
    bool control_known(int control, const char* what);
    /// Puts back, with a log line, every tuning field out of its range (or not finite).
    void keep_tuning_sound();
    std::vector<float> sound_;  // the last sound value of each tuning field
    bool touch_[kBikeControls] = {};
    bool brake_was_ = false;
    float spin_front_ = 0, spin_rear_ = 0;  // degrees
};

}  // namespace game
