#pragma once
// Small worlds built in code: ground, boxes, a 1,500 kg car on four wheels, and a component
// that writes down every notice it gets.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "tests/physics/test_car.h"

namespace physics_test {

using engine::Object;
using engine::Quat;
using engine::Vec3;

inline constexpr float kStep = 0.02f;
inline constexpr double kFrame = 1.0 / 50;  // one fixed step per frame, exactly

/// Writes "<kind> <other object>" with the frame number.
struct Recorder : engine::Component {
    struct Line {
        uint64_t frame;
        std::string text;
    };
    std::vector<Line> lines;
    engine::Collision last_collision;

    void note(const char* kind, const Object& other) {
        lines.push_back({world().clock().frame(), std::string(kind) + " " + other.name()});
    }
    void on_trigger_enter(Object& o) override { note("enter", o); }
    void on_trigger_stay(Object& o) override { note("stay", o); }
    void on_trigger_leave(Object& o) override { note("leave", o); }
    void on_collision_start(const engine::Collision& c) override {
        last_collision = c;
        note("collision", *c.other);
    }
    int count(const std::string& text) const {
        int n = 0;
        for (auto& l : lines) n += l.text == text;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    engine::World world;
    engine::PhysicsWorld& physics = engine::install_physics(world);

    void run(float seconds) {
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) world.frame(kFrame);
    }

    /// A square of ground, `half` metres each way, through `at`, turned by `rotation`.
    Object* ground(Quat rotation = Quat(1, 0, 0, 0), float half = 200, Vec3 at = Vec3(0)) {
        Object* g = world.create("Ground");
        g->set_position(at);
        g->set_rotation(rotation);
        g->add<engine::MeshCollider>()->set_mesh(
            {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}},
            {0, 2, 1, 0, 3, 2});
        return g;
    }

    Object* box(const std::string& name, Vec3 at, Vec3 size, float mass, bool trigger = false) {
        Object* o = world.create(name);
        o->set_position(at);
        auto* b = o->add<engine::BoxCollider>();
        b->size = size;
        b->is_trigger = trigger;
        if (mass > 0) o->add<engine::RigidBody>()->mass = mass;
        return o;
    }

    Car car(Vec3 at = Vec3(0), Quat rotation = Quat(1, 0, 0, 0)) {
        return build_test_car(world, at, rotation);
    }

    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (auto& e : world.log().recent())
            if (e.kind == "error") out.push_back(e.text);
        return out;
    }
};

}  // namespace physics_test
