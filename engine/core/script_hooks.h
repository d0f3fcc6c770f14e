#pragma once
// What the scenario runner needs from the UI and physics layers. Each layer fills in its
// part when it is installed into a world; an empty hook means "not available yet".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class ScriptHooks : public System {
  public:
    // UI: a pointer click / down / up at the centre of a UI object, a drag through
    // offsets (px from the centre), a slider or toggle set as a user would.
    std::function<bool(Object&)> press, pointer_down, pointer_up;
    std::function<bool(Object&, const std::vector<Vec2>&)> drag;
    std::function<bool(Object&, float)> set_value;
    std::function<std::optional<float>(Object&)> value;
    /// The text shown by a UI text element on this object.
    std::function<std::optional<std::string>(Object&)> text;
    // Physics: teleport an object (and its body) to a pose; set a body's velocity.
    std::function<bool(Object&, Vec3 position, Quat rotation)> place;
    std::function<bool(Object&, Vec3)> set_velocity;
};

/// The world's hooks, made on first use.
inline ScriptHooks& script_hooks(World& w) {
    if (auto* h = w.system<ScriptHooks>()) return *h;
    return *w.add_system<ScriptHooks>();
}

}  // namespace engine
