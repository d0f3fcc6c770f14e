/*
 * Converts reflected values to C++ numbers and to readable text. Both number_as overloads look
 * only at the int and float alternatives, so a bool or a text such as "12" is refused. to_text
 * visits whichever alternative is held and calls itself for the elements of a list.
 */
#include "engine/reflect/value.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/reflect/type.h"

namespace engine {

std::optional<int> checked_int(double d) {
    // Truncation keeps every value strictly between INT_MIN - 1 and INT_MAX + 1 in range;
    // NaN fails both comparisons.
    if (!(d > -2147483649.0 && d < 2147483648.0)) return std::nullopt;
    // Casting an out-of-range double to int is undefined, so the test must come first.
    // 2147483647.9 becomes 2147483647, and -2.7 becomes -2.
    return static_cast<int>(d);
}

bool number_as(const Value& v, int& out) {
    if (auto* i = std::get_if<int>(&v)) return out = *i, true;
    auto* f = std::get_if<float>(&v);
    // A float widens to double exactly, so the range test sees its true value.
    const std::optional<int> i = f ? checked_int(*f) : std::nullopt;
    if (i) out = *i;
    return i.has_value();
}

bool number_as(const Value& v, float& out) {
    // Ints beyond 2^24 may be rounded: 16777217 becomes 16777216.
    if (auto* i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
    auto* f = std::get_if<float>(&v);
    if (!f || !std::isfinite(*f)) return false;
    out = *f;
    return true;
}

std::string to_text(const Value& v) {
    struct Visit {
        std::string operator()(std::monostate) const { return "<none>"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return fmt::format("{}", f); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(Vec2 a) const { return fmt::format("({}, {})", a.x, a.y); }
        std::string operator()(Vec3 a) const { return fmt::format("({}, {}, {})", a.x, a.y, a.z); }
        std::string operator()(Vec4 a) const {
            return fmt::format("({}, {}, {}, {})", a.x, a.y, a.z, a.w);
        }
        std::string operator()(const EntityRef& r) const {
            // Looked up at the time of the call; a reference that no longer resolves reads the
            // same as an empty value.
            Entity* e = r.get();
            if (!e) return "<none>";
            if (auto* o = dynamic_cast<Object*>(e)) return o->path();
            if (auto* c = dynamic_cast<Component*>(e))
                return c->object().path() + "/" + c->type().name;
            return "<entity>";
        }
        std::string operator()(const ValueList& l) const {
            std::string out = "[";
            // Elements are not quoted, so a list of the one text "a, b" and a list of "a" and "b"
            // both read [a, b].
            for (size_t i = 0; i < l.size(); ++i) out += (i ? ", " : "") + to_text(l[i]);
            return out + "]";
        }
    };
    return std::visit(Visit{}, static_cast<const Value::variant&>(v));
}

}  // namespace engine
