// Delivering notices after the step. Every call checks its objects and components through
// their handles first, so a callback may create or destroy anything.
#include "engine/physics/internal/scene.h"

namespace engine {
namespace {

// Null for an object that is gone and also for one already marked destroyed, so callers need one
// test.
Object* object_of(Id id) {
    auto* o = static_cast<Object*>(Slots::lookup(id));
    return o && !o->destroyed() ? o : nullptr;
}

}  // namespace

void PhysicsScene::deliver(const std::vector<Delivery>& list) {
    std::vector<Ref<Component>> receivers;
    for (const Delivery& d : list) {
        Object* r = object_of(d.touch.receiver);
        if (!r || !object_of(d.touch.other)) continue;
        // The components are copied as handles, because a callback may add or remove some and
        // upset a loop over the object's own list.
        receivers.clear();
        for (auto& c : r->components()) receivers.emplace_back(c.get());
        for (const Ref<Component>& ref : receivers) {
            Component* c = ref.get();
            // Looked up again for each component, since the callback before may have destroyed the
            // other object. Then nobody else can be told about it, hence the break; a lost or
            // disabled component only skips itself.
            Object* other = object_of(d.touch.other);
            if (!other) break;
            if (!c || !c->active_and_enabled()) continue;
            switch (d.notice) {
                case Notice::Enter:
                    world_.guard(*c, "on_trigger_enter", [&] { c->on_trigger_enter(*other); });
                    break;
                case Notice::Stay:
                    world_.guard(*c, "on_trigger_stay", [&] { c->on_trigger_stay(*other); });
                    break;
                case Notice::Leave:
                    world_.guard(*c, "on_trigger_leave", [&] { c->on_trigger_leave(*other); });
                    break;
                case Notice::CollisionStart: {
                    // The list is const, so the contact is copied before the freshly checked
                    // pointer goes into it.
                    Collision col = d.touch.contact;
                    col.other = other;
                    world_.guard(*c, "on_collision_start", [&] { c->on_collision_start(col); });
                    break;
                }
            }
        }
    }
}

}  // namespace engine
