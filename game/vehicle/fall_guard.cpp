/*
 * Tests one body against a box at each physics step and, once it is outside, moves it to the
 * nearest road point with its motion cleared, then counts and logs the return. The road points
 * have to lie inside the bounds, or the body is put back again at the next step.
 */
#include "game/vehicle/fall_guard.h"

#include <fmt/format.h>

#include "game/link/cockpit_link.h"

namespace game {

void FallGuard::describe(engine::TypeBuilder<FallGuard>& t) {
    t.field("body", &FallGuard::body)
        .field("bounds_min", &FallGuard::bounds_min)
        .field("bounds_max", &FallGuard::bounds_max)
        .field("road_points", &FallGuard::road_points)
        .field("messages", &FallGuard::messages)
        .field("message", &FallGuard::message)
        .field("returns", &FallGuard::returns);
}

// The faces of the box count as inside. A NaN coordinate fails the comparisons, so such a body is
// treated as lost.
bool FallGuard::inside(engine::Vec3 p) const {
    return glm::all(glm::greaterThanEqual(p, bounds_min)) &&
           glm::all(glm::lessThanEqual(p, bounds_max));
}

engine::Object* FallGuard::nearest_point(engine::Vec3 p) const {
    engine::Object* best = nullptr;
    float best_d2 = 0;
    for (const ObjRef& r : road_points) {
        engine::Object* o = r.get();
        if (!o) continue;
        const engine::Vec3 d = o->position() - p;
        // Height is left out, so the depth of a fall does not affect the choice; on a tie the
        // earlier point stays.
        const float d2 = d.x * d.x + d.z * d.z;
        if (!best || d2 < best_d2) {
            best = o;
            best_d2 = d2;
        }
    }
    return best;
}

void FallGuard::fixed_update() {
    engine::RigidBody* b = body.get();
    if (!b) return;
    const engine::Vec3 at = b->object().position();
    if (inside(at)) return;
    engine::Object* point = nearest_point(at);
    if (!point) {
        world().log().error(fmt::format("{}: FallGuard has no road point to put {} back on",
                                        object().path(), b->object().name()));
        // Switched off so the error is not logged again at every step.
        set_enabled(false);
        return;
    }
    b->teleport(point->position(), point->rotation());
    // The speed gathered in the fall must not carry over to the road.
    b->set_velocity({0, 0, 0});
    b->set_angular_velocity({0, 0, 0});
    ++returns;
    world().log().event("warning",
                        fmt::format("{} left the scene at ({:.1f}, {:.1f}, {:.1f}); "
                                    "put back at {}",
                                    b->object().name(), at.x, at.y, at.z, point->name()));
    if (CockpitLink* g = messages.get()) g->say(message);
}

}  // namespace game
