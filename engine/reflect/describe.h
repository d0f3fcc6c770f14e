/*
 * Turns a component's C++ members into reflected fields and operations. The first type_of<T>()
 * call adds a TypeInfo to the registry and passes it through a TypeBuilder to T::describe(), whose
 * field() and op() calls append entries made of type-erased closures. Those closures convert
 * between Value and the member's own type with FieldTraits for fields and ArgTraits for arguments,
 * both picked at compile time. They cast the Component down with an unchecked static_cast, so a
 * caller must pass an instance of the type the entry came from.
 */
#pragma once
// How a component type describes itself:
//
//   class Lamp : public engine::Component {
//       JIAKAO_COMPONENT(Lamp)
//   public:
//       int power = 0;
//       void Blink();
//   };
//   void Lamp::describe(engine::TypeBuilder<Lamp>& t) {
//       t.field("power", &Lamp::power);
//       t.op("Blink", &Lamp::Blink, engine::FromOutside);
//   }
//
// A type describes itself the first time it is used (added to an object or looked up).
#include <cxxabi.h>

#include <cstdlib>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/reflect/type.h"

namespace engine {

/// Operations marked FromOutside can be reached by messages and host callbacks.
enum Reach { InsideOnly, FromOutside };

// Left undefined, so that field() on a member whose type has no specialisation below stops the
// build. In those that follow, from() leaves `out` as it was whenever it returns false.
template <class U>
struct FieldTraits;

// Accepts the exact alternative only: an int 1 written to a bool field is refused, not converted.
// The comma expression assigns and then yields true.
#define JIAKAO_SIMPLE_TRAIT(CPP, KIND)                                 \
    template <>                                                        \
    struct FieldTraits<CPP> {                                          \
        static constexpr Kind kind = KIND;                             \
        static Value to(const CPP& v) { return Value(v); }             \
        static bool from(const Value& v, CPP& out) {                   \
            if (auto* p = std::get_if<CPP>(&v)) return out = *p, true; \
            return false;                                              \
        }                                                              \
    };
JIAKAO_SIMPLE_TRAIT(bool, Kind::Bool)
JIAKAO_SIMPLE_TRAIT(std::string, Kind::Text)
JIAKAO_SIMPLE_TRAIT(Vec2, Kind::Vec2)
JIAKAO_SIMPLE_TRAIT(Vec3, Kind::Vec3)
JIAKAO_SIMPLE_TRAIT(Vec4, Kind::Vec4)
#undef JIAKAO_SIMPLE_TRAIT

/// Number fields take an int or a float through number_as (range and finiteness checked).
template <class N, Kind K>
struct NumberTraits {
    static constexpr Kind kind = K;
    static Value to(const N& v) { return Value(v); }
    // An int field given 2.7f stores 2; a float field given the int 3 stores 3.0f.
    static bool from(const Value& v, N& out) { return number_as(v, out); }
};
template <>
struct FieldTraits<int> : NumberTraits<int, Kind::Int> {};
template <>
struct FieldTraits<float> : NumberTraits<float, Kind::Float> {};

class Object;

template <class X>
struct FieldTraits<Ref<X>> {
    // Only Ref<Object> counts as an object reference; a Ref to another type is reported as a
    // component.
    static constexpr Kind kind = std::is_same_v<X, Object> ? Kind::ObjectRef : Kind::ComponentRef;
    static Value to(const Ref<X>& r) { return Value(EntityRef{r ? r.id() : Id{}}); }
    static bool from(const Value& v, Ref<X>& out) {
        auto* p = std::get_if<EntityRef>(&v);
        if (!p) return false;
        Entity* e = p->get();
        // A reference that resolves to nothing clears the field and counts as success. A live
        // entity of the wrong type is refused below instead, and the field keeps its old
        // reference.
        if (!e) return out = Ref<X>(), true;
        X* x = dynamic_cast<X*>(e);
        if (!x) return false;
        out = Ref<X>(x);
        return true;
    }
};

template <class U>
struct FieldTraits<std::vector<U>> {
    static constexpr Kind kind = Kind::List;
    static Value to(const std::vector<U>& v) {
        ValueList l;
        for (auto& e : v) l.push_back(FieldTraits<U>::to(e));
        return Value(std::move(l));
    }
    static bool from(const Value& v, std::vector<U>& out) {
        auto* l = std::get_if<ValueList>(&v);
        if (!l) return false;
        // Converted into a scratch list first, so that one bad element leaves the field's list
        // whole: (1, 2, "x") written to a std::vector<int> fails at index 2 and `out` still holds
        // what it had.
        std::vector<U> tmp(l->size());
        for (size_t i = 0; i < l->size(); ++i)
            if (!FieldTraits<U>::from((*l)[i], tmp[i])) return false;
        out = std::move(tmp);
        return true;
    }
};

/// Reads an operation's argument into `out` (which holds the type's default): no value
/// keeps the default, a number goes through number_as, a text must be a text. False when
/// the value does not convert.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static bool get(const Value& v, int& out) { return v.empty() || number_as(v, out); }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static bool get(const Value& v, float& out) { return v.empty() || number_as(v, out); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::Text;
    static bool get(const Value& v, std::string& out) {
        if (v.empty()) return true;
        auto* s = std::get_if<std::string>(&v);
        if (s) out = *s;
        return s != nullptr;
    }
};

// Appends to one TypeInfo in the order of the calls, each returning the builder so that they
// chain. Names are not checked for duplicates: TypeInfo's lookups return the first match, so a
// later entry of the same name stays hidden from them.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class U>
    TypeBuilder& field(std::string name, U T::*member) {
        // The member pointer is captured by value, so the closures need nothing from the builder
        // once describe() has returned.
        info_.fields.push_back(
            FieldInfo{std::move(name), FieldTraits<U>::kind,
                      [member](const Component& c) {
                          return FieldTraits<U>::to(static_cast<const T&>(c).*member);
                      },
                      [member](Component& c, const Value& v) {
                          return FieldTraits<U>::from(v, static_cast<T&>(c).*member);
                      }});
        return *this;
    }

    // `void` stands for "no argument" in add_op. A const member function, or one with two
    // parameters, matches neither overload of op().
    template <class R>
    TypeBuilder& op(std::string name, R (T::*fn)(), Reach reach = InsideOnly) {
        return add_op<R, void>(std::move(name), reach, [fn](T& t) { return (t.*fn)(); });
    }

    template <class R, class A>
    TypeBuilder& op(std::string name, R (T::*fn)(A), Reach reach = InsideOnly) {
        using Arg = std::remove_cvref_t<A>;
        // Arg is the parameter without its reference and const: `const std::string&` becomes
        // std::string, the type ArgTraits is specialised for.
        return add_op<R, Arg>(std::move(name), reach,
                              [fn](T& t, Arg a) { return (t.*fn)(std::move(a)); });
    }

  private:
    /// `run(t)` or `run(t, arg)` calls the member; a routine it returns starts under `name`.
    template <class R, class Arg, class Run>
    TypeBuilder& add_op(std::string name, Reach reach, Run run) {
        // `name` is copied here, not moved, because the closure below captures it too.
        OpInfo o{name, ArgKind::None, reach == FromOutside};
        o.is_routine = std::is_same_v<R, Routine>;
        o.call = [run, name](Component& c, const Value& v) {
            T& t = static_cast<T&>(c);
            // For a routine, run() yields a Routine object that start_routine takes over under the
            // operation's name. What other operations return is dropped.
            auto go = [&](auto&&... arg) {
                if constexpr (std::is_same_v<R, Routine>)
                    t.start_routine(name, run(t, std::move(arg)...));
                else
                    run(t, std::move(arg)...);
            };
            // An operation without an argument ignores `v`, so a value passed to it anyway does
            // not make the call fail.
            if constexpr (std::is_void_v<Arg>) {
                go();
            } else {
                // Conversion comes before the call, so a refusal has no side effects. For an int
                // argument, an empty value leaves 0, 2.9f gives 2 and a text returns false.
                Arg a{};
                if (!ArgTraits<Arg>::get(v, a)) return false;
                go(std::move(a));
            }
            return true;
        };
        if constexpr (!std::is_void_v<Arg>) o.arg = ArgTraits<Arg>::kind;
        info_.ops.push_back(std::move(o));
        return *this;
    }

    // Borrowed: type_of passes the registry's own entry, whose address stays fixed.
    TypeInfo& info_;
};

namespace detail {
std::string demangle(const char* mangled);
}

// The static's initialiser runs once for each T, and later calls only return the stored pointer.
// T::describe() must not call type_of<T>() for its own T, since re-entering a static's
// initialisation is undefined.
template <class T>
const TypeInfo& type_of() {
    static const TypeInfo* info = [] {
        std::string name;
        // A type without a kTypeName is registered under its demangled C++ name, namespaces
        // removed.
        if constexpr (requires { T::kTypeName; })
            name = std::string(T::kTypeName);
        else
            name = detail::demangle(typeid(T).name());
        TypeInfo& ti = TypeRegistry::instance().add(typeid(T), name);
        ti.is_instance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        // A type that cannot be copied leaves `clone` empty, so test it before calling. The copy
        // is made as a T: a component of a derived type has to be cloned through its own TypeInfo
        // or it loses its derived part.
        if constexpr (std::is_copy_constructible_v<T>)
            ti.clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        // A describe() inherited from a base takes the base's builder, which does not match
        // TypeBuilder<T>; such a type is registered without fields or operations.
        if constexpr (requires(TypeBuilder<T> & b) { T::describe(b); }) {
            TypeBuilder<T> b(ti);
            T::describe(b);
        }
        return &ti;
    }();
    return *info;
}

}  // namespace engine

/// Gives a component its reflected name and declares its describe().
#define JIAKAO_COMPONENT(T)                            \
  public:                                              \
    static constexpr std::string_view kTypeName = #T;  \
    static void describe(::engine::TypeBuilder<T>& t); \
                                                       \
  private:
