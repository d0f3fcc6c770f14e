/*
 * Turns its object each frame to face the car, found at the start by name, else by tag.
 */
#include "game/scenery/tree_billboard.h"

#include <glm/geometric.hpp>

namespace game {

void TreeBillboard::describe(engine::TypeBuilder<TreeBillboard>& t) {
    t.field("target", &TreeBillboard::target);
}

void TreeBillboard::on_start() {
    engine::Object* car = world().find("Car");
    target = car ? car : world().find_with_tag("Car");
}

void TreeBillboard::update() {
    if (!target) return;
    const engine::Vec3 own = object().position(), at = target->position();
    // Taken at the object's own height, so it turns without tilting.
    const engine::Vec3 look{at.x, own.y, at.z};
    if (glm::length(look - own) < 1e-3f) return;
    object().look_at(look);
}

}  // namespace game
