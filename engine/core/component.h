#pragma once
// A behaviour attached to an object. The hooks are called by the world in the frame order
// written down in docs/ARCHITECTURE.md; override the ones the behaviour needs.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Object;
class World;
class Routine;
struct TypeInfo;

/// What a body touched when a collision started.
struct Collision {
    Object* other = nullptr;
    float relative_speed = 0;  ///< metres per second along the contact
    Vec3 point{};
    Vec3 normal{};
};

class Component : public Entity {
  public:
    Component() = default;
    Component(const Component& o) : Entity(o), enabled_(o.enabled_) {}
    ~Component() override = default;

    Object& object() const { return *object_; }
    World& world() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool active_and_enabled() const;

    // Lifecycle hooks.
    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_start() {}
    // The frame hooks left empty note so, and the world stops calling them.
    virtual void update() { empty_hooks_ |= kEmptyUpdate; }
    virtual void fixed_update() { empty_hooks_ |= kEmptyFixedUpdate; }
    virtual void late_update() { empty_hooks_ |= kEmptyLateUpdate; }
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(Object& /*other*/) {}
    virtual void on_trigger_stay(Object& /*other*/) {}
    virtual void on_trigger_leave(Object& /*other*/) {}
    virtual void on_collision_start(const Collision&) {}
    virtual void on_gui() {}

    // Delayed calls of this component's operations by name; they count game time,
    // survive disabling and die with the component.
    void invoke(std::string_view op, float delay_seconds);
    void invoke_repeating(std::string_view op, float delay_seconds, float period_seconds);
    void cancel_invoke(std::string_view op);
    void cancel_invoke();
    bool is_invoking(std::string_view op) const;
    bool is_invoking() const;

    // Routines, keyed by name; they end when the object is deactivated or destroyed.
    void start_routine(std::string name, Routine routine);
    /// Starts the routine operation registered under `op`, with an optional argument.
    void start_routine(std::string_view op);
    void stop_routine(std::string_view name);
    void stop_all_routines();

  private:
    friend class Object;
    friend class World;
    enum : uint8_t { kEmptyUpdate = 1, kEmptyFixedUpdate = 2, kEmptyLateUpdate = 4 };
    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;         // on_create has run
    bool started_ = false;         // on_start has run
    bool enabled_hooked_ = false;  // on_enable ran without a matching on_disable
    bool destroyed_ = false;
    bool queued_create_ = false;  // waits for the end of a batch
    uint8_t empty_hooks_ = 0;     // frame hooks the type does not override, as found
};

}  // namespace engine
