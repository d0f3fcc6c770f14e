#include "app/scenario.h"

#include <cmath>
#include <ostream>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/scenario_words.h"
#include "engine/core/script_hooks.h"
#include "engine/host/host.h"
#include "engine/reflect/type.h"
#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"

namespace jiakao {

using engine::Component;
using engine::EntityRef;
using engine::FieldInfo;
using engine::Kind;
using engine::Object;
using engine::Value;

namespace {

struct Failure {
    std::string why;
};
[[noreturn]] void fail_with(std::string why) {
    throw Failure{std::move(why)};
}

// ---- naming objects and components -------------------------------------------------

/// Reads a literal in the type of a field.
Value literal_for(Kind kind, const std::string& word, bool quoted, engine::World& w);

Object* object_named(engine::World& w, const std::string& word);

/// `@Type`, `@Type[i]`, `@Type{field=value}`, `@Type{field=value}[i]`.
Component* pick_by_type(engine::World& w, const std::string& word) {
    std::string rest = word.substr(1);
    int index = 0;
    std::string filter_field, filter_value;
    if (auto b = rest.find('['); b != std::string::npos) {
        auto e = rest.find(']', b);
        if (e == std::string::npos || e != rest.size() - 1) fail_with("bad index in " + word);
        double d;
        if (!parse_number(rest.substr(b + 1, e - b - 1), d) || d < 0 || d != std::floor(d))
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
        rest = rest.substr(0, b);
    }
    const std::string type = unquote(rest);
    const engine::TypeInfo* info = engine::TypeRegistry::instance().by_name(type);
    if (!info) fail_with(fmt::format("no component type \"{}\"", type));
    std::vector<Component*> found;
    for (Component* c : w.components_named(type, true)) {
        if (!filter_field.empty()) {
            const FieldInfo* f = info->field(filter_field);
            if (!f) fail_with(fmt::format("{} has no field {}", type, filter_field));
            if (!(f->get(*c) == literal_for(f->kind, filter_value, false, w))) continue;
        }
        found.push_back(c);
    }
    if (index >= static_cast<int>(found.size())) fail_with(fmt::format("no {} in the scene", word));
    return found[index];
}

/// The component named by the owner part of a field path: `Type`, `obj/Type`, `@Type[i]`.
Component* owner_component(engine::World& w, const std::string& owner) {
    if (!owner.empty() && owner[0] == '@') {
        // @Type...[i] names the object; its component of that Type is the owner.
        return pick_by_type(w, owner);
    }
    const auto slash = owner.rfind('/');
    if (slash == std::string::npos) {
        const std::string type = unquote(owner);
        if (!engine::TypeRegistry::instance().by_name(type))
            fail_with(fmt::format("no component type \"{}\"", type));
        auto all = w.components_named(type, true);
        if (all.empty()) fail_with(fmt::format("no {} in the scene", type));
        return all.front();
    }
    Object* o = object_named(w, owner.substr(0, slash));
    const std::string type = unquote(owner.substr(slash + 1));
    Component* c = o->get_by_type_name(type);
    if (!c) fail_with(fmt::format("{} has no {}", o->path(), type));
    return c;
}

struct FieldPath {
    Component* component;
    std::string member;  // field or operation name
};

bool is_member_path(const std::string& word) {
    const auto slash = word.rfind('/');
    const auto last = slash == std::string::npos ? word : word.substr(slash + 1);
    const auto bracket = last.rfind(']');
    const auto dot = last.rfind('.');
    return dot != std::string::npos && (bracket == std::string::npos || dot > bracket);
}

FieldPath member_path(engine::World& w, const std::string& word) {
    const auto dot = word.rfind('.');
    if (dot == std::string::npos) fail_with(fmt::format("\"{}\" is not Type.member", word));
    return {owner_component(w, word.substr(0, dot)), unquote(word.substr(dot + 1))};
}

/// Every component's enabled flag reads and writes as `Type.enabled` unless the type has a
/// field of that name.
bool is_enabled_flag(const FieldPath& p) {
    return p.member == "enabled" && !p.component->type().field("enabled");
}

const FieldInfo& field_of(const FieldPath& p) {
    const FieldInfo* f = p.component->type().field(p.member);
    if (!f) fail_with(fmt::format("{} has no field {}", p.component->type().name, p.member));
    return *f;
}

Object* object_of(const Value& v, const std::string& word) {
    auto* r = std::get_if<EntityRef>(&v);
    engine::Entity* e = r ? r->get() : nullptr;
    if (auto* o = dynamic_cast<Object*>(e)) return o;
    if (auto* c = dynamic_cast<Component*>(e)) return &c->object();
    fail_with(fmt::format("{} does not refer to an object", word));
}

Object* object_named(engine::World& w, const std::string& word) {
    if (!word.empty() && word[0] == '@') return &pick_by_type(w, word)->object();
    if (is_member_path(word)) {
        FieldPath p = member_path(w, word);
        return object_of(field_of(p).get(*p.component), word);
    }
    const std::string name = unquote(word);
    Object* o = w.find_any(name);
    if (!o) fail_with(fmt::format("no object named \"{}\"", name));
    return o;
}

// ---- values ----------------------------------------------------------------------

Value literal_for(Kind kind, const std::string& word, bool quoted, engine::World& w) {
    double d = 0;
    const bool number = !quoted && parse_number(word, d);
    switch (kind) {
        case Kind::Int:
            if (!number || d != std::floor(d))
                fail_with(fmt::format("\"{}\" is not a whole number", word));
            return Value(static_cast<int>(d));
        case Kind::Float:
            if (!number) fail_with(fmt::format("\"{}\" is not a number", word));
            return Value(std::strtof(word.c_str(), nullptr));
        case Kind::Bool:
            if (word == "1" || word == "true") return Value(true);
            if (word == "0" || word == "false") return Value(false);
            fail_with(fmt::format("\"{}\" is not 0 or 1", word));
        case Kind::Text:
            return Value(unquote(word));
        case Kind::ObjectRef:
        case Kind::ComponentRef:
            if (word == "none") return Value(EntityRef{});
            return Value(EntityRef{object_named(w, word)->id()});
        default:
            fail_with("this field cannot be set from a script");
    }
}

Value probe(engine::World& w, const std::vector<std::string>& words) {
    const std::string& first = words[0];
    auto& hooks = engine::script_hooks(w);
    auto need = [&](size_t n) {
        if (words.size() != n) fail_with(fmt::format("\"{}\" probe takes {} word(s)", first, n));
    };
    if (first == "time" && words.size() == 1)
        return Value(static_cast<float>(w.clock().scene_time()));
    if (first == "scene" && words.size() == 1) {
        auto* sm = engine::scenes(w);
        return Value(sm ? sm->active() : std::string());
    }
    if (first == "pref") {
        auto& prefs = engine::store::prefs(w);
        if (words.size() == 3 && words[1] == "text")
            return Value(prefs.get_text(unquote(words[2])));
        need(2);
        return Value(prefs.get_int(unquote(words[1])));
    }
    if (first == "active") {
        need(2);
        return Value(object_named(w, words[1])->active_in_hierarchy() ? 1 : 0);
    }
    if (first == "tag") {
        need(2);
        return Value(object_named(w, words[1])->tag());
    }
    if (first == "position") {
        need(3);
        const engine::Vec3 at = object_named(w, words[1])->position();
        if (words[2] == "x") return Value(at.x);
        if (words[2] == "y") return Value(at.y);
        if (words[2] == "z") return Value(at.z);
        fail_with(fmt::format("\"{}\" is not an axis (x, y or z)", words[2]));
    }
    if (first == "text") {
        need(2);
        if (!hooks.text) fail_with("text probes are not available yet (no UI)");
        Object* o = object_named(w, words[1]);
        auto t = hooks.text(*o);
        if (!t) fail_with(fmt::format("{} shows no text", o->path()));
        return Value(*t);
    }
    if (first == "value") {
        need(2);
        if (!hooks.value) fail_with("value probes are not available yet (no UI)");
        Object* o = object_named(w, words[1]);
        auto v = hooks.value(*o);
        if (!v) fail_with(fmt::format("{} is not a slider or toggle", o->path()));
        return Value(*v);
    }
    need(1);
    FieldPath p = member_path(w, first);
    if (is_enabled_flag(p)) return Value(p.component->enabled() ? 1 : 0);
    return field_of(p).get(*p.component);
}

/// Compares a probe's value with a literal read in the probe's own type.
bool compare(const Value& seen, const std::string& op, const std::string& literal, bool quoted) {
    auto order = [&](auto a, auto b) {
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        return a >= b;
    };
    double d = 0;
    const bool number = !quoted && parse_number(literal, d);
    if (auto* i = std::get_if<int>(&seen)) {
        if (!number) fail_with(fmt::format("\"{}\" is not a number", literal));
        return order(static_cast<double>(*i), d);
    }
    if (auto* f = std::get_if<float>(&seen)) {
        if (!number) fail_with(fmt::format("\"{}\" is not a number", literal));
        return order(*f, std::strtof(literal.c_str(), nullptr));
    }
    if (auto* b = std::get_if<bool>(&seen)) {
        const int lit = literal == "true" ? 1 : literal == "false" ? 0 : static_cast<int>(d);
        return order(*b ? 1 : 0, lit);
    }
    if (auto* s = std::get_if<std::string>(&seen)) return order(*s, unquote(literal));
    if (auto* r = std::get_if<EntityRef>(&seen)) {
        const bool empty = r->get() == nullptr;
        if (literal == "none" && (op == "==" || op == "!=")) return (op == "==") == empty;
        fail_with("a reference compares only with none");
    }
    fail_with("this value cannot be compared");
}

}  // namespace

ScenarioRunner::ScenarioRunner(engine::World& world, double frame_seconds, std::ostream& out,
                               std::function<bool(const std::string&)> load_scene)
    : world_(world), frame_seconds_(frame_seconds), out_(out), load_scene_(std::move(load_scene)) {}

void ScenarioRunner::frames(long n) {
    for (long i = 0; i < n; ++i) world_.frame(frame_seconds_);
}

bool ScenarioRunner::fail(const ScriptLine& line, const std::string& why) {
    out_ << fmt::format("script line {}: {}\n  {}\n", line.number, why, line.text);
    return false;
}

int ScenarioRunner::run(const ParsedScript& script) {
    if (!script.error.empty()) {
        out_ << "script " << script.error << "\n";
        return 1;
    }
    for (const auto& line : script.lines)
        if (!execute(line)) return 1;
    return 0;
}

bool ScenarioRunner::execute(const ScriptLine& l) {
    const auto& w = l.words;
    const std::string& cmd = w[0];
    auto& hooks = engine::script_hooks(world_);
    auto num = [&](size_t i) {
        double d = 0;
        parse_number(w[i], d);
        return d;
    };
    auto need_hook = [&](bool present, const char* what) {
        if (!present)
            fail_with(fmt::format("\"{}\" is not available yet ({} is not built)", cmd, what));
    };
    try {
        if (cmd == "pref") {
            auto& prefs = engine::store::prefs(world_);
            if (w[2] == "text") {
                prefs.set_text(unquote(w[3]), unquote(w[4]));
            } else {
                prefs.set_int(unquote(w[2]), static_cast<int>(num(3)));
            }
        } else if (cmd == "scene") {
            if (!load_scene_(unquote(w[1])))
                fail_with(fmt::format("no scene named \"{}\"", unquote(w[1])));
            frames(1);
        } else if (cmd == "call") {
            FieldPath p = member_path(world_, w[1]);
            const engine::OpInfo* op = p.component->type().op(p.member);
            if (!op)
                fail_with(
                    fmt::format("{} has no operation {}", p.component->type().name, p.member));
            Value arg;
            if (w.size() == 3) {
                const Kind k = op->arg == engine::ArgKind::Int     ? Kind::Int
                               : op->arg == engine::ArgKind::Float ? Kind::Float
                                                                   : Kind::Text;
                if (op->arg == engine::ArgKind::None)
                    fail_with(fmt::format("{} takes no argument", p.member));
                arg = literal_for(k, w[2], l.quoted[2], world_);
            } else if (op->arg != engine::ArgKind::None) {
                fail_with(fmt::format("{} needs an argument", p.member));
            }
            Component& c = *p.component;
            if (op->is_routine) {
                world_.guard(c, "call", [&] { c.start_routine(p.member, op->start(c, arg)); });
            } else {
                world_.guard(c, "call", [&] { op->call(c, arg); });
            }
        } else if (cmd == "press" || cmd == "down" || cmd == "up") {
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
            if (w[1] == "down") {
                world_.input().press_key(w[2]);
            } else {
                world_.input().release_key(w[2]);
            }
        } else if (cmd == "tilt") {
            world_.input().set_acceleration({num(1), num(2), w.size() > 3 ? num(3) : -1.0});
        } else if (cmd == "show" || cmd == "hide") {
            object_named(world_, w[1])->set_active(cmd == "show");
        } else if (cmd == "place") {
            need_hook(bool(hooks.place), "physics");
            Object* o = object_named(world_, w[1]);
            Object* t = object_named(world_, w[2]);
            hooks.place(*o, t->position(), t->rotation());
        } else if (cmd == "velocity") {
            need_hook(bool(hooks.set_velocity), "physics");
            Object* o = object_named(world_, w[1]);
            if (!hooks.set_velocity(*o, {num(2), num(3), num(4)}))
                fail_with(fmt::format("{} has no body", o->path()));
        } else if (cmd == "move") {
            Object* o = object_named(world_, w[1]);
            const engine::Vec3 to = o->position() + engine::Vec3(num(2), num(3), num(4));
            if (hooks.place) {
                hooks.place(*o, to, o->rotation());
            } else {
                o->set_position(to);
            }
        } else if (cmd == "wait") {
            frames(std::lround(num(1) / frame_seconds_));
        } else if (cmd == "frames") {
            frames(std::lround(num(1)));
        } else if (cmd == "until" || cmd == "expect") {
            Condition c;
            std::string err;
            split_condition(l, c, err);
            const long limit = cmd == "until" ? std::lround(c.timeout / frame_seconds_) : 0;
            for (long i = 0;; ++i) {
                const Value seen = probe(world_, c.probe);
                if (compare(seen, c.op, c.value, c.value_quoted)) break;
                if (i >= limit) {
                    fail_with(fmt::format("{} failed: saw {} = {}",
                                          cmd == "until" ? "until (timed out)" : "expect",
                                          unquote(fmt::format("{}", fmt::join(c.probe, " "))),
                                          engine::to_text(seen)));
                }
                frames(1);
            }
        } else if (cmd == "get") {
            std::vector<std::string> p(w.begin() + 1, w.end());
            out_ << fmt::format("{} = {}\n", unquote(fmt::format("{}", fmt::join(p, " "))),
                                engine::to_text(probe(world_, p)));
        } else if (cmd == "set") {
            FieldPath p = member_path(world_, w[1]);
            if (is_enabled_flag(p)) {
                p.component->set_enabled(
                    std::get<bool>(literal_for(Kind::Bool, w[2], l.quoted[2], world_)));
                return true;
            }
            const FieldInfo& f = field_of(p);
            if (!f.set(*p.component, literal_for(f.kind, w[2], l.quoted[2], world_)))
                fail_with(fmt::format("{} cannot take \"{}\"", f.name, unquote(w[2])));
        } else if (cmd == "host") {
            auto& link = engine::host_link(world_);
            auto* scripted = dynamic_cast<engine::ScriptedHost*>(&link.host());
            if (!scripted) {
                link.set(std::make_unique<engine::ScriptedHost>());
                scripted = static_cast<engine::ScriptedHost*>(&link.host());
            }
            scripted->answer(unquote(w[2]), unquote(w[3]));
        }
    } catch (const Failure& f) {
        return fail(l, f.why);
    } catch (const std::exception& e) {
        return fail(l, e.what());
    }
    return true;
}

}  // namespace jiakao
