// Contacts between solid colliders, read from Bullet's manifolds after the step.
#include "engine/physics/internal/scene.h"

namespace engine {
namespace {

constexpr float kTouching = 0.01f;  // metres: closer than this counts as touching

// Velocity of the collider's body at world point p, from v_before and w_before, because the step
// has already altered Bullet's own velocities when contacts are read. A collider without a body
// counts as standing still.
Vec3 velocity_before(const ColliderRecord& c, Vec3 p) {
    const BodyRecord* b = c.owner;
    if (!b || !b->body) return Vec3(0);
    const Vec3 r = p - to_glm(b->body->getCenterOfMassPosition());
    return b->v_before + glm::cross(b->w_before, r);
}

}  // namespace

void PhysicsScene::find_contacts(std::vector<ObjectTouch>& out) {
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int deepest = -1;
        // Starting at the limit drops points at 1 cm or more: of distances 0.02, 0.004 and -0.001
        // the last wins, being the deepest.
        float depth = kTouching;
        for (int j = 0; j < m->getNumContacts(); ++j)
            if (m->getContactPoint(j).getDistance() < depth) {
                depth = m->getContactPoint(j).getDistance();
                deepest = j;
            }
        if (deepest < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        const ColliderRecord* a = collider_of(m->getBody0(), pt.m_index0);
        const ColliderRecord* b = collider_of(m->getBody1(), pt.m_index1);
        if (!a || !b) continue;
        Collision c;
        c.point = to_glm(pt.getPositionWorldOnB());
        c.normal = to_glm(pt.m_normalWorldOnB);  // from b towards a
        // Only motion along the normal counts: falling at 3 m/s onto level ground gives 3, sliding
        // along it gives 0.
        c.relative_speed = std::abs(
            glm::dot(velocity_before(*a, c.point) - velocity_before(*b, c.point), c.normal));
        add_pair_touches(*a, *b, &c, out);
    }
}

}  // namespace engine
