/*
 * Carries a wheel's fields into the simulation and its results back out. Enabling registers the
 * component with the scene, which keeps a WheelRecord for it. accept_fields copies acceptable
 * fields into the record's sound settings and puts refused ones back to the last sound value; the
 * suspension and grip code works from those settings, not from the component. The getters read
 * what the last step left in the record and fall back to plain values when the wheel has no record
 * or no owning body.
 */
#include "engine/physics/wheel_collider.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/physics/internal/scene.h"

namespace engine {

// Rises in a line from zero to the extremum, runs in a line to the asymptote and stays flat after
// it. With extremum 1 at slip 0.4, asymptote 0.5 at 0.8 and stiffness 1, slip 0.2 gives 0.5, slip
// 0.6 gives 0.75 and slip 2 gives 0.5. The sign of the slip is dropped, so the caller has to
// supply the direction of the force.
float FrictionCurve::evaluate(float slip) const {
    const float s = std::abs(slip);
    float v;
    if (s <= extremum_slip) {
        v = extremum_value * s / extremum_slip;
    } else if (s < asymptote_slip) {
        v = extremum_value + (asymptote_value - extremum_value) * (s - extremum_slip) /
                                 (asymptote_slip - extremum_slip);
    } else {
        v = asymptote_value;
    }
    return v * stiffness;
}

bool FrictionCurve::sound() const {
    const float all[] = {extremum_slip, extremum_value, asymptote_slip, asymptote_value, stiffness};
    for (float x : all)
        if (!std::isfinite(x) || x < 0) return false;
    // evaluate divides by extremum_slip, so zero is refused. Equal slips are allowed: the sloping
    // middle branch, which divides by their difference, can then not be reached.
    return extremum_slip > 0 && asymptote_slip >= extremum_slip;
}

Value FieldTraits<FrictionCurve>::to(const FrictionCurve& c) {
    return Value(ValueList{c.extremum_slip, c.extremum_value, c.asymptote_slip, c.asymptote_value,
                           c.stiffness});
}

bool FieldTraits<FrictionCurve>::from(const Value& v, FrictionCurve& out) {
    std::vector<float> x;
    // The list must hold exactly five numbers, in the order that to() writes them. Whether they
    // make a usable curve is not decided here but in accept_fields.
    if (!FieldTraits<std::vector<float>>::from(v, x) || x.size() != 5) return false;
    out = {x[0], x[1], x[2], x[3], x[4]};
    return true;
}

void WheelCollider::describe(TypeBuilder<WheelCollider>& t) {
    t.field("radius", &WheelCollider::radius);
    t.field("suspension_distance", &WheelCollider::suspension_distance);
    t.field("spring", &WheelCollider::spring);
    t.field("damper", &WheelCollider::damper);
    t.field("target_position", &WheelCollider::target_position);
    t.field("mass", &WheelCollider::mass);
    t.field("motor_torque", &WheelCollider::motor_torque);
    t.field("brake_torque", &WheelCollider::brake_torque);
    t.field("steer_angle", &WheelCollider::steer_angle);
    t.field("rolling_resistance", &WheelCollider::rolling_resistance);
    t.field("forward_friction", &WheelCollider::forward_friction);
    t.field("sideways_friction", &WheelCollider::sideways_friction);
    t.field("rpm", &WheelCollider::rpm_);
}

void WheelCollider::on_enable() {
    physics(world()).scene().add(*this);
}
void WheelCollider::on_disable() {
    physics(world()).scene().remove(*this);
}
void WheelCollider::on_destroy() {
    physics(world()).scene().remove(*this);
}

bool WheelCollider::is_grounded() const {
    const WheelRecord* r = rec_.get();
    // The hit object is tested as well as the flag, so a wheel whose ground object is gone does
    // not count as grounded.
    return r && r->owner && r->grounded && r->hit_object;
}

bool WheelCollider::get_ground_hit(WheelHit& hit) const {
    if (!is_grounded()) return false;
    hit = rec_.get()->hit;
    // The step stores a null collider in the hit; the object is looked up from hit_object at each
    // call instead.
    hit.collider = rec_.get()->hit_object.get();
    return true;
}

void WheelCollider::world_pose(Vec3& position, Quat& rotation) const {
    const WheelRecord* r = rec_.get();
    const Object& o = object();
    const Quat q = o.rotation();
    // Without an owning body no step sets the drop, so the wheel is shown hanging at full
    // extension.
    const float drop = r && r->owner ? r->center_drop : suspension_distance;
    const float spin = r ? r->spin : 0;
    position = o.position() - q * kUp * drop;
    // The rightmost factor acts first: the wheel turns about its axle, is then steered about the
    // up axis, and last takes the object's rotation.
    rotation = q * angle_axis(steer_angle, kUp) * angle_axis(spin, kRight);
}

float WheelCollider::sprung_mass() const {
    const WheelRecord* r = rec_.get();
    return r && r->owner ? r->sprung_mass : 0;
}

WheelSettings WheelSettings::of(const WheelCollider& c) {
    // The values are matched by position, so this order must follow the members of WheelSettings.
    // Two swapped floats would still compile.
    return {c.radius,           c.suspension_distance,
            c.spring,           c.damper,
            c.target_position,  c.mass,
            c.motor_torque,     c.brake_torque,
            c.steer_angle,      c.rolling_resistance,
            c.forward_friction, c.sideways_friction};
}

const WheelSettings& WheelSettings::defaults() {
    static const WheelSettings d = [] {
        // Read from a fresh component, so the default values are written down in one place only.
        // The static is filled on the first call and shared after that.
        const WheelCollider fresh;
        return of(fresh);
    }();
    return d;
}

namespace {

// Ties a component field to its counterpart in the settings through member pointers, so one loop
// can check all the plain float fields. need completes the log text "is not ...".
struct Rule {
    const char* name;
    float WheelCollider::*field;
    float WheelSettings::*kept;
    bool (*ok)(float);
    const char* need;
};

// Enough for torque and steering, which may be negative, because accept_fields tests for finite
// values before it calls the rule.
bool any(float) {
    return true;
}
bool positive(float x) {
    return x > 0;
}
bool not_negative(float x) {
    return x >= 0;
}
bool unit(float x) {
    return x >= 0 && x <= 1;
}

const Rule kRules[] = {
    {"radius", &WheelCollider::radius, &WheelSettings::radius, positive, "positive"},
    {"suspension_distance", &WheelCollider::suspension_distance,
     &WheelSettings::suspension_distance, not_negative, ">= 0"},
    {"spring", &WheelCollider::spring, &WheelSettings::spring, not_negative, ">= 0"},
    {"damper", &WheelCollider::damper, &WheelSettings::damper, not_negative, ">= 0"},
    {"target_position", &WheelCollider::target_position, &WheelSettings::target_position, unit,
     "between 0 and 1"},
    {"mass", &WheelCollider::mass, &WheelSettings::mass, positive, "positive"},
    {"motor_torque", &WheelCollider::motor_torque, &WheelSettings::motor_torque, any, "finite"},
    {"brake_torque", &WheelCollider::brake_torque, &WheelSettings::brake_torque, not_negative,
     ">= 0"},
    {"steer_angle", &WheelCollider::steer_angle, &WheelSettings::steer_angle, any, "finite"},
    {"rolling_resistance", &WheelCollider::rolling_resistance, &WheelSettings::rolling_resistance,
     not_negative, ">= 0"},
};

}  // namespace

void WheelRecord::accept_fields(World& w) {
    WheelCollider& c = *component;
    for (const Rule& r : kRules) {
        float& value = c.*r.field;
        // The finite test is needed beside the rule, since infinity would pass positive and
        // not_negative.
        if (std::isfinite(value) && r.ok(value)) {
            sound.*r.kept = value;
        } else {
            // The message is built before the value is overwritten. With a last sound radius of
            // 0.4, a radius of -1 is reported as "-1 is not positive" and then set back to 0.4.
            complaints.refuse(w, *object, r.name, fmt::format("{} is not {}", value, r.need));
            value = sound.*r.kept;
        }
    }
    const std::pair<FrictionCurve WheelCollider::*, FrictionCurve WheelSettings::*> curves[] = {
        {&WheelCollider::forward_friction, &WheelSettings::forward_friction},
        {&WheelCollider::sideways_friction, &WheelSettings::sideways_friction}};
    // A curve is taken or refused as a whole, because its slips are only meaningful together: one
    // bad number brings back all five old ones.
    for (auto [field, kept] : curves) {
        FrictionCurve& curve = c.*field;
        if (curve.sound()) {
            sound.*kept = curve;
        } else {
            complaints.refuse(w, *object,
                              field == curves[0].first ? "forward_friction" : "sideways_friction",
                              "values must be finite and not negative, slips increasing");
            curve = sound.*kept;
        }
    }
}

}  // namespace engine
