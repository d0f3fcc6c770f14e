// One physics step, in the order written at the top of physics_world.h.
#include <algorithm>

#include "engine/physics/internal/scene.h"

namespace engine {

void PhysicsScene::step(float h) {
    poll_fields();
    sync_from_objects();
    // Read before refresh and tidy_trees, which reset the flag and the counts.
    const bool scenery_changed = dirty_ || static_changes_.added + static_changes_.moved > 0;
    refresh();
    tidy_trees();
    for (auto& b : bodies_) {
        if (!b->in_world) continue;
        b->v_before = to_glm(b->body->getLinearVelocity());
        b->w_before = to_glm(b->body->getAngularVelocity());
        if (!b->wheels.empty() && !wheels_rest(*b, scenery_changed)) run_wheels(*b, h);
    }
    // With zero substeps Bullet advances by exactly h in one go and saves up no leftover time.
    dynamics_->stepSimulation(h, 0, h);
    // Sets `before` and `now` of the bodies' boxes, which the trigger search below reads.
    write_back();
    tidy_trees();

    std::vector<ObjectTouch> triggers, contacts;
    find_trigger_touches(triggers);
    find_contacts(contacts);
    std::vector<Delivery> notices, starts;
    trigger_touches_.update(std::move(triggers), false, notices);
    contact_touches_.update(std::move(contacts), true, starts);
    auto by_order = [](const Delivery& a, const Delivery& b) {
        return a.touch.order < b.touch.order;
    };
    // Stable, so touches of equal order keep the sequence the tracker gave them. Each list is
    // sorted alone, and trigger deliveries go out before contact ones.
    std::stable_sort(notices.begin(), notices.end(), by_order);
    std::stable_sort(starts.begin(), starts.end(), by_order);
    notices.insert(notices.end(), starts.begin(), starts.end());
    deliver(notices);
}

}  // namespace engine
