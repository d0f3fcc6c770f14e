/*
 * Keeps a tree of named objects and works out their world transforms on demand. Only local values
 * are stored: world getters walk up the parent chain, and world setters convert their input into
 * the parent's space first. Active state works the other way round, cached on each object and
 * pushed down the tree, with the World told of each change so that it can run component hooks.
 * Attaching components and destroying objects are handed to the World as well.
 */
#include "engine/core/object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/world.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
Object::~Object() = default;

void Object::set_parent(Object* p, bool keep_world_pose) {
    if (p == parent_ || p == this) return;
    for (Object* a = p; a; a = a->parent_)
        if (a == this) return;  // would make a cycle
    // Read through the old parent chain, so this must come before parent_ changes.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossy_scale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (keep_world_pose) {
        // parent_ is already the new parent here, so the setter converts into its space. Under an
        // unrotated, unscaled parent at x = 10, world x = 12 becomes local x = 2.
        set_position(wp);
        set_rotation(wr);
        const Vec3 ps = p ? p->lossy_scale() : Vec3(1);
        local_scale_ = ws / glm::max(ps, Vec3(1e-6f));
    }
    mark_pose_dirty();
    const bool parent_active = !p || p->active_in_hierarchy_;
    // A move between two active parents leaves the effective flag alone and runs no hooks.
    if ((active_self_ && parent_active) != active_in_hierarchy_) refresh_active(parent_active);
}

void Object::set_as_last_sibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.push_back(this);
}

// Takes one name per turn: "Panel/menuback" picks the child Panel, then searches its children. The
// first live match wins without backtracking, so a second sibling named Panel is not tried. An
// empty path gives nullptr, not this object.
Object* Object::find_child(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto* c : at->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Object*>(at == this ? nullptr : at);
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void Object::mark_pose_dirty() {
    ++pose_version_;
}

// Adding up the chain lets an ancestor's move show in its descendants without visiting them: a
// count of 3 under a root at 5 gives 8, then 9 once the root moves.
uint64_t Object::pose_version() const {
    return pose_version_ + (parent_ ? parent_->pose_version() : 0);
}

void Object::set_local_position(Vec3 p) {
    local_position_ = p;
    mark_pose_dirty();
}
void Object::set_local_rotation(Quat q) {
    // Unit length is restored on each write, otherwise repeated rotate() calls would pile up
    // rounding error.
    local_rotation_ = glm::normalize(q);
    mark_pose_dirty();
}
void Object::set_local_scale(Vec3 s) {
    local_scale_ = s;
    mark_pose_dirty();
}
Vec3 Object::local_euler_angles() const {
    return euler_from_quat(local_rotation_);
}
void Object::set_local_euler_angles(Vec3 d) {
    set_local_rotation(quat_from_euler(d));
}

Mat4 Object::local_to_world() const {
    Mat4 m = glm::translate(Mat4(1), local_position_) * glm::mat4_cast(local_rotation_) *
             glm::scale(Mat4(1), local_scale_);
    return parent_ ? parent_->local_to_world() * m : m;
}
Mat4 Object::world_to_local() const {
    return glm::inverse(local_to_world());
}

Vec3 Object::position() const {
    return parent_ ? Vec3(parent_->local_to_world() * Vec4(local_position_, 1)) : local_position_;
}
void Object::set_position(Vec3 p) {
    local_position_ = parent_ ? Vec3(parent_->world_to_local() * Vec4(p, 1)) : p;
    mark_pose_dirty();
}
Quat Object::rotation() const {
    return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
}
void Object::set_rotation(Quat q) {
    q = glm::normalize(q);
    // World rotation is parent * local, so the parent's inverse goes on the left to solve for
    // local.
    local_rotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    mark_pose_dirty();
}
Vec3 Object::euler_angles() const {
    return euler_from_quat(rotation());
}
void Object::set_euler_angles(Vec3 d) {
    set_rotation(quat_from_euler(d));
}
Vec3 Object::lossy_scale() const {
    // A plain per-axis product that leaves out rotations between levels, so it is only approximate
    // under a rotated, unevenly scaled parent.
    return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_;
}
void Object::look_at(Vec3 target, Vec3 up) {
    set_rotation(look_rotation(target - position(), up));
}
void Object::rotate(Vec3 d) {
    // Multiplying on the right turns the object about its own axes, not the parent's.
    set_local_rotation(local_rotation_ * quat_from_euler(d));
}
Vec3 Object::transform_point(Vec3 p) const {
    return Vec3(local_to_world() * Vec4(p, 1));
}
Vec3 Object::inverse_transform_point(Vec3 p) const {
    return Vec3(world_to_local() * Vec4(p, 1));
}

void Object::set_active(bool on) {
    if (on == active_self_ || destroyed_) return;
    active_self_ = on;
    const bool parent_active = !parent_ || parent_->active_in_hierarchy_;
    refresh_active(parent_active);
}

void Object::refresh_active(bool parent_active) {
    const bool now = active_self_ && parent_active;
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    world_->object_activity_changed(*this, now);
    // Walks a copy because hooks run on the way down may reparent or destroy children. A child
    // whose own flag is off stops the walk at once, as its effective state does not change.
    for (auto* c : std::vector<Object*>(children_)) c->refresh_active(now);
}

Component* Object::get_by_type_name(std::string_view type_name) const {
    const TypeInfo* t = TypeRegistry::instance().by_name(type_name);
    if (!t) return nullptr;
    for (auto& c : components_)
        if (!c->destroyed_ && t->is_instance(*c)) return c.get();
    return nullptr;
}

void Object::attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    world_->attach(*this, std::move(c), type);
}

void Object::destroy() {
    if (destroyed_) return;
    // The object stays usable until flush_destroyed() runs. A second entry for it does nothing,
    // since destroy_now() returns on a destroyed object.
    world_->destroy_queue_.push_back(this);
}

void Object::keep_across_scenes() {
    // unload_scene() tests the flag on roots only, so a child that stayed under its parent would
    // be destroyed with it.
    if (parent_) set_parent(nullptr);
    survives_load_ = true;
}

}  // namespace engine
