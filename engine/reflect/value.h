#pragma once
// A reflected value: what a field holds or an operation takes, as the scenario runner,
// the inspector and calls by name see it.
#include <optional>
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

/// The int `d` stands for, truncated toward zero; nullopt when `d` is not finite or lies
/// outside an int's range. Every reflected number that becomes an int goes through here.
std::optional<int> checked_int(double d);

/// The one conversion of a reflected number (operation arguments, field writes): `v`, an int
/// or a float, as an int or a float. False, with `out` untouched, when `v` is no number, is
/// not finite, or lies outside the target's range; a float becomes an int by checked_int.
bool number_as(const Value& v, int& out);
bool number_as(const Value& v, float& out);

/// Human-readable form used by the event log and `get` (floats in shortest round-trip form).
std::string to_text(const Value& v);

}  // namespace engine
