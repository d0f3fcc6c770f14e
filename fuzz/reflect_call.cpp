// Operations called by name with arguments of any kind and value: a scene of the catalogue
// is loaded, then each step picks a component and one of its operations, looks the
// operation up by name as a script or message does, calls it with a value made from the
// input (wrong kinds, NaN, infinities, huge numbers, long texts, references) and runs a
// frame. Nothing may crash; a refused call or a logged error is fine.
#include <bit>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/type.h"
#include "engine/time/routine.h"
#include "fuzz/game_world.h"

namespace {

using engine::Value;

Value value_from(fuzz::Reader& r, engine::World& w, int depth = 0) {
    auto f = [&] { return std::bit_cast<float>(r.u32()); };
    switch (r.byte() % 9) {
        case 0:
            return Value{};
        case 1:
            return Value(static_cast<int>(r.u32()));
        case 2:
            return Value(f());
        case 3:
            return Value((r.byte() & 1) != 0);
        case 4:
            return Value(r.text());
        case 5:
            return Value(engine::Vec2(f(), f()));
        case 6:
            return Value(engine::Vec3(f(), f(), f()));
        case 7: {
            const auto& objects = w.objects();
            if (objects.empty()) return Value(engine::EntityRef{});
            return Value(engine::EntityRef{objects[r.u32() % objects.size()]->id()});
        }
        default: {
            engine::ValueList l;
            if (depth < 2)
                for (int n = r.byte() % 4; n > 0; --n) l.push_back(value_from(r, w, depth + 1));
            return Value(std::move(l));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Reader r(data, size);
    engine::World& w = fuzz::fresh_scene(r.byte());
    for (int step = 0; step < 64 && !r.done(); ++step) {
        std::vector<engine::Component*> callable;
        for (const auto& obj : w.objects())
            if (!obj->destroyed())
                for (const auto& c : obj->components())
                    if (!c->type().ops.empty()) callable.push_back(c.get());
        if (callable.empty()) break;
        engine::Component& c = *callable[r.u32() % callable.size()];
        const std::string& name = c.type().ops[r.byte() % c.type().ops.size()].name;
        const engine::TypeInfo* type = engine::TypeRegistry::instance().by_name(c.type().name);
        const engine::OpInfo* op = type ? type->op(name) : nullptr;
        if (!op) fuzz::broken("an operation is not found under its own name");
        const Value arg = value_from(r, w);
        w.guard(c, "call", [&] { op->call(c, arg); });
        w.frame(1.0 / 60);
    }
    return 0;
}
