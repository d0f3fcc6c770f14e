/*
 * Holds the type descriptions and looks them up by name or C++ type. One process-wide registry
 * owns each TypeInfo through by_type_, while by_name_ only points into it. Lookups give null for a
 * type that nothing has registered yet, and entries are not removed, so the pointers handed out
 * stay good while the maps grow.
 */
#include "engine/reflect/type.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/reflect/describe.h"

namespace engine {

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

std::string refused_argument(const OpInfo& op, const Value& arg) {
    // ArgKind::None needs no case of its own, because an operation without an argument does not
    // refuse values.
    const char* wants = op.arg == ArgKind::Int     ? "a finite number in an int's range"
                        : op.arg == ArgKind::Float ? "a finite number in a float's range"
                                                   : "a text";
    return fmt::format("{} refused {}: it takes {}", op.name, to_text(arg), wants);
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

const TypeInfo* TypeRegistry::by_name(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::by_cpp(std::type_index t) const {
    auto it = by_type_.find(t);
    return it == by_type_.end() ? nullptr : it->second.get();
}

// Adding a type again returns its existing entry and ignores the new name. If two types share a
// name, both stay in by_type_ but by_name_ finds the one added last.
TypeInfo& TypeRegistry::add(std::type_index t, std::string name) {
    auto& slot = by_type_[t];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->name = std::move(name);
        slot->cpp_type = t;
        by_name_[slot->name] = slot.get();
    }
    return *slot;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [k, v] : by_type_) out.push_back(v.get());
    // The hash map has no useful order of its own.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

namespace detail {
// Keeps what follows the last "::", so engine::render::Camera becomes "Camera".
std::string demangle(const char* mangled) {
    int status = 0;
    char* s = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && s ? s : mangled;
    // __cxa_demangle allocates its result with malloc; freeing null after a failure does nothing.
    std::free(s);
    auto colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}
}  // namespace detail

}  // namespace engine
