/*
 * Hands table slots to entities and takes them back, reusing the last one freed first. Raising the
 * generation on release makes old ids miss on lookup, so a new entity in the same slot is not
 * mistaken for the old one.
 */
#include "engine/core/handle.h"

namespace engine {

std::vector<Slots::Slot>& Slots::table() {
    static std::vector<Slot> t(1);  // slot 0 stays empty
    return t;
}
std::vector<uint32_t>& Slots::free_list() {
    static std::vector<uint32_t> f;
    return f;
}

Id Slots::acquire(Entity* e) {
    auto& t = table();
    auto& f = free_list();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(t.size());
        t.emplace_back();
    }
    t[index].entity = e;
    return {index, t[index].generation};
}

void Slots::release(Id id) {
    auto& t = table();
    // Empty and outdated ids are ignored, so the destructor may release again after retire_handle.
    if (id.index == 0 || id.index >= t.size() || t[id.index].generation != id.generation) return;
    t[id.index].entity = nullptr;
    ++t[id.index].generation;
    free_list().push_back(id.index);
}

Entity::Entity() : id_(Slots::acquire(this)) {}
Entity::Entity(const Entity&) : id_(Slots::acquire(this)) {}
Entity::~Entity() {
    Slots::release(id_);
}
void Entity::retire_handle() {
    Slots::release(id_);
    id_ = {};
}

}  // namespace engine
