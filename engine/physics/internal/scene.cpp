/*
 * Keeps a record for each enabled rigid body, collider and wheel, and owns the Bullet world they
 * act in. Adding a component creates its record and links it through rec_; removing it first
 * unhooks the record from its partners and then frees it. Which body a collider or wheel belongs
 * to is not settled here: changes only mark needs_owner and dirty_ for later. The way back from a
 * Bullet object to a record goes through its user pointer and the Owner kind in its user index.
 */
#include "engine/physics/internal/scene.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {
namespace {

// Erasing the owning pointer frees the record, so p must not be used afterwards.
template <class T>
void erase_owned(std::vector<std::unique_ptr<T>>& v, const T* p) {
    v.erase(std::remove_if(v.begin(), v.end(), [p](auto& u) { return u.get() == p; }), v.end());
}

// Climbs the parents from o; root itself counts, and a null o gives false.
bool at_or_below(const Object* o, const Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

/// Pairs the broadphase keeps: layers that collide, and never two pieces of static scenery
/// (they never move, so they could only touch each other for ever).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // Both sides must accept: each one's group bit has to be in the other's mask.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        auto owner = [](const btBroadphaseProxy* p) {
            return static_cast<Owner>(
                static_cast<btCollisionObject*>(p->m_clientObject)->getUserIndex());
        };
        return owner(a) != Owner::Static || owner(b) != Owner::Static;
    }
};
// Has no state, so scenes can share it; the pair cache keeps only a pointer and does not own it.
PairFilter g_pair_filter;

}  // namespace

void Complaints::refuse(World& w, const Object& o, const char* what, const std::string& detail) {
    const double now = w.clock().time();
    auto it = std::find_if(last_.begin(), last_.end(), [what](auto& e) { return e.first == what; });
    if (it != last_.end() && now - it->second < 1.0) return;
    if (it == last_.end()) {
        last_.push_back({what, now});
    } else {
        it->second = now;
    }
    w.log().error(fmt::format("physics: {} of {} refused: {}", what, o.path(), detail));
}

// Bullet places a body by its centre of mass, so the turned offset is taken off to get the
// object's origin. Unrotated, with com 0.5 m up and the body at height 2, the object is at 1.5.
Pose BodyRecord::pose() const {
    const btTransform& t = body->getWorldTransform();
    const Quat q = glm::normalize(to_glm(t.getRotation()));
    return {to_glm(t.getOrigin()) - q * com, q};
}

// Linear velocity plus the share from turning about the centre of mass; zero while the body is not
// in the world.
Vec3 BodyRecord::velocity_at(Vec3 p) const {
    if (!body || !in_world) return Vec3(0);
    const Vec3 r = p - to_glm(body->getCenterOfMassPosition());
    return to_glm(body->getLinearVelocity()) + glm::cross(to_glm(body->getAngularVelocity()), r);
}

PhysicsScene::PhysicsScene(World& world) : world_(world) {
    layer_rows.fill(kAllLayers);
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), config_.get());
    dynamics_->setGravity(to_bt(gravity));
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&g_pair_filter);
}

// Bullet holds plain pointers to the bodies and static objects, so they leave its world before
// they are freed. The components' links are cleared too, or they would point at dead records.
PhysicsScene::~PhysicsScene() {
    for (auto& b : bodies_) {
        if (b->in_world) dynamics_->removeRigidBody(b->body.get());
        b->component->rec_.set(nullptr);
    }
    for (auto& c : colliders_) {
        if (c->solid && c->solid->getBroadphaseHandle())
            dynamics_->removeCollisionObject(c->solid.get());
        c->component->rec_.set(nullptr);
    }
    for (auto& w : wheels_) w->component->rec_.set(nullptr);
}

// A layer out of range falls back to 0, which keeps it a valid index into layer_rows.
int PhysicsScene::layer_of(const Object& o) {
    const int l = o.layer();
    return l >= 0 && l < kLayerCount ? l : 0;
}

int PhysicsScene::group_of(int layer) const {
    return static_cast<int>(layer_bit(layer));
}

void PhysicsScene::add(RigidBody& c) {
    if (record(c)) return;
    auto r = std::make_unique<BodyRecord>();
    r->component = &c;
    r->object = &c.object();
    r->seq = next_seq_++;
    accept_body_fields(*r);
    c.rec_.set(r.get());
    bodies_.push_back(std::move(r));
    // Colliders and wheels at or below this object may now have a nearer body than before.
    reresolve_below(&c.object());
}

void PhysicsScene::remove(RigidBody& c) {
    BodyRecord* b = record(c);
    if (!b) return;
    // The motion is saved on the component, and rebuild_shape gives it to the new body, so
    // disabling and enabling again keeps the speed.
    if (b->body && b->in_world) {
        pending_velocity(c) = to_glm(b->body->getLinearVelocity());
        pending_angular_velocity(c) = to_glm(b->body->getAngularVelocity());
    }
    remove_from_world(*b);
    // Loops over a copy, so detach is free to change the body's own list.
    for (ColliderRecord* col : std::vector<ColliderRecord*>(b->colliders)) {
        detach(*col);
        col->needs_owner = true;
    }
    for (WheelRecord* w : b->wheels) {
        w->owner = nullptr;
        w->grounded = false;
        w->needs_owner = true;
    }
    c.rec_.set(nullptr);
    // Read before erase_owned frees b, as the object is still needed to find what lies below it.
    Object* root = b->object;
    erase_owned(bodies_, b);
    reresolve_below(root);
}

void PhysicsScene::add(Collider& c) {
    if (c.rec_.get()) return;
    auto r = std::make_unique<ColliderRecord>();
    r->component = &c;
    // The kind is found once, here; the pointer of the other kind stays null.
    r->box = dynamic_cast<BoxCollider*>(&c);
    r->mesh = dynamic_cast<MeshCollider*>(&c);
    r->object = &c.object();
    r->seq = next_seq_++;
    r->layer = layer_of(*r->object);
    // May be null when no mesh is set yet; mesh_changed hands it over later.
    if (r->mesh) r->mesh_data = r->mesh->mesh();
    accept_collider_fields(*r);
    c.rec_.set(r.get());
    colliders_.push_back(std::move(r));
    dirty_ = true;
}

void PhysicsScene::remove(Collider& c) {
    ColliderRecord* r = c.rec_.get();
    if (!r) return;
    detach(*r);
    c.rec_.set(nullptr);
    erase_owned(colliders_, r);
    dirty_ = true;  // a car resting on it wakes
}

void PhysicsScene::add(WheelCollider& c) {
    if (record(c)) return;
    auto r = std::make_unique<WheelRecord>();
    r->component = &c;
    r->object = &c.object();
    r->seq = next_seq_++;
    r->sound = WheelSettings::defaults();
    r->accept_fields(world_);
    c.rec_.set(r.get());
    c.rpm_ = 0;
    wheels_.push_back(std::move(r));
    dirty_ = true;
}

void PhysicsScene::remove(WheelCollider& c) {
    WheelRecord* r = record(c);
    if (!r) return;
    // The body lists its wheels by plain pointer, so this one must come out before its record is
    // freed.
    if (r->owner) {
        erase_ptr(r->owner->wheels, r);
        r->owner->wheels_dirty = true;
        r->owner->shape_dirty = true;  // sleeping rules depend on the wheels
    }
    c.rec_.set(nullptr);
    c.rpm_ = 0;
    erase_owned(wheels_, r);
    dirty_ = true;
}

// Detaches while mesh_data still refers to the old triangles, then takes the new ones and asks for
// an owner again.
void PhysicsScene::mesh_changed(MeshCollider& c) {
    ColliderRecord* r = c.rec_.get();
    if (!r) return;
    detach(*r);
    r->mesh_data = c.mesh();
    r->needs_owner = true;
    dirty_ = true;
}

void PhysicsScene::reresolve_below(Object* root) {
    for (auto& c : colliders_)
        if (at_or_below(c->object, root)) c->needs_owner = true;
    for (auto& w : wheels_)
        if (at_or_below(w->object, root)) w->needs_owner = true;
    dirty_ = true;
}

void PhysicsScene::layers_changed() {
    for (auto& b : bodies_)
        if (b->in_world) {
            // Bullet takes a body's group and mask when it is added, so a changed layer table
            // reaches it only by removing and adding it again.
            remove_from_world(*b);
            add_to_world(*b);
        }
    for (auto& c : colliders_)
        if (c->solid) {
            dynamics_->removeCollisionObject(c->solid.get());
            dynamics_->addCollisionObject(c->solid.get(), group_of(c->layer), layer_rows[c->layer]);
        }
}

void PhysicsScene::forget_touches() {
    trigger_touches_.clear();
    contact_touches_.clear();
}

// Finds the record behind one side of a contact. Solid boxes are numbered in the order
// rebuild_shape adds them to the compound, so child 2 is solids[2]. An index out of range, such as
// -1, gives the first box, and a body without solid boxes gives null.
ColliderRecord* PhysicsScene::collider_of(const btCollisionObject* o, int child) const {
    switch (static_cast<Owner>(o->getUserIndex())) {
        case Owner::Body: {
            auto* b = static_cast<BodyRecord*>(o->getUserPointer());
            if (b->solids.empty()) return nullptr;
            return child >= 0 && child < static_cast<int>(b->solids.size()) ? b->solids[child]
                                                                            : b->solids[0];
        }
        case Owner::Static:
            return static_cast<ColliderRecord*>(o->getUserPointer());
        default:
            return nullptr;
    }
}

}  // namespace engine
