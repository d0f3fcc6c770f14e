/*
 * Turns touches of single colliders into events of whole bodies, with `body_of` mapping a collider
 * to its body. `enter` and `leave` share `bodies_`, where a body stays listed while at least one
 * of its parts still touches. `stay` keeps a separate list, which `next_step` must empty each
 * physics step for a body to be reported again.
 */
#include "game/course/body_touches.h"

#include <algorithm>

#include "game/course/course_cues.h"

namespace game::course {

BodyTouches::Body* BodyTouches::find(const engine::Object& body) {
    for (auto& b : bodies_)
        if (b.body.get() == &body) return &b;
    return nullptr;
}

bool BodyTouches::inside(const engine::Object& body) const {
    return std::any_of(bodies_.begin(), bodies_.end(),
                       [&](const Body& b) { return b.body.get() == &body; });
}

// A destroyed collider never reports its leave; dropping it keeps its body countable.
void BodyTouches::forget_gone() {
    for (auto& b : bodies_)
        std::erase_if(b.parts, [](const engine::Ref<engine::Object>& p) { return !p; });
    // Runs after the parts are pruned, since a body whose last part was destroyed only shows as
    // empty then.
    std::erase_if(bodies_, [](const Body& b) { return !b.body || b.parts.empty(); });
}

engine::Object* BodyTouches::enter(engine::Object& collider) {
    forget_gone();
    engine::Object& body = body_of(collider);
    if (Body* b = find(body)) {
        if (std::none_of(b->parts.begin(), b->parts.end(),
                         [&](const auto& p) { return p.get() == &collider; }))
            b->parts.emplace_back(&collider);
        return nullptr;
    }
    bodies_.push_back(
        {engine::Ref<engine::Object>(&body), {engine::Ref<engine::Object>(&collider)}});
    return &body;
}

// For a car touching with its shell and two wheels, the first two leaves return nullptr and the
// third returns the car.
engine::Object* BodyTouches::leave(engine::Object& collider) {
    engine::Object& body = body_of(collider);
    Body* b = find(body);
    if (!b) return nullptr;
    std::erase_if(b->parts, [&](const auto& p) { return p.get() == &collider; });
    forget_gone();
    // `b` may dangle once `forget_gone` has erased entries, so the body is looked up afresh.
    return inside(body) ? nullptr : &body;
}

engine::Object* BodyTouches::stay(engine::Object& collider) {
    engine::Object& body = body_of(collider);
    if (std::any_of(stayed_.begin(), stayed_.end(),
                    [&](const auto& s) { return s.get() == &body; }))
        return nullptr;
    stayed_.emplace_back(&body);
    return &body;
}

}  // namespace game::course
