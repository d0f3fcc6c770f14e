#include "game/vehicle/rolling_resistance.h"

#include <cmath>

namespace game {

void RollingResistance::describe(engine::TypeBuilder<RollingResistance>& t) {
    t.field("body", &RollingResistance::body)
        .field("wheels", &RollingResistance::wheels)
        .field("rolling", &RollingResistance::rolling)
        .field("linear", &RollingResistance::linear)
        .field("air", &RollingResistance::air);
}

float RollingResistance::force_at(float v) const {
    // The rolling part fades in over the first 0.3 m/s so a car at rest is not pushed about.
    return rolling * std::tanh(v / 0.3f) + linear * v + air * v * v;
}

void RollingResistance::fixed_update() {
    auto* b = body.get();
    if (!b) return;
    bool grounded = false;
    for (auto& w : wheels)
        if (auto* wc = w.get()) grounded |= wc->is_grounded();
    if (!grounded) return;
    engine::Vec3 v = b->velocity();
    const engine::Vec3 up = b->object().up();
    v -= up * glm::dot(v, up);  // along the ground only
    const float speed = glm::length(v);
    if (speed < 1e-4f) return;
    // Never more than what stops the car within this step.
    const float stop = b->mass * speed / world().clock().fixed_delta();
    b->add_force(-v / speed * std::min(force_at(speed), stop));
}

}  // namespace game
