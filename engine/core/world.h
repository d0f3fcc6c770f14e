#pragma once
// The world owns every object, runs the frame in its fixed order and holds the shared
// services: clock, delayed calls, routines, event log, input, systems.
//
// One frame:
//   1. systems' input pass (UI events are delivered here);
//   2. zero or more fixed steps: fixed_update of every component, then systems' fixed
//      step (the physics step and its trigger and collision notifications);
//   3. on_start of components that have not started, then update of every component;
//   4. due delayed calls, then routines whose waits are over;
//   5. late_update, systems' render pass (rendering and the immediate-mode GUI);
//   then objects marked for destruction are destroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/time/clock.h"
#include "engine/time/invoker.h"
#include "engine/time/routines.h"

namespace engine {

class World;

/// An engine service that takes part in the frame (physics, audio, UI, rendering, scenes).
class System {
  public:
    virtual ~System() = default;
    virtual void begin_frame(World&) {}
    virtual void input_pass(World&) {}
    virtual void fixed_step(World&, float /*dt*/) {}
    virtual void after_update(World&) {}
    virtual void render_pass(World&) {}
    virtual void end_frame(World&) {}
    /// The scene's objects (all but the survivors) are about to go.
    virtual void scene_unloading(World&) {}
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    EventLog& log() { return log_; }
    Input& input() { return input_; }
    Invoker& invoker() { return invoker_; }
    RoutineRunner& routines() { return routines_; }
    Random& random() { return random_; }

    /// Runs one frame of `real_dt` seconds.
    void frame(double real_dt);

    // Objects.
    Object* create(std::string name, Object* parent = nullptr);
    /// Deep copy of `original` and its children, named "<name>(Clone)"; references inside
    /// the copied tree point at the copies.
    Object* instantiate(const Object& original, Object* parent = nullptr);
    /// Destroys now (hooks run, handles empty); memory is freed at the end of the frame.
    void destroy_now(Object& o);
    /// Destroys one component at the end of the frame.
    void destroy(Component& c);

    // Finding. Objects by name see only active objects; children under a parent are
    // found active or not (Object::find_child).
    Object* find(std::string_view name_or_path) const;
    Object* find_any(std::string_view name_or_path) const;  ///< active or not
    Object* find_with_tag(std::string_view tag) const;
    std::vector<Object*> find_all_with_tag(std::string_view tag) const;
    template <class T>
    T* find_component() const {
        for (auto& o : objects_)
            if (!o->destroyed_ && o->active_in_hierarchy_)
                if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_components(bool include_inactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (!o->destroyed_ && (include_inactive || o->active_in_hierarchy_))
                for (auto* t : o->get_all<T>()) out.push_back(t);
        return out;
    }
    /// Components whose reflected type is `type_name`, in creation order.
    std::vector<Component*> components_named(std::string_view type_name,
                                             bool include_inactive) const;
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    std::vector<Object*> roots() const;

    /// Calls the outside-callable operation `op` on every component of the active object
    /// `object_name`; false (with a log line) when nothing could take it.
    bool send_message(std::string_view object_name, std::string_view op, const Value& arg = {});

    // Systems.
    template <class T, class... Args>
    T* add_system(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        systems_.push_back(std::move(s));
        return raw;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Scene replacement, used by the scene manager.
    /// While held, new components wait for end_batch() before their on_create.
    void begin_batch() { ++batch_; }
    void end_batch();
    /// Destroys every object except the survivors, now.
    void unload_scene();

    /// Runs a hook of a component, logging instead of stopping the game when it throws.
    template <class F>
    void guard(Component& c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            report_failure(c, hook, e.what());
        }
    }

  private:
    friend class Object;
    friend class Component;
    void attach(Object& o, std::unique_ptr<Component> c, const TypeInfo& type);
    void activate(Component& c);
    void deactivate(Component& c);
    void object_activity_changed(Object& o, bool now_active);
    void destroy_component_now(Component& c);
    void flush_destroyed();
    void start_pending();
    void compact();
    void report_failure(Component& c, const char* hook, const char* what);
    template <class F>
    void each_component(uint8_t hook, F&& f);
    template <class F>
    void each_system(F&& f);

    Clock clock_;
    EventLog log_;
    Input input_;
    Invoker invoker_;
    RoutineRunner routines_;
    Random random_;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<std::unique_ptr<Object>> objects_;  // creation order
    std::vector<Component*> components_;            // stable update order; nullptr when gone
    std::vector<Component*> to_start_;
    std::vector<Component*> pending_create_;
    std::vector<Object*> destroy_queue_;
    std::vector<Component*> component_destroy_queue_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<std::unique_ptr<Component>> component_graveyard_;
    int batch_ = 0;
    bool needs_compact_ = false;
};

}  // namespace engine
