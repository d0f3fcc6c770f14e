/*
 * Carries out a parsed scenario script on a live world, line by line, and stops at the first line
 * that fails. execute picks the command by its first word; object and member names are resolved by
 * walk, literals are read in the type of the field or value they meet, and conditions go through a
 * probe, become an Operand and end in holds. Helpers report trouble by throwing Failure, which
 * execute turns into a message with the line's number and text. The event log that the log probe
 * counts is shared with a sink in the world, which may outlive the runner.
 */
#include "app/scenario.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <variant>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/scenario_words.h"
#include "engine/audio/audio.h"
#include "engine/core/script_hooks.h"
#include "engine/host/host.h"
#include "engine/reflect/type.h"
#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"
#include "game/autopilot/command.h"
#include "game/host/host_callbacks.h"

namespace jiakao {

using engine::Component;
using engine::EntityRef;
using engine::FieldInfo;
using engine::Kind;
using engine::Object;
using engine::Value;

namespace {

// Not a std::exception, so execute catches it apart from what the engine or the library may throw.
struct Failure {
    std::string why;
};
// noreturn lets a function with a result end in this call, as several cases of literal_for do.
[[noreturn]] void fail_with(std::string why) {
    throw Failure{std::move(why)};
}

// ---- naming objects and components -------------------------------------------------

/// Reads a literal in the type of a field.
Value literal_for(Kind kind, const std::string& word, bool quoted, engine::World& w);

// Declared early because the lookups form a ring: pick_by_type reads a filter with literal_for,
// which may call object_named, then walk, then pick_by_type again. The ban on @ in filters keeps
// that ring from closing.
Object* object_named(engine::World& w, const std::string& word);

/// `@Type`, `@Type[i]`, `@Type{field=value}`, `@Type{field=value}[i]`.
Component* pick_by_type(engine::World& w, const std::string& word) {
    // The index is cut off first, then the filter, and what is left is the type.
    // "@Door{open=1}[2]" gives index 2, then field "open" with value "1", then type "Door".
    std::string rest = word.substr(1);
    int index = 0;
    std::string filter_field, filter_value;
    // The first [ in the word starts the index and its ] must be the last character, so a filter
    // value cannot contain a [.
    if (auto b = rest.find('['); b != std::string::npos) {
        auto e = rest.find(']', b);
        if (e == std::string::npos || e != rest.size() - 1) fail_with("bad index in " + word);
        const std::string i = rest.substr(b + 1, e - b - 1);
        double d;
        if (!parse_number(i, d) || !check_number(i, {"an index", 0, 1e6, true}).empty())
            fail_with("bad index in " + word);
        index = static_cast<int>(d);
        rest = rest.substr(0, b);
    }
    if (auto b = rest.find('{'); b != std::string::npos) {
        auto e = rest.find('}', b);
        auto eq = rest.find('=', b);
        if (e == std::string::npos || eq == std::string::npos || eq > e)
            fail_with("bad filter in " + word);
        filter_field = rest.substr(b + 1, eq - b - 1);
        filter_value = rest.substr(eq + 1, e - eq - 1);
        // A filter names its object by name, so that a lookup never nests.
        if (!filter_value.empty() && filter_value[0] == '@') fail_with("bad filter in " + word);
        rest = rest.substr(0, b);
    }
    const std::string type = unquote(rest);
    // Looked up first so that a misspelt type gets its own message instead of "no ... in the
    // scene".
    const engine::TypeInfo* info = engine::TypeRegistry::instance().by_name(type);
    if (!info) fail_with(fmt::format("no component type \"{}\"", type));
    std::vector<Component*> found;
    for (Component* c : w.components_named(type, true)) {
        if (!filter_field.empty()) {
            const FieldInfo* f = info->field(filter_field);
            if (!f) fail_with(fmt::format("{} has no field {}", type, filter_field));
            // The value is read in the kind of the field, so both sides have the same type, and
            // floats must match exactly as 32-bit numbers.
            if (!(f->get(*c) == literal_for(f->kind, filter_value, false, w))) continue;
        }
        found.push_back(c);
    }
    // The index counts from 0 among the components that passed the filter, not among all of the
    // type.
    if (index >= static_cast<int>(found.size())) fail_with(fmt::format("no {} in the scene", word));
    return found[index];
}

/// What a name leads to: an object, or a member (field or operation) of a component.
struct Target {
    // walk sets either object or component, never both; member has a meaning only beside
    // component.
    Object* object = nullptr;
    Component* component = nullptr;
    std::string member;
};

// Needs p.component to be set, which member_path makes sure of.
const FieldInfo& field_of(const Target& p) {
    const FieldInfo* f = p.component->type().field(p.member);
    if (!f) fail_with(fmt::format("{} has no field {}", p.component->type().name, p.member));
    return *f;
}

// A reference to a component leads to the object that carries it. An empty reference fails both
// casts and ends in the message.
Object* object_of(const Value& v, const std::string& word) {
    auto* r = std::get_if<EntityRef>(&v);
    engine::Entity* e = r ? r->get() : nullptr;
    if (auto* o = dynamic_cast<Object*>(e)) return o;
    if (auto* c = dynamic_cast<Component*>(e)) return &c->object();
    fail_with(fmt::format("{} does not refer to an object", unquote(word)));
}

/// Walks a name part by part, left to right: object names (`a/b`), `@Type...` (first
/// only), `Type.member` (the first such component in the scene, or the one on the object
/// reached so far). A member that is not the last part must refer to an object, which the
/// walk goes on from.
Target walk(engine::World& w, const std::string& word) {
    // For "Yard/Car/Wheel.radius", "Yard" and "Car" are gathered into "Yard/Car", the dot in the
    // last part makes the walk look that object up, and the result is its Wheel component with
    // member "radius".
    std::vector<std::string> parts;
    if (!split_path(word, parts))
        fail_with(fmt::format("a name has more than {} parts", kMaxPathParts));
    Object* at = nullptr;
    // Neighbouring plain names are joined with / and looked up as one path, when a member or the
    // end of the word needs the object.
    std::string name;  // plain names not looked up yet
    auto look_up = [&] {
        if (name.empty()) return;
        const std::string n = unquote(name);
        // Once an object has been reached, names are searched below it; before that, in the whole
        // world.
        Object* found = at ? at->find_child(n) : w.find_any(n);
        if (!found)
            fail_with(at ? fmt::format("{} has no child \"{}\"", at->path(), n)
                         : fmt::format("no object named \"{}\"", n));
        at = found;
        name.clear();
    };
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const size_t dot = member_dot(part);
        const bool pick = !part.empty() && part[0] == '@';
        // Further on, a pick from the whole scene would throw away the object reached so far.
        if (pick && i > 0) fail_with(fmt::format("{}: @Type comes first in a name", part));
        if (dot == std::string::npos) {
            if (pick) {
                at = &pick_by_type(w, part)->object();
            } else {
                name += (name.empty() ? "" : "/") + part;
            }
            continue;
        }
        Component* c = nullptr;
        if (pick) {
            c = pick_by_type(w, part.substr(0, dot));
        } else {
            const std::string type = unquote(part.substr(0, dot));
            if (!engine::TypeRegistry::instance().by_name(type))
                fail_with(fmt::format("no component type \"{}\"", type));
            // Nothing stands before the type, so the first such component in the scene is meant.
            if (!at && name.empty()) {
                auto all = w.components_named(type, true);
                if (all.empty()) fail_with(fmt::format("no {} in the scene", type));
                c = all.front();
            } else {
                // After this, at is set: either it was already, or there was a name, and look_up
                // throws when it finds nothing.
                look_up();
                c = at->get_by_type_name(type);
                if (!c) fail_with(fmt::format("{} has no {}", at->path(), type));
            }
        }
        Target t{nullptr, c, unquote(part.substr(dot + 1))};
        // The last member is returned unread, because the caller may want it as a field, an
        // operation or the enabled flag.
        if (i + 1 == parts.size()) return t;
        // A member in the middle must be a field; its reference is followed now, and the following
        // names are looked up below that object.
        at = object_of(field_of(t).get(*c), word);
    }
    look_up();
    if (!at) fail_with(fmt::format("\"{}\" names no object", word));
    return {at, nullptr, {}};
}

// For commands that need a member. The component in the result is never null, which field_of and
// is_enabled_flag depend on.
Target member_path(engine::World& w, const std::string& word) {
    Target t = walk(w, word);
    if (!t.component) fail_with(fmt::format("\"{}\" is not Type.member", unquote(word)));
    return t;
}

// A word that ends in a member stands for the object that field refers to, so a reference can be
// used wherever an object name is expected.
Object* object_named(engine::World& w, const std::string& word) {
    Target t = walk(w, word);
    return t.component ? object_of(field_of(t).get(*t.component), word) : t.object;
}

/// Every component's enabled flag reads and writes as `Type.enabled` unless the type has a
/// field of that name.
bool is_enabled_flag(const Target& p) {
    return p.member == "enabled" && !p.component->type().field("enabled");
}

// ---- values ----------------------------------------------------------------------

Value literal_for(Kind kind, const std::string& word, bool quoted, engine::World& w) {
    // A quoted word never counts as a number: "5" in quotes suits a text field but is refused for
    // an int or a float.
    double d = 0;
    const bool number = !quoted && parse_number(word, d);
    // Runs before the conversions below; casting a double outside the range of int would be
    // undefined.
    auto in_range = [&](const NumberRange& r) {
        if (std::string why = check_number(word, r); !why.empty()) fail_with(why);
    };
    switch (kind) {
        case Kind::Int:
            if (!number) fail_with(fmt::format("\"{}\" is not a whole number", word));
            in_range(kIntRange);
            return Value(static_cast<int>(d));
        case Kind::Float:
            if (!number) fail_with(fmt::format("\"{}\" is not a number", word));
            in_range(kFloatRange);
            // Read from the text again rather than narrowed from d, in the same way as
            // literal_like. A field that stores 0.1 as given therefore equals the literal 0.1 in a
            // later expect.
            return Value(std::strtof(word.c_str(), nullptr));
        case Kind::Bool:
            if (word == "1" || word == "true") return Value(true);
            if (word == "0" || word == "false") return Value(false);
            fail_with(fmt::format("\"{}\" is not 0 or 1", word));
        case Kind::Text:
            return Value(unquote(word));
        case Kind::ObjectRef:
        case Kind::ComponentRef:
            // Object and component references are both built from the id of the named object.
            if (word == "none") return Value(EntityRef{});
            return Value(EntityRef{object_named(w, word)->id()});
        default:
            fail_with("this field cannot be set from a script");
    }
}

// ---- probes ------------------------------------------------------------------------

/// A probe's reading; headings compare the short way round the circle.
struct Seen {
    Value value;
    // Only the heading probe sets this.
    bool angle = false;
};

struct ProbeContext {
    engine::World& w;
    // A reference to the runner's growing list, so events logged while until steps the world are
    // counted at its next test.
    const std::vector<engine::LogEvent>& log;
};

using Args = std::vector<std::string>;

// Two different failures: no text hook means there is no UI to ask, while an empty answer means
// this object shows no text.
std::string ui_text(const ProbeContext& p, const std::string& word) {
    auto& hooks = engine::script_hooks(p.w);
    if (!hooks.text) fail_with("text probes are not available yet (no UI)");
    Object* o = object_named(p.w, word);
    auto t = hooks.text(*o);
    if (!t) fail_with(fmt::format("{} shows no text", o->path()));
    return *t;
}

float ui_value(const ProbeContext& p, const std::string& word) {
    auto& hooks = engine::script_hooks(p.w);
    if (!hooks.value) fail_with("value probes are not available yet (no UI)");
    Object* o = object_named(p.w, word);
    auto v = hooks.value(*o);
    if (!v) fail_with(fmt::format("{} is not a slider or toggle", o->path()));
    return *v;
}

// One playing source is enough. An object without any source is an error and not 0, so that a
// wrong name does not pass for silence.
int playing(const ProbeContext& p, const std::string& word) {
    Object* o = object_named(p.w, word);
    auto sources = o->get_all<engine::AudioSource>();
    if (sources.empty()) fail_with(fmt::format("{} has no sound source", o->path()));
    for (auto* s : sources)
        if (s->is_playing()) return 1;
    return 0;
}

/// Degrees 0..360 from +Z turning toward +X of the object's forward, seen from above.
float heading(const ProbeContext& p, const std::string& word) {
    const engine::Vec3 f = object_named(p.w, word)->forward();
    // A forward that points straight up or down has no heading; it reads as 0.
    if (f.x == 0 && f.z == 0) return 0;
    // With x as the first argument, +Z gives 0 and +X gives 90. -X gives -90, which the next line
    // turns into 270.
    const double deg = std::atan2(f.x, f.z) * 180.0 / std::numbers::pi;
    return static_cast<float>(deg < 0 ? deg + 360 : deg);
}

// The kind must match exactly, while text may appear anywhere in the event's text.
int log_count(const ProbeContext& p, const std::string& kind, const std::string& text) {
    int n = 0;
    for (const auto& e : p.log) n += e.kind == kind && e.text.find(text) != std::string::npos;
    return n;
}

// Probes by name: the words they take after their name and how they read.
struct ProbeRule {
    const char* name;
    // Counts the words after the name, the keyword included.
    size_t args;
    const char* keyword;  ///< the first word after the name, when fixed
    // Gets the words without the probe's name. A keyword stays in as a[0], which is why "pref
    // text" reads its key from a[1].
    Seen (*read)(const ProbeContext&, const Args&);
};
// A name may have several rules, told apart by word count and keyword. Every read function indexes
// its arguments unchecked and relies on args being right.
const ProbeRule kProbes[] = {
    {"time", 0, nullptr,
     [](const ProbeContext& p, const Args&) {
         return Seen{Value(static_cast<float>(p.w.clock().scene_time()))};
     }},
    {"realtime", 0, nullptr,
     [](const ProbeContext& p, const Args&) {
         return Seen{Value(static_cast<float>(p.w.clock().realtime()))};
     }},
    {"timescale", 0, nullptr,
     [](const ProbeContext& p, const Args&) { return Seen{Value(p.w.clock().scale())}; }},
    {"scene", 0, nullptr,
     [](const ProbeContext& p, const Args&) {
         auto* sm = engine::scenes(p.w);
         return Seen{Value(sm ? sm->active() : std::string())};
     }},
    {"pref", 1, nullptr,
     [](const ProbeContext& p, const Args& a) {
         return Seen{Value(engine::store::prefs(p.w).get_int(unquote(a[0])))};
     }},
    {"pref", 2, "text",
     [](const ProbeContext& p, const Args& a) {
         return Seen{Value(engine::store::prefs(p.w).get_text(unquote(a[1])))};
     }},
    {"active", 1, nullptr,
     [](const ProbeContext& p, const Args& a) {
         // An int and not a bool, so it compares with 1 or 0; literal_like takes "true" and
         // "false" only for bool values.
         return Seen{Value(object_named(p.w, a[0])->active_in_hierarchy() ? 1 : 0)};
     }},
    {"tag", 1, nullptr,
     [](const ProbeContext& p, const Args& a) {
         return Seen{Value(object_named(p.w, a[0])->tag())};
     }},
    {"text", 1, nullptr,
     [](const ProbeContext& p, const Args& a) { return Seen{Value(ui_text(p, a[0]))}; }},
    {"value", 1, nullptr,
     [](const ProbeContext& p, const Args& a) { return Seen{Value(ui_value(p, a[0]))}; }},
    {"log", 2, nullptr,
     [](const ProbeContext& p, const Args& a) {
         return Seen{Value(log_count(p, unquote(a[0]), unquote(a[1])))};
     }},
    {"playing", 1, nullptr,
     [](const ProbeContext& p, const Args& a) { return Seen{Value(playing(p, a[0]))}; }},
    {"position", 1, nullptr,
     [](const ProbeContext& p, const Args& a) {
         return Seen{Value(object_named(p.w, a[0])->position())};
     }},
    {"position", 2, nullptr,
     [](const ProbeContext& p, const Args& a) {
         const engine::Vec3 at = object_named(p.w, a[0])->position();
         // The axis is checked only here, when the probe runs; probe_rule looks at no more than
         // the word count and the keyword.
         if (a[1] == "x") return Seen{Value(at.x)};
         if (a[1] == "y") return Seen{Value(at.y)};
         if (a[1] == "z") return Seen{Value(at.z)};
         fail_with(fmt::format("\"{}\" is not an axis (x, y or z)", a[1]));
     }},
    {"heading", 1, nullptr,
     [](const ProbeContext& p, const Args& a) {
         return Seen{Value(heading(p, a[0])), true};
     }},
};

/// The rule for these words; null for a field path (one word with a member dot).
const ProbeRule* probe_rule(const Args& words, std::string& error) {
    // words must not be empty. named separates a known probe with the wrong words from a word that
    // is no probe at all.
    bool named = false;
    for (const ProbeRule& r : kProbes) {
        if (words[0] != r.name) continue;
        named = true;
        // "pref text coins" has three words, so only the rule with the keyword fits. "pref text"
        // has two and reads the integer preference called "text".
        if (words.size() == r.args + 1 && (!r.keyword || words[1] == r.keyword)) return &r;
    }
    if (named) {
        error = fmt::format("wrong words for the \"{}\" probe", words[0]);
    } else if (words.size() != 1 || member_dot(words[0]) == std::string::npos) {
        error = fmt::format("unknown probe \"{}\"", unquote(words[0]));
    }
    return nullptr;
}

Seen probe(const ProbeContext& p, const Args& words) {
    std::string error;
    if (const ProbeRule* r = probe_rule(words, error))
        return r->read(p, Args(words.begin() + 1, words.end()));
    if (!error.empty()) fail_with(error);
    Target t = member_path(p.w, words[0]);
    // Tested before field_of, which would fail because the type has no field of that name.
    if (is_enabled_flag(t)) return Seen{Value(t.component->enabled() ? 1 : 0)};
    return Seen{field_of(t).get(*t.component)};
}

// ---- comparing ---------------------------------------------------------------------

/// What a comparison sees of a value: a number, a text, a vector or an entity (null:
/// none).
using Operand = std::variant<double, std::string, std::vector<double>, engine::Entity*>;

// Ints, floats and bools all become double, which holds each of them exactly, so a bool field can
// be compared with an int probe.
Operand operand(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return static_cast<double>(*i);
    if (auto* f = std::get_if<float>(&v)) return static_cast<double>(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* a = std::get_if<engine::Vec2>(&v)) return std::vector<double>{a->x, a->y};
    if (auto* a = std::get_if<engine::Vec3>(&v)) return std::vector<double>{a->x, a->y, a->z};
    if (auto* a = std::get_if<engine::Vec4>(&v)) return std::vector<double>{a->x, a->y, a->z, a->w};
    if (auto* r = std::get_if<EntityRef>(&v)) return r->get();
    fail_with("this value cannot be compared");
}

/// A condition's literal read in the type of the value it is compared with (a float, and
/// each number of a vector, as a 32-bit float).
Operand literal_like(const Value& seen, const Condition& c) {
    // An int is compared with the literal as a double, so a count of 2 is less than 2.5. Other
    // numbers are compared after rounding the literal to a 32-bit float, as the seen value was.
    const bool floats = !std::holds_alternative<int>(seen);
    auto number = [&](const std::string& word) {
        double d = 0;
        if (c.value_quoted || !parse_number(word, d))
            fail_with(fmt::format("\"{}\" is not a number", word));
        if (std::string why = check_number(word, kFloatRange); floats && !why.empty())
            fail_with(why);
        return floats ? static_cast<double>(std::strtof(word.c_str(), nullptr)) : d;
    };
    const Operand like = operand(seen);
    if (auto* v = std::get_if<std::vector<double>>(&like)) {
        // A vector needs one number for each of its parts, so a Vec3 takes three.
        if (c.value.size() != v->size())
            fail_with(fmt::format("{} numbers needed to compare with", v->size()));
        std::vector<double> out;
        for (const auto& word : c.value) out.push_back(number(word));
        return out;
    }
    if (c.value.size() != 1) fail_with("one value needed to compare with");
    const std::string& word = c.value[0];
    if (std::holds_alternative<bool>(seen) && (word == "true" || word == "false"))
        return word == "true" ? 1.0 : 0.0;
    if (std::holds_alternative<double>(like)) return number(word);
    if (std::holds_alternative<std::string>(like)) return unquote(word);
    if (word != "none") fail_with("a reference compares only with none");
    // The cast makes the null an entity in Operand, which holds needs to find the same kind on
    // both sides.
    return static_cast<engine::Entity*>(nullptr);
}

bool holds(const Operand& a, const std::string& op, const Operand& b, std::optional<double> within,
           bool angle) {
    // Can happen when two probes are compared, for example a number with a text.
    if (a.index() != b.index()) fail_with("these two values are not of one kind");
    // Whatever is none of the five operators tested here is treated as >=.
    auto order = [&](const auto& x, const auto& y) {
        if (op == "==") return x == y;
        if (op == "!=") return x != y;
        if (op == "<") return x < y;
        if (op == "<=") return x <= y;
        if (op == ">") return x > y;
        return x >= y;
    };
    // The tolerance is inclusive, and 0 when none is given. A distance of 0.3 within 0.5 makes ==
    // true and != false.
    auto near = [&](double distance) { return (distance <= within.value_or(0)) == (op == "=="); };
    if (auto* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        // Without a tolerance the numbers are compared as they stand, headings too; the way round
        // the circle counts only with "within".
        if (!within) return order(*x, y);
        double d = std::abs(*x - y);
        // For headings 350 and 10, d is 340, and the smaller of 340 and 360 - 340 is 20.
        if (angle) d = std::min(std::fmod(d, 360.0), 360.0 - std::fmod(d, 360.0));
        return near(d);
    }
    if (auto* x = std::get_if<std::vector<double>>(&a)) {
        const auto& y = std::get<std::vector<double>>(b);
        if (x->size() != y.size()) fail_with("these two vectors differ in length");
        if (op != "==" && op != "!=") fail_with("vectors compare with == or != only");
        // The straight-line distance, not part by part: (0, 0, 0) and (3, 0, 4) are 5 apart.
        double sum = 0;
        for (size_t i = 0; i < x->size(); ++i) sum += ((*x)[i] - y[i]) * ((*x)[i] - y[i]);
        return near(std::sqrt(sum));
    }
    if (within) fail_with("\"within\" compares numbers and vectors");
    if (auto* x = std::get_if<std::string>(&a)) return order(*x, std::get<std::string>(b));
    if (op != "==" && op != "!=") fail_with("references compare with == or != only");
    return order(std::get<engine::Entity*>(a), std::get<engine::Entity*>(b));
}

std::string words_of(const Args& words) {
    return unquote(fmt::format("{}", fmt::join(words, " ")));
}

}  // namespace

// Checks a probe's words without a world; empty means they fit. A field path passes too, since its
// names can be resolved only when the line runs.
std::string check_probe(const std::vector<std::string>& words) {
    std::string error;
    probe_rule(words, error);
    return error;
}

/// The event log as the runner has seen it; the world's sink keeps it alive and stops
/// adding once the runner is gone.
struct ScriptLog {
    // Cleared by the runner's destructor; the sink tests it before each event.
    bool open = true;
    std::vector<engine::LogEvent> events;
};

ScenarioRunner::ScenarioRunner(engine::World& world, double frame_seconds, std::ostream& out,
                               std::function<bool(const std::string&)> load_scene)
    : world_(world),
      frame_seconds_(frame_seconds),
      out_(out),
      load_scene_(std::move(load_scene)),
      log_(std::make_shared<ScriptLog>()) {
    // What happened while the world was set up counts too.
    log_->events.assign(world.log().recent().begin(), world.log().recent().end());
    // Added after the recent events were copied, so none is counted twice. It holds the shared log
    // and not the runner, so it stays valid after the runner is gone.
    world.log().add_sink([log = log_](const engine::LogEvent& e) {
        if (log->open) log->events.push_back(e);
    });
}

ScenarioRunner::~ScenarioRunner() {
    // The sink still owns a share of the log, so the events are dropped here instead of staying in
    // memory as long as the world.
    log_->open = false;
    log_->events = {};
}

void ScenarioRunner::frames(long n) {
    for (long i = 0; i < n; ++i) world_.frame(frame_seconds_);
}

// Returns false so that execute can report and give up in one statement.
bool ScenarioRunner::fail(const ScriptLine& line, const std::string& why) {
    out_ << fmt::format("script line {}: {}\n  {}\n", line.number, why, shown_line(line.text));
    return false;
}

// A script that did not parse runs none of its lines. The result is the exit status that main
// passes on.
int ScenarioRunner::run(const ParsedScript& script) {
    if (!script.error.empty()) {
        out_ << "script " << script.error << "\n";
        return 1;
    }
    for (const auto& line : script.lines)
        if (!execute(line)) return 1;
    return 0;
}

// Words are indexed here without a length check, so the line must already have the words its
// command takes. The result is false once a failure has been written out.
bool ScenarioRunner::execute(const ScriptLine& l) {
    const auto& w = l.words;
    const std::string& cmd = w[0];
    auto& hooks = engine::script_hooks(world_);
    auto num = [&](size_t i) {
        double d = 0;
        parse_number(w[i], d);
        return d;
    };
    // Hooks stay empty when the engine layer behind them is not there; this makes that a failed
    // line instead of a call to an empty function.
    auto need_hook = [&](bool present, const char* what) {
        if (!present)
            fail_with(fmt::format("\"{}\" is not available yet ({} is not built)", cmd, what));
    };
    try {
        if (cmd == "pref") {
            auto& prefs = engine::store::prefs(world_);
            // The key is w[2] for an integer, but w[3] after the word "text".
            if (w[2] == "text") {
                prefs.set_text(unquote(w[3]), unquote(w[4]));
            } else {
                prefs.set_int(unquote(w[2]), static_cast<int>(num(3)));
            }
        } else if (cmd == "scene") {
            if (!load_scene_(unquote(w[1])))
                fail_with(fmt::format("no scene named \"{}\"", unquote(w[1])));
            // Steps once so that the next line finds a scene that has already run a frame; the
            // pointer and value commands do the same.
            frames(1);
        } else if (cmd == "call") {
            Target p = member_path(world_, w[1]);
            const engine::OpInfo* op = p.component->type().op(p.member);
            if (!op)
                fail_with(
                    fmt::format("{} has no operation {}", p.component->type().name, p.member));
            Value arg;
            if (w.size() == 3) {
                // The operation's argument kind decides how the word is read; whatever is neither
                // int nor float is read as text.
                const Kind k = op->arg == engine::ArgKind::Int     ? Kind::Int
                               : op->arg == engine::ArgKind::Float ? Kind::Float
                                                                   : Kind::Text;
                if (op->arg == engine::ArgKind::None)
                    fail_with(fmt::format("{} takes no argument", p.member));
                arg = literal_for(k, w[2], l.quoted[2], world_);
            } else if (op->arg != engine::ArgKind::None) {
                fail_with(fmt::format("{} needs an argument", p.member));
            }
            // Only call itself can make this false, so the failure below always means a refused
            // argument.
            bool taken = true;
            world_.guard(*p.component, "call", [&] { taken = op->call(*p.component, arg); });
            if (!taken) fail_with(engine::refused_argument(*op, arg));
        } else if (cmd == "press" || cmd == "down" || cmd == "up") {
            // The three commands differ only in the hook they use; h refers to the chosen one.
            auto& h = cmd == "press"  ? hooks.press
                      : cmd == "down" ? hooks.pointer_down
                                      : hooks.pointer_up;
            need_hook(bool(h), "the UI");
            Object* o = object_named(world_, w[1]);
            if (!h(*o))
                fail_with(fmt::format("{} cannot take a pointer (inactive or not UI)", o->path()));
            frames(1);
        } else if (cmd == "drag") {
            need_hook(bool(hooks.drag), "the UI");
            Object* o = object_named(world_, w[1]);
            std::vector<engine::Vec2> offsets;
            // Words come in x y pairs from the third word on: "drag Knob 10 0 20 5" gives the
            // offsets (10, 0) and (20, 5).
            for (size_t i = 2; i + 1 < w.size(); i += 2)
                offsets.push_back({static_cast<float>(num(i)), static_cast<float>(num(i + 1))});
            if (!hooks.drag(*o, offsets)) fail_with(fmt::format("{} cannot be dragged", o->path()));
            frames(1);
        } else if (cmd == "value") {
            need_hook(bool(hooks.set_value), "the UI");
            Object* o = object_named(world_, w[1]);
            if (!hooks.set_value(*o, static_cast<float>(num(2))))
                fail_with(fmt::format("{} is not a slider or toggle", o->path()));
            frames(1);
        } else if (cmd == "key") {
            // No frame is run here, so several keys can change before the world steps again.
            if (w[1] == "down") {
                world_.input().press_key(w[2]);
            } else {
                world_.input().release_key(w[2]);
            }
        } else if (cmd == "tilt") {
            // The third number may be left out and is then -1.
            world_.input().set_acceleration({num(1), num(2), w.size() > 3 ? num(3) : -1.0});
        } else if (cmd == "show" || cmd == "hide") {
            object_named(world_, w[1])->set_active(cmd == "show");
        } else if (cmd == "place") {
            need_hook(bool(hooks.place), "physics");
            Object* o = object_named(world_, w[1]);
            Object* t = object_named(world_, w[2]);
            // Takes over the rotation of the target as well as its position.
            hooks.place(*o, t->position(), t->rotation());
        } else if (cmd == "velocity") {
            need_hook(bool(hooks.set_velocity), "physics");
            Object* o = object_named(world_, w[1]);
            if (!hooks.set_velocity(*o, {num(2), num(3), num(4)}))
                fail_with(fmt::format("{} has no body", o->path()));
        } else if (cmd == "move") {
            Object* o = object_named(world_, w[1]);
            // The three numbers are an offset from the present position, not a destination.
            const engine::Vec3 to = o->position() + engine::Vec3(num(2), num(3), num(4));
            // Unlike place, this also works without physics: the position is then set on the
            // object directly.
            if (hooks.place) {
                hooks.place(*o, to, o->rotation());
            } else {
                o->set_position(to);
            }
        } else if (cmd == "wait") {
            // Rounded to the nearest whole frame: at 60 frames a second, 0.5 seconds are 30
            // frames, 0.01 is one, and 0.005 is none.
            frames(std::lround(num(1) / frame_seconds_));
        } else if (cmd == "frames") {
            frames(std::lround(num(1)));
        } else if (cmd == "until" || cmd == "expect") {
            Condition c;
            std::string err;
            split_condition(l, c, err);
            const ProbeContext ctx{world_, log_->events};
            // expect has a limit of 0 and is tested once without stepping. until with 2 seconds at
            // 60 frames a second runs up to 120 frames and tests 121 times, before the first and
            // after each.
            const long limit = cmd == "until" ? std::lround(c.timeout / frame_seconds_) : 0;
            for (long i = 0;; ++i) {
                // A probe that cannot be read, say because its object does not exist, fails the
                // line at once; until does not wait for it to appear.
                const Seen seen = probe(ctx, c.probe);
                std::optional<Seen> other;
                // Both sides are read in the same frame, and the right one again at every test, as
                // it may change too.
                if (!c.other.empty()) other = probe(ctx, c.other);
                const Operand right = other ? operand(other->value) : literal_like(seen.value, c);
                const bool angle = seen.angle || (other && other->angle);
                // Tested before the limit, so a condition that comes true on the last frame still
                // passes.
                if (holds(operand(seen.value), c.op, right, c.within, angle)) break;
                if (i >= limit) {
                    std::string saw =
                        fmt::format("{} = {}", words_of(c.probe), engine::to_text(seen.value));
                    if (other)
                        saw += fmt::format(", {} = {}", words_of(c.other),
                                           engine::to_text(other->value));
                    fail_with(fmt::format("{} failed: saw {}",
                                          cmd == "until" ? "until (timed out)" : "expect", saw));
                }
                frames(1);
            }
        } else if (cmd == "get") {
            // Prints a reading without judging it; the line fails only if the probe does.
            const Args p(w.begin() + 1, w.end());
            out_ << fmt::format("{} = {}\n", words_of(p),
                                engine::to_text(probe({world_, log_->events}, p).value));
        } else if (cmd == "set") {
            Target p = member_path(world_, w[1]);
            // The flag is not a field, so it has to be handled before field_of. Its literal is
            // read as a bool, which makes the std::get below certain to succeed.
            if (is_enabled_flag(p)) {
                p.component->set_enabled(
                    std::get<bool>(literal_for(Kind::Bool, w[2], l.quoted[2], world_)));
                return true;
            }
            const FieldInfo& f = field_of(p);
            // A literal of the right kind can still be refused by the field's own set.
            if (!f.set(*p.component, literal_for(f.kind, w[2], l.quoted[2], world_)))
                fail_with(fmt::format("{} cannot take \"{}\"", f.name, unquote(w[2])));
        } else if (cmd == "host") {
            if (w[1] == "answer") {
                game::scripted_host(world_).answer(unquote(w[2]), unquote(w[3]));
            } else {
                // As the host would: what the callback table refuses is a warning, not a
                // failed line.
                game::deliver_host_callback(world_, {unquote(w[2]), unquote(w[3]), unquote(w[4])});
            }
        } else if (cmd == "autopilot") {
            // Gets the words after "autopilot"; an empty answer means the command was carried out.
            const std::string why = game::autopilot::run_command(world_, {w.begin() + 1, w.end()});
            if (!why.empty()) fail_with(why);
        }
    } catch (const Failure& f) {
        return fail(l, f.why);
    } catch (const std::exception& e) {
        // An exception from the engine or the library also becomes a failed line with its number,
        // instead of ending the program.
        return fail(l, e.what());
    }
    return true;
}

}  // namespace jiakao
