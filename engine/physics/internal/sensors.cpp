// Trigger volumes: which boxes touched during the step. Boxes of bodies are swept along
// their motion, so a body crossing a thin volume within one step still touches it.
#include "engine/physics/internal/scene.h"

namespace engine {
namespace {

// Covers the box at both ends of its motion, for the coarse tree search only. A box with half
// extent 0.5 that moves from x = 0 to x = 4 gives -0.5 to 4.5 on that axis.
btDbvtVolume swept_volume(const ColliderRecord& c) {
    btDbvtVolume a = btDbvtVolume::FromCE(to_bt(c.before.center), to_bt(c.before.aabb_half()));
    const btDbvtVolume b = btDbvtVolume::FromCE(to_bt(c.now.center), to_bt(c.now.aabb_half()));
    btDbvtVolume out;
    Merge(a, b, out);
    return out;
}

Vec3 motion(const ColliderRecord& c) {
    return c.owner ? c.now.center - c.before.center : Vec3(0);
}

struct Overlaps : btDbvt::ICollide {
    const ColliderRecord* self = nullptr;
    const std::array<LayerMask, kLayerCount>* rows = nullptr;
    std::vector<ObjectTouch>* out = nullptr;

    void Process(const btDbvtNode* leaf) override {
        const auto& other = *static_cast<const ColliderRecord*>(leaf->data);
        // The box's own leaf is in the body tree too, and this drops it along with the other boxes
        // of the same body. `self` has an owner here, so static boxes get through.
        if (other.owner == self->owner) return;
        if (!self->trigger && !other.trigger) return;  // two solids make contacts instead
        if (!((*rows)[self->layer] & layer_bit(other.layer))) return;
        // Two body boxes can arrive here twice, once with each as `self`, so `out` may hold the
        // same touch twice.
        if (boxes_touch_during(self->now, motion(*self), other.now, motion(other)))
            add_pair_touches(*self, other, nullptr, *out);
    }
};

}  // namespace

void add_pair_touches(const ColliderRecord& a, const ColliderRecord& b, const Collision* contact,
                      std::vector<ObjectTouch>& out) {
    auto side = [&](const ColliderRecord& x, const ColliderRecord& y, float sign) {
        ObjectTouch t{x.object->id(), y.object->id(), touch_order(x.seq, y.seq), {}};
        if (contact) {
            t.contact = *contact;
            t.contact.normal *= sign;
        }
        out.push_back(t);
        // A collider on a child object also reports to the body's object, ordered by the body's
        // seq. When both are one object, the touch above already covers it.
        if (x.owner && x.owner->object != x.object) {
            t.receiver = x.owner->object->id();
            t.order = touch_order(x.owner->seq, y.seq);
            out.push_back(t);
        }
    };
    // The normal is kept for a and turned round for b: (0, 1, 0) becomes (0, -1, 0).
    side(a, b, 1);
    side(b, a, -1);
}

void PhysicsScene::find_trigger_touches(std::vector<ObjectTouch>& out) {
    Overlaps q;
    q.rows = &layer_rows;
    q.out = &out;
    for (auto& b : bodies_) {
        if (!b->in_world) continue;
        for (const ColliderRecord* c : b->colliders) {
            if (!c->leaf) continue;
            q.self = c;
            const btDbvtVolume v = swept_volume(*c);
            static_boxes_.collideTV(static_boxes_.m_root, v, q);
            body_boxes_.collideTV(body_boxes_.m_root, v, q);
        }
    }
}

}  // namespace engine
