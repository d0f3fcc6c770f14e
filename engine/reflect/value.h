#pragma once
// A reflected value: what a field holds or an operation takes, as the scenario runner,
// the inspector and calls by name see it.
#include <string>
#include <variant>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

/// A reference to an object or component, by handle.
struct EntityRef {
    Id id;
    Entity* get() const { return Slots::lookup(id); }
    bool operator==(const EntityRef&) const = default;
};

struct Value;
using ValueList = std::vector<Value>;

struct Value : std::variant<std::monostate, int, float, bool, std::string, Vec2, Vec3, Vec4,
                            EntityRef, ValueList> {
    using variant::variant;
    bool empty() const { return index() == 0; }
};

/// Human-readable form used by the event log and `get` (floats in shortest round-trip form).
std::string to_text(const Value& v);

}  // namespace engine
