#include "game/scenery/snowfall.h"

#include <cmath>

#include "engine/core/world.h"

namespace game {

void Snowfall::describe(engine::TypeBuilder<Snowfall>& t) {
    t.field("follow", &Snowfall::follow)
        .field("fall_speed", &Snowfall::fall_speed)
        .field("height", &Snowfall::height)
        .field("drift", &Snowfall::drift);
}

void Snowfall::update() {
    if (height <= 0) return;
    const float dt = world().clock().delta();
    fallen_ = std::fmod(fallen_ + fall_speed * dt, height);
    engine::Object& o = object();
    if (const engine::Object* f = follow.get()) {
        const engine::Vec3 p = f->position();
        o.set_position(
            {p.x + std::fmod(drift * float(world().clock().scene_time()), height), p.y, p.z});
    }
    // Layer i sits i layers up, all sunk by the same amount, the lowest wrapping to the top.
    const auto& layers = o.children();
    for (size_t i = 0; i < layers.size(); ++i)
        layers[i]->set_local_position({0, height * float(i) - fallen_, 0});
}

}  // namespace game
