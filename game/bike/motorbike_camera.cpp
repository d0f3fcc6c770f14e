/*
 * Places the camera behind and above its target in each late_update and turns it towards a point
 * over the target's origin.
 */
#include "game/bike/motorbike_camera.h"

#include <cmath>

namespace game {

void MotorbikeCamera::describe(engine::TypeBuilder<MotorbikeCamera>& t) {
    t.field("target", &MotorbikeCamera::target)
        .field("distance", &MotorbikeCamera::distance)
        .field("height", &MotorbikeCamera::height)
        .field("look_height", &MotorbikeCamera::look_height)
        .field("follow_rate", &MotorbikeCamera::follow_rate);
}

void MotorbikeCamera::late_update() {
    engine::Object* bike = target.get();
    if (!bike) return;
    // Behind the bike along its heading on the ground, whatever its pitch.
    engine::Vec3 heading = bike->forward();
    heading.y = 0;
    // A bike pointing straight up or down has no heading on the ground, and normalizing a zero
    // vector gives NaN, so +Z stands in.
    heading = glm::length(heading) > 1e-3f ? glm::normalize(heading) : engine::Vec3(0, 0, 1);
    const engine::Vec3 at = bike->position();
    const engine::Vec3 wanted = at - heading * distance + engine::Vec3(0, height, 0);
    engine::Object& self = object();
    if (!placed_) {
        self.set_position(wanted);
        placed_ = true;
    } else {
        const float dt = world().clock().delta();
        // The exponential makes the lag independent of frame rate: a rate of 5 over 0.02 s closes
        // about 0.095 of the gap.
        const float k = 1 - std::exp(-follow_rate * dt);
        self.set_position(self.position() + (wanted - self.position()) * k);
    }
    self.look_at(at + engine::Vec3(0, look_height, 0));
}

}  // namespace game
