// Building the world from the records: which body owns which collider, the static
// scenery's Bullet objects, and the box trees.
#include <algorithm>

#include "engine/physics/internal/scene.h"

namespace engine {
namespace {

// Keeps the list in creation order, so a collider that is detached and attached again returns to
// its old place instead of the end.
template <class T>
void insert_by_seq(std::vector<T*>& v, T* p) {
    v.insert(std::upper_bound(v.begin(), v.end(), p,
                              [](const T* a, const T* b) { return a->seq < b->seq; }),
             p);
}

}  // namespace

// Owners are settled first, for colliders and wheels, because that fills the bodies' lists and
// marks their shapes dirty. The body loop then rebuilds each dirty shape once, from the final
// lists.
void PhysicsScene::refresh() {
    if (!dirty_) return;
    // Cleared before the work, since attach and accept_body_fields may set it again. Such a
    // request then survives until the next call.
    dirty_ = false;
    // Fields are taken again here: a builder sets them right after adding the component.
    for (auto& c : colliders_)
        if (c->needs_owner) {
            accept_collider_fields(*c);
            c->layer = layer_of(*c->object);
            resolve_owner(*c);
        }
    for (auto& w : wheels_)
        if (w->needs_owner) {
            w->accept_fields(world_);
            resolve_owner(*w);
        }
    for (auto& b : bodies_) {
        // Bodies already in the world had their fields taken by poll_fields; this is for those
        // still waiting to enter it.
        if (!b->in_world) accept_body_fields(*b);
        if (!b->in_world || b->shape_dirty) rebuild_shape(*b);
        if (b->wheels_dirty) update_sprung_masses(*b);
    }
    tidy_trees();
}

// Rebuilds a tree from the top when more than 8 leaves, and more than a quarter of all, are new;
// otherwise runs a few cheap passes. With 20 added, a tree of 60 leaves is rebuilt (80 > 60),
// while one of 200 gets 1 + 20 / 8 = 3 passes. The counts are then cleared, so a second call
// without changes does nothing.
void PhysicsScene::tidy_trees() {
    auto tidy = [](btDbvt& tree, TreeChanges& changes) {
        if (changes.added > 8 && changes.added * 4 > tree.m_leaves)
            tree.optimizeTopDown();
        else if (changes.added + changes.moved > 0)
            tree.optimizeIncremental(1 + (changes.added + changes.moved) / 8);
        changes = {};
    };
    tidy(static_boxes_, static_changes_);
    tidy(body_boxes_, body_changes_);
}

// The search starts at the object itself and climbs, so the nearest body wins. A RigidBody that
// has no record is passed over and the climb goes on.
BodyRecord* PhysicsScene::find_owner(Object* o) const {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* rb = dynamic_cast<RigidBody*>(c.get()))
                if (BodyRecord* r = record(*rb)) return r;
    return nullptr;
}

void PhysicsScene::resolve_owner(ColliderRecord& c) {
    c.needs_owner = false;
    BodyRecord* o = find_owner(c.object);
    // An unplaced collider goes on even if its owner is the same, so a mesh that was waiting for
    // its data gets another try.
    if (c.placed && o == c.owner) return;
    // Detach must see the old owner, because that decides which list and tree the collider leaves.
    // The new owner is stored only afterwards.
    detach(c);
    c.owner = o;
    attach(c);
}

void PhysicsScene::resolve_owner(WheelRecord& w) {
    w.needs_owner = false;
    BodyRecord* o = find_owner(w.object);
    if (o == w.owner) return;
    if (w.owner) {
        erase_ptr(w.owner->wheels, &w);
        // The body that loses the wheel and the one that gains it are both marked, since the
        // wheels of each have changed.
        w.owner->wheels_dirty = w.owner->shape_dirty = true;
    }
    w.owner = o;
    w.grounded = false;
    if (!o) return;
    insert_by_seq(o->wheels, &w);
    o->wheels_dirty = o->shape_dirty = true;
    place(w);
}

void PhysicsScene::detach(ColliderRecord& c) {
    // Lets resolve_owner call this for a collider that was never built.
    if (!c.placed) return;
    c.placed = false;
    if (BodyRecord* o = c.owner) {
        erase_ptr(o->colliders, &c);
        if (c.leaf) body_boxes_.remove(c.leaf);
        if (c.shape) o->retired.push_back(std::move(c.shape));
        if (c.solid_box()) o->shape_dirty = true;
        dirty_ = true;
    } else {
        remove_static(c);
    }
    c.leaf = nullptr;
    c.child = -1;
}

void PhysicsScene::attach(ColliderRecord& c) {
    if (c.mesh) {
        if (c.owner) {
            c.complaints.refuse(world_, *c.object, "MeshCollider",
                                "meshes are static scenery; this one is under a body");
            // Leaves `placed` false, so a refused mesh has neither a Bullet object nor an entry in
            // the owner's list.
            return;
        }
        if (!c.mesh_data) return;  // waits for set_mesh
    }
    // Comes before the tree insertion, which needs the volume of `now`.
    place(c);
    c.placed = true;
    if (BodyRecord* o = c.owner) {
        insert_by_seq(o->colliders, &c);
        if (c.box) {
            c.leaf = body_boxes_.insert(volume_of(c.now), &c);
            ++body_changes_.added;
        }
        if (c.solid_box()) o->shape_dirty = true;
        dirty_ = true;
    } else {
        add_static(c);
    }
}

void PhysicsScene::place(ColliderRecord& c) {
    const Object& o = *c.object;
    c.scale = o.lossy_scale();
    const Pose world_frame{c.box ? o.transform_point(c.center) : o.position(), o.rotation()};
    // The absolute value keeps half extents positive under a mirrored scale: size 2 at scale -3
    // gives 3.
    c.half = 0.5f * c.size * glm::abs(c.scale);
    if (c.owner) {
        const Pose body{c.owner->object->position(), c.owner->object->rotation()};
        c.local = body.inverse() * world_frame;
        // The difference of the two counts stays the same while both rise together: 7 - 4 and 9 -
        // 6 are both 3. A change in it tells sync_from_objects that the collider moved relative to
        // its body. Unsigned wrapping does no harm, as the same subtraction is made there.
        c.stamp = o.pose_version() - c.owner->object->pose_version();
    } else {
        c.local = world_frame;
        c.stamp = o.pose_version();
    }
    // Equal start and end mean no motion, so a fresh placement does not sweep from wherever the
    // box was before.
    c.now = c.before = Obb::at(world_frame, c.half);
}

void PhysicsScene::place(WheelRecord& w) {
    const Pose body{w.owner->object->position(), w.owner->object->rotation()};
    w.local = body.inverse() * Pose{w.object->position(), w.object->rotation()};
    w.stamp = w.object->pose_version() - w.owner->object->pose_version();
}

void PhysicsScene::add_static(ColliderRecord& c) {
    c.shape.reset();
    if (c.box) {
        // A trigger gets a tree leaf but no shape, so no Bullet object is made for it below.
        if (!c.trigger) {
            auto box = std::make_unique<btBoxShape>(to_bt(c.half));
            // Bullet's box keeps its margin inside the half extents, so a thin box needs a smaller
            // one. A thinnest half extent of 0.02 gives 0.005; from 0.16 upwards it is 0.04.
            box->setMargin(std::min(0.04f, 0.25f * std::min({c.half.x, c.half.y, c.half.z})));
            c.shape = std::move(box);
        }
        c.leaf = static_boxes_.insert(volume_of(c.now), &c);
        ++static_changes_.added;
    } else {
        const TriangleMesh& m = *c.mesh_data;
        c.baked_vertices.clear();
        for (Vec3 v : m.vertices) c.baked_vertices.push_back(to_bt(v * c.scale));
        c.baked_indices.assign(m.indices.begin(), m.indices.end());
        // Bullet keeps pointers into the baked arrays and copies nothing, so they live in the
        // record and must stay unchanged while the shape exists.
        c.triangles = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(c.baked_indices.size() / 3), c.baked_indices.data(),
            static_cast<int>(3 * sizeof(int)), static_cast<int>(c.baked_vertices.size()),
            c.baked_vertices[0].m_floats, static_cast<int>(sizeof(btVector3)));
        c.shape = std::make_unique<btBvhTriangleMeshShape>(c.triangles.get(), true);
        meshes_.push_back(&c);
    }
    if (c.shape) {
        c.solid = std::make_unique<btCollisionObject>();
        c.solid->setCollisionShape(c.shape.get());
        c.solid->setWorldTransform(to_bt(c.local));
        c.solid->setUserPointer(&c);
        c.solid->setUserIndex(static_cast<int>(Owner::Static));
        // Scenery never wakes anything; a resting body's pairs with it then cost nothing.
        c.solid->setActivationState(ISLAND_SLEEPING);
        dynamics_->addCollisionObject(c.solid.get(), group_of(c.layer), layer_rows[c.layer]);
    }
}

void PhysicsScene::remove_static(ColliderRecord& c) {
    if (c.solid) {
        // The order matters: the object leaves the world before it is freed, then its shape goes,
        // and last the triangle array that the shape reads.
        dynamics_->removeCollisionObject(c.solid.get());
        c.solid.reset();
    }
    c.shape.reset();
    c.triangles.reset();
    if (c.leaf) static_boxes_.remove(c.leaf);
    c.leaf = nullptr;
    erase_ptr(meshes_, &c);
}

void PhysicsScene::move_static(ColliderRecord& c) {
    // Kept because place overwrites the scale. Place also renews the stamp, so the same move is
    // not handled again next step.
    const Vec3 old_scale = c.scale;
    place(c);
    if (old_scale != c.scale) {  // shapes are built at their scale
        remove_static(c);
        add_static(c);
        return;
    }
    if (c.solid) {
        c.solid->setWorldTransform(to_bt(c.local));
        dynamics_->updateSingleAabb(c.solid.get());
    }
    if (c.leaf) {
        btDbvtVolume v = volume_of(c.now);
        static_boxes_.update(c.leaf, v);
        ++static_changes_.moved;
    }
}

void PhysicsScene::add_to_world(BodyRecord& b) {
    if (b.in_world) return;
    // A body with no solid boxes gets group and mask 0: it is still simulated but collides with
    // nothing.
    const int group = b.solids.empty() ? 0 : group_of(b.layer);
    const int mask = b.solids.empty() ? 0 : static_cast<int>(layer_rows[b.layer]);
    dynamics_->addRigidBody(b.body.get(), group, mask);
    b.in_world = true;
}

void PhysicsScene::remove_from_world(BodyRecord& b) {
    if (!b.in_world) return;
    dynamics_->removeRigidBody(b.body.get());
    b.in_world = false;
}

}  // namespace engine
