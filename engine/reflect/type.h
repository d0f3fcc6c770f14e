#pragma once
// Per component type: its name, how to make and copy one, its public fields and its
// operations, all by the game's own names.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/value.h"

namespace engine {

class Component;
class Object;
class Routine;

enum class Kind { Int, Float, Bool, Text, Vec2, Vec3, Vec4, ObjectRef, ComponentRef, List };
enum class ArgKind { None, Int, Float, Text };

struct FieldInfo {
    std::string name;
    Kind kind;
    std::function<Value(const Component&)> get;
    /// Returns false when the value has the wrong type for the field.
    std::function<bool(Component&, const Value&)> set;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    /// Messages by name from outside (other objects, the host) reach only these.
    bool callable_from_outside = false;
    /// Set for operations that are routines: calling one starts it under its own name.
    bool is_routine = false;
    /// Calls the operation with `arg` (a routine starts). False, with nothing run, when
    /// `arg` does not convert to the operation's argument (see number_as); no value given
    /// passes the argument's default (0, empty text).
    std::function<bool(Component&, const Value&)> call;
};

/// The log line for a call `op` refused: "<op> refused <value>: not a finite int in range".
std::string refused_argument(const OpInfo& op, const Value& arg);

struct TypeInfo {
    std::string name;
    std::type_index cpp_type = typeid(void);
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
    /// True when `c` is of this type (or derived from it).
    std::function<bool(const Component&)> is_instance;
};

/// Every type that has been described so far (a type describes itself on first use).
class TypeRegistry {
  public:
    static TypeRegistry& instance();
    const TypeInfo* by_name(std::string_view name) const;
    const TypeInfo* by_cpp(std::type_index t) const;
    TypeInfo& add(std::type_index t, std::string name);
    std::vector<const TypeInfo*> all() const;

  private:
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> by_type_;
    std::unordered_map<std::string, TypeInfo*> by_name_;
};

}  // namespace engine
