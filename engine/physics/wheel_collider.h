#pragma once
// A suspended wheel on a child object of a rigid body. The object's position is the top of
// the suspension travel and its axes are the wheel's (up, forward, right); the wheel hangs up
// to `suspension_distance` below it. Every step it casts its ray down, pushes the body up by
// a spring and damper (the spring carries the body's weight at the target position), spins
// from motor and brake torque and the tyre's grip, and applies the tyre forces from the
// friction curves and the load at the contact point.
//
// Fields are plain data read at every step. A value that is not finite (or out of range:
// a radius, mass or curve slip that is not positive, a negative brake torque) is refused
// with a log line and the field goes back to its last sound value.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/record_link.h"
#include "engine/reflect/describe.h"

namespace engine {

struct WheelRecord;

/// Grip against slip: rises from 0 to the extremum, falls to the asymptote, stays there.
/// Values are friction coefficients (force over load) and are multiplied by `stiffness`.
struct FrictionCurve {
    float extremum_slip = 0.4f;
    float extremum_value = 1;
    float asymptote_slip = 0.8f;
    float asymptote_value = 0.5f;
    float stiffness = 1;  ///< 0 = no grip; change it alone to make a wheel slide
    /// Coefficient (times stiffness) at the absolute value of `slip`.
    float evaluate(float slip) const;
    /// Every value finite, slips positive and increasing, values and stiffness not negative.
    bool sound() const;
    bool operator==(const FrictionCurve&) const = default;
};

/// The wheel's contact with the ground during the last step.
struct WheelHit {
    Vec3 point{};         ///< metres, world
    Vec3 normal{};        ///< ground normal
    Vec3 forward_dir{};   ///< rolling direction in the ground plane
    Vec3 sideways_dir{};  ///< right of forward_dir in the ground plane
    float force = 0;      ///< newtons of suspension load
    /// (rim speed - ground speed) / ground speed: > 0 spinning, < 0 braking, -1 locked.
    float forward_slip = 0;
    /// Sideways over forward ground speed (the slip angle's tangent), > 0 sliding right.
    float sideways_slip = 0;
    Object* collider = nullptr;  ///< the collider touched; do not keep it across frames
};

class WheelCollider : public Component {
    JIAKAO_COMPONENT(WheelCollider)

  public:
    float radius = 0.35f;              ///< metres
    float suspension_distance = 0.3f;  ///< metres of travel
    float spring = 35000;              ///< newtons per metre
    float damper = 4500;               ///< newton seconds per metre
    float target_position = 0.5f;      ///< rest point of the travel: 0 extended .. 1 compressed
    float mass = 20;                   ///< kilograms, for the wheel's spin inertia
    float motor_torque = 0;            ///< newton metres, positive drives forward
    float brake_torque = 0;            ///< newton metres, >= 0
    float steer_angle = 0;             ///< degrees about the wheel's up axis, positive turns right
    /// Share of the load that resists rolling (about 0.01 on asphalt); holds a free car still.
    float rolling_resistance = 0.005f;
    FrictionCurve forward_friction{0.4f, 1, 0.8f, 0.5f, 1};
    FrictionCurve sideways_friction{0.2f, 1, 0.5f, 0.75f, 1};

    /// Revolutions per minute, positive rolling forward.
    float rpm() const { return rpm_; }
    bool is_grounded() const;
    /// False (hit untouched) while the wheel is in the air or has no body.
    bool get_ground_hit(WheelHit& hit) const;
    /// Where the wheel's centre is and how it is turned (steer and spin), for its mesh.
    void world_pose(Vec3& position, Quat& rotation) const;
    /// Kilograms of the body that this wheel carries at rest.
    float sprung_mass() const;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

  private:
    friend class PhysicsScene;
    friend struct WheelRecord;
    RecordLink<WheelRecord> rec_;
    float rpm_ = 0;
};

/// A friction curve is reflected as a list: extremum slip, extremum value, asymptote slip,
/// asymptote value, stiffness.
template <>
struct FieldTraits<FrictionCurve> {
    static constexpr Kind kind = Kind::List;
    static Value to(const FrictionCurve& c);
    static bool from(const Value& v, FrictionCurve& out);
};

}  // namespace engine
