#pragma once
// Generation-checked handles. Every object and component owns a slot; when it dies the
// slot's generation moves on, so a stale handle reads as empty instead of dangling.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct Id {
    uint32_t index = 0;  ///< 0 is the empty id
    uint32_t generation = 0;
    bool operator==(const Id&) const = default;
    explicit operator bool() const { return index != 0; }
};

/// Base of everything a handle can point at.
class Entity {
  public:
    Entity();
    Entity(const Entity&);  ///< a copy is a new entity with a fresh slot
    Entity& operator=(const Entity&) { return *this; }
    virtual ~Entity();
    Id id() const { return id_; }

  protected:
    /// Empties every handle to this entity now, before its memory goes at the frame's end.
    void retire_handle();

  private:
    Id id_;
};

/// The process-wide slot table (single-threaded, like the whole game).
class Slots {
  public:
    static Id acquire(Entity* e);
    static void release(Id id);
    static Entity* lookup(Id id) {
        auto& t = table();
        return id.index < t.size() && t[id.index].generation == id.generation ? t[id.index].entity
                                                                              : nullptr;
    }

  private:
    struct Slot {
        Entity* entity = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& table();
    static std::vector<uint32_t>& free_list();
};

/// Thrown when code follows an empty reference; the frame loop logs it and carries on
/// with the next hook, so one broken wire never stops the game.
class MissingReference : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A typed handle. Empty when default-built or once its target is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Entity*>(p)->id() : Id{}) {}
    T* get() const { return static_cast<T*>(Slots::lookup(id_)); }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    Id id() const { return id_; }

  private:
    T* checked() const {
        T* p = get();
        if (!p) throw MissingReference("reference is not set or its target was destroyed");
        return p;
    }
    Id id_;
};

}  // namespace engine
