// Ray casts: boxes are tested exactly against their oriented boxes (a box that holds the
// origin is not seen), static meshes through Bullet's triangle trees.
#include "engine/physics/internal/scene.h"

namespace engine {
namespace {

// Visits the boxes whose tree leaves the ray crosses and keeps the nearest that passes the
// filters. The caller's result is both limit and output.
struct BoxRay : btDbvt::ICollide {
    Vec3 origin{0}, dir{0};
    LayerMask mask = kAllLayers;
    bool triggers = false;
    const BodyRecord* ignore = nullptr;
    RayResult* best = nullptr;
    bool found = false;

    void Process(const btDbvtNode* leaf) override {
        auto* c = static_cast<ColliderRecord*>(leaf->data);
        if (c->trigger && !triggers) return;
        if (!(mask & layer_bit(c->layer))) return;
        if (ignore && c->owner == ignore) return;
        float d;
        Vec3 n;
        // The limit is the best distance so far, so a later box replaces an earlier one only if
        // the ray enters it no farther away.
        if (!ray_enters_box(c->now, origin, dir, best->distance, d, n)) return;
        best->distance = d;
        best->normal = n;
        best->collider = c;
        found = true;
    }
};

}  // namespace

// Boxes go first, then meshes, all narrowing one best hit. dir must have unit length, as distances
// are multiplied straight onto it. On a miss out is left untouched.
bool PhysicsScene::cast_ray(Vec3 origin, Vec3 dir, float max_distance, LayerMask mask,
                            bool triggers, const BodyRecord* ignore, RayResult& out) {
    RayResult best;
    best.distance = max_distance;
    BoxRay q;
    q.origin = origin;
    q.dir = dir;
    q.mask = mask;
    q.triggers = triggers;
    q.ignore = ignore;
    q.best = &best;
    const btVector3 from = to_bt(origin), to = to_bt(origin + dir * max_distance);
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        // An axis the ray does not move along gets a huge number in place of a division by zero,
        // as Bullet's tree test expects.
        inverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
        signs[i] = inverse[i] < 0;
    }
    const btVector3 zero(0, 0, 0);
    static_boxes_.rayTestInternal(static_boxes_.m_root, from, to, inverse, signs, max_distance,
                                  zero, zero, ray_stack_, q);
    // The same visitor goes on with the second tree, so a body's box must beat the best static
    // one.
    body_boxes_.rayTestInternal(body_boxes_.m_root, from, to, inverse, signs, max_distance, zero,
                                zero, ray_stack_, q);
    bool found = q.found;

    // Meshes are filtered by layer alone; triggers and ignore concern only the boxes.
    for (ColliderRecord* m : meshes_) {
        if (!(mask & layer_bit(m->layer))) continue;
        // The ray is cut at the best hit so far, so a mesh behind it cannot be hit.
        const btVector3 end = to_bt(origin + dir * best.distance);
        btVector3 lo, hi, normal;
        btScalar param = 1;
        // A cheap bounding box test spares the walk through the triangles when the ray passes the
        // mesh by.
        m->solid->getCollisionShape()->getAabb(m->solid->getWorldTransform(), lo, hi);
        if (!btRayAabb(from, end, lo, hi, param, normal)) continue;
        btCollisionWorld::ClosestRayResultCallback hit(from, end);
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), end),
                                        m->solid.get(), m->shape.get(),
                                        m->solid->getWorldTransform(), hit);
        if (!hit.hasHit()) continue;
        // The fraction is of the shortened ray, not of max_distance: a best of 40 m and a fraction
        // of 0.25 give 10 m.
        best.distance *= hit.m_closestHitFraction;
        best.normal = glm::normalize(to_glm(hit.m_hitNormalWorld));
        best.collider = m;
        found = true;
    }
    if (!found) return false;
    best.point = origin + dir * best.distance;
    out = best;
    return true;
}

}  // namespace engine
