// The suspended wheel. The suspension is a spring and damper along the wheel's up axis; the
// tyre's grip, the wheel's spin and the brake are solved together with the body's motion for
// the whole step, so a light wheel on a stiff tyre stays stable at the fixed step and a
// braked car stands still on a slope instead of creeping.
//
// Grip follows the friction curves: at small slip the force grows with slip (the curve's
// slope times the load, which makes the tyre a damper of strength slope x load / speed and
// so a firm hold at rest); the force never exceeds the curve's peak while the tyre holds,
// nor the curve's value at the present slip once it slides.
#include <algorithm>
#include <cmath>

#include "engine/physics/internal/scene.h"

namespace engine {
namespace {

constexpr float kSlipFloor = 0.5f;  // metres per second: slips are taken against at least this
constexpr int kIterations = 10;
constexpr float kMaxOmega = 400;  // radians per second

float grip_limit(const FrictionCurve& c, float slip) {
    return std::abs(slip) <= c.extremum_slip ? c.extremum_value * c.stiffness : c.evaluate(slip);
}

float grip_slope(const FrictionCurve& c) {
    return c.stiffness * c.extremum_value / c.extremum_slip;
}

glm::mat3 to_glm(const btMatrix3x3& m) {
    glm::mat3 out;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c][r] = m[r][c];
    return out;
}

struct Contact {
    WheelRecord* wheel = nullptr;
    RayResult ray;
    BodyRecord* ground = nullptr;
    Vec3 r{0}, n{0}, f{0}, s{0}, up{0}, ground_v{0};
    float load = 0, radius = 0, inv_iw = 0, omega = 0;
    Vec3 rxf{0}, rxs{0}, irxf{0}, irxs{0};  // r x axis, and inverse inertia times that
    float k_lon = 0, k_lat = 0;             // the body's inverse effective masses at the contact
    float soft_lon = 0, soft_lat = 0;       // slip-law softness
    float lim_lon = 0, lim_lat = 0, lim_brake = 0;  // impulse bounds
    float lam_lon = 0, lam_lat = 0, lam_brake = 0;  // impulses
};

float spin_inverse_inertia(const WheelSettings& w) {
    return 1 / (0.5f * std::max(w.mass, 0.01f) * w.radius * w.radius);
}

/// A wheel in the air: the motor spins it up, the brake slows it.
float free_spin(const WheelSettings& w, float omega, float h) {
    const float inv_iw = spin_inverse_inertia(w);
    omega += h * w.motor_torque * inv_iw;
    const float slow = h * w.brake_torque * inv_iw;
    return std::abs(omega) <= slow ? 0 : omega - std::copysign(slow, omega);
}

void set_spin(WheelRecord& w, float omega, float h) {
    if (!std::isfinite(omega)) omega = 0;
    w.omega = std::clamp(omega, -kMaxOmega, kMaxOmega);
    w.spin = std::fmod(w.spin + glm::degrees(w.omega * h), 360.0f);
}

/// One pass over a wheel's grip, spin and brake. The wheel's spin is light next to the body,
/// so the brake and the rolling grip are solved together: first as if the brake holds the
/// wheel, and only if that needs more than the brake torque with the brake slipping.
void solve_grip(Contact& c, float inv_m, Vec3& v, Vec3& w) {
    const Vec3 vc = v + glm::cross(w, c.r) - c.ground_v;
    const float v_lon = glm::dot(vc, c.f), v_lat = glm::dot(vc, c.s);
    const float rr = c.radius * c.radius * c.inv_iw;
    const float spin_impulse = c.omega / c.inv_iw;  // stops the wheel

    bool held = false;
    float lon = 0, brake = 0;
    if (c.lim_brake > 0) {
        lon = c.lam_lon - (v_lon + c.soft_lon * c.lam_lon) / (c.k_lon + c.soft_lon);
        lon = std::clamp(lon, -c.lim_lon, c.lim_lon);
        brake = c.lam_brake + c.radius * (lon - c.lam_lon) - spin_impulse;
        held = std::abs(brake) <= c.lim_brake;
        brake = std::clamp(brake, -c.lim_brake, c.lim_brake);
    }
    if (!held) {
        const float slip = v_lon - c.omega * c.radius - c.radius * c.inv_iw * (brake - c.lam_brake);
        lon = c.lam_lon - (slip + c.soft_lon * c.lam_lon) / (c.k_lon + rr + c.soft_lon);
        lon = std::clamp(lon, -c.lim_lon, c.lim_lon);
    }
    float lat = c.lam_lat - (v_lat + c.soft_lat * c.lam_lat) / (c.k_lat + c.soft_lat);
    lat = std::clamp(lat, -c.lim_lat, c.lim_lat);
    if (c.lim_lon > 0 && c.lim_lat > 0) {  // friction ellipse
        const float e =
            (lon / c.lim_lon) * (lon / c.lim_lon) + (lat / c.lim_lat) * (lat / c.lim_lat);
        if (e > 1) {
            const float k = 1 / std::sqrt(e);
            lon *= k;
            lat *= k;
        }
    }
    const float dlon = lon - c.lam_lon, dlat = lat - c.lam_lat;
    if (held)
        brake = std::clamp(c.lam_brake + c.radius * dlon - spin_impulse, -c.lim_brake, c.lim_brake);
    c.omega += c.inv_iw * ((brake - c.lam_brake) - c.radius * dlon);
    c.lam_brake = brake;
    c.lam_lon = lon;
    c.lam_lat = lat;
    v += inv_m * (c.f * dlon + c.s * dlat);
    w += c.irxf * dlon + c.irxs * dlat;
}

}  // namespace

bool PhysicsScene::wheels_rest(BodyRecord& b, bool scenery_changed) {
    bool wake = scenery_changed;
    for (WheelRecord* wr : b.wheels) {
        wake = wake || wr->sound.motor_torque != 0 || wr->on_body || !(wr->sound == wr->ran);
        wr->ran = wr->sound;
    }
    if (wake) b.body->activate(true);
    if (b.body->isActive()) return false;
    for (WheelRecord* wr : b.wheels) {  // asleep: the body stands still, so do its wheels
        wr->omega = 0;
        wr->hit.forward_slip = wr->hit.sideways_slip = 0;
        wr->component->rpm_ = 0;
    }
    return true;
}

void PhysicsScene::run_wheels(BodyRecord& b, float h) {
    btRigidBody& rb = *b.body;
    const bool dynamic = !b.kinematic && rb.getInvMass() > 0;
    const Pose body = b.pose();
    const Vec3 com = to_glm(rb.getCenterOfMassPosition());
    const Vec3 v = to_glm(rb.getLinearVelocity());
    const Vec3 w = to_glm(rb.getAngularVelocity());
    const float inv_m = rb.getInvMass();
    const glm::mat3 inv_i = to_glm(rb.getInvInertiaTensorWorld());
    const Vec3 grav = b.gravity && !b.kinematic ? gravity : Vec3(0);
    const float g = glm::length(grav);

    // Rays and suspension.
    std::vector<Contact> contacts;
    contacts.reserve(b.wheels.size());
    Vec3 lift(0), lift_torque(0);
    for (WheelRecord* wr : b.wheels) {
        const WheelSettings& ws = wr->sound;
        const Pose wp = body * wr->local;
        const Vec3 up = wp.q * kUp;
        const float length = ws.radius + ws.suspension_distance;
        Contact c;
        wr->grounded =
            cast_ray(wp.p, -up, length, layer_rows[layer_of(*wr->object)], false, &b, c.ray) &&
            glm::dot(c.ray.normal, up) > 0.1f;
        wr->on_body = wr->grounded && c.ray.collider->owner;
        if (!wr->grounded) {
            wr->center_drop = ws.suspension_distance;
            wr->hit_object = nullptr;
            set_spin(*wr, free_spin(ws, wr->omega, h), h);
            continue;
        }
        c.wheel = wr;
        c.n = c.ray.normal;
        c.up = up;
        c.r = c.ray.point - com;
        BodyRecord* other = c.ray.collider->owner;
        if (other && other->in_world) {
            c.ground = other;
            c.ground_v = other->velocity_at(c.ray.point);
        }
        const float x = length - c.ray.distance;  // compression from full extension
        const float travel = std::min(x, ws.suspension_distance);
        wr->center_drop = std::max(0.0f, c.ray.distance - ws.radius);
        const Vec3 vrel = v + glm::cross(w, c.r) - c.ground_v;
        const float closing = -glm::dot(vrel, c.n) / std::max(glm::dot(c.n, up), 0.3f);
        const float ms =
            wr->sprung_mass > 0 ? wr->sprung_mass : b.mass / static_cast<float>(b.wheels.size());
        // The spring carries the wheel's share of the weight at the target position; its rate
        // and the damper are capped where an explicit step would stop being stable.
        const float rest = ws.target_position * ws.suspension_distance;
        const float k = std::min(ws.spring, 0.5f * ms / (h * h));
        const float d = std::min(ws.damper, 0.8f * ms / h);
        const float preload = ms * g * (rest > 1e-3f ? std::min(1.0f, travel / rest) : 1.0f);
        float force = preload + k * (travel - rest) + d * closing;
        if (x > ws.suspension_distance)  // bottomed out: a stiff, damped stop
            force += ms / (h * h) * 0.2f * (x - ws.suspension_distance) +
                     ms / h * 0.5f * std::max(closing, 0.0f);
        c.load = std::max(force, 0.0f);

        const Vec3 heading = wp.q * (angle_axis(ws.steer_angle, kUp) * kForward);
        Vec3 f = heading - c.n * glm::dot(heading, c.n);
        if (glm::dot(f, f) < 1e-8f) f = glm::cross(wp.q * kRight, c.n);
        c.f = glm::normalize(f);
        c.s = glm::cross(c.n, c.f);
        c.radius = ws.radius;
        c.inv_iw = spin_inverse_inertia(ws);
        c.omega = wr->omega;
        lift += up * c.load;
        lift_torque += glm::cross(c.r, up * c.load);
        contacts.push_back(c);
    }

    // The body's velocity at the end of the step without grip, and the grip rows.
    Vec3 vp = v, wq = w;
    if (dynamic) {
        vp += h * (grav + inv_m * (to_glm(rb.getTotalForce()) + lift));
        wq += h * (inv_i * (to_glm(rb.getTotalTorque()) + lift_torque));
    }
    for (Contact& c : contacts) {
        const WheelSettings& ws = c.wheel->sound;
        c.rxf = glm::cross(c.r, c.f);
        c.rxs = glm::cross(c.r, c.s);
        c.irxf = inv_i * c.rxf;
        c.irxs = inv_i * c.rxs;
        c.k_lon = inv_m + glm::dot(c.rxf, c.irxf);
        c.k_lat = inv_m + glm::dot(c.rxs, c.irxs);
        const Vec3 vc = v + glm::cross(w, c.r) - c.ground_v;
        const float v_lon = glm::dot(vc, c.f), v_lat = glm::dot(vc, c.s);
        const float ref = std::max(std::abs(v_lon), kSlipFloor);
        c.lim_lon =
            grip_limit(ws.forward_friction, (c.omega * c.radius - v_lon) / ref) * c.load * h;
        c.lim_lat = grip_limit(ws.sideways_friction, v_lat / ref) * c.load * h;
        const float lon_rate = grip_slope(ws.forward_friction) * c.load * h;
        const float lat_rate = grip_slope(ws.sideways_friction) * c.load * h;
        c.soft_lon = lon_rate > 0 ? std::abs(v_lon) / lon_rate : 0;
        c.soft_lat = lat_rate > 0 ? std::abs(v_lon) / lat_rate : 0;
        // Rolling resistance is a small brake that the load puts on the wheel.
        c.lim_brake = (ws.brake_torque + ws.rolling_resistance * c.load * c.radius) * h;
        c.omega += h * ws.motor_torque * c.inv_iw;
    }

    if (dynamic)
        for (int it = 0; it < kIterations; ++it)
            for (Contact& c : contacts) solve_grip(c, inv_m, vp, wq);

    for (Contact& c : contacts) {
        WheelRecord& wr = *c.wheel;
        const Vec3 vc = vp + glm::cross(wq, c.r) - c.ground_v;
        const float v_lon = glm::dot(vc, c.f), v_lat = glm::dot(vc, c.s);
        if (dynamic) {
            const Vec3 force = c.up * c.load + (c.f * c.lam_lon + c.s * c.lam_lat) / h;
            rb.applyForce(to_bt(force), to_bt(c.r));
            if (c.ground && c.ground->body && !c.ground->kinematic) {
                btRigidBody& gb = *c.ground->body;
                gb.activate(true);
                gb.applyForce(to_bt(-force),
                              to_bt(c.ray.point - to_glm(gb.getCenterOfMassPosition())));
            }
        } else {
            c.omega = v_lon / c.radius;  // carried along: the wheel just rolls
        }
        set_spin(wr, c.omega, h);
        const float ref = std::max(std::abs(v_lon), kSlipFloor);
        WheelHit& hit = wr.hit;
        hit.point = c.ray.point;
        hit.normal = c.n;
        hit.forward_dir = c.f;
        hit.sideways_dir = c.s;
        hit.force = c.load;
        hit.forward_slip = dynamic ? (wr.omega * c.radius - v_lon) / ref : 0;
        hit.sideways_slip = dynamic ? v_lat / ref : 0;
        hit.collider = nullptr;
        wr.hit_object = c.ray.collider->object;
    }
    for (WheelRecord* wr : b.wheels) wr->component->rpm_ = wr->omega * 60 / glm::two_pi<float>();
}

}  // namespace engine
