#pragma once
// The physics tests' and benchmarks' car: a 1,500 kg body box on four wheels of radius
// 0.35 m, wheels at the top of their travel 0.5 m above the root so the root rests on the
// ground.
#include <array>

#include "engine/physics/physics.h"

namespace physics_test {

struct Car {
    engine::Object* root = nullptr;
    engine::RigidBody* body = nullptr;
    std::array<engine::WheelCollider*, 4>
        wheels{};  // front left, front right, rear left, rear right

    void motor(float t) {
        for (auto* w : wheels) w->motor_torque = t;
    }
    void brake(float t) {
        for (auto* w : wheels) w->brake_torque = t;
    }
    void steer(float degrees) { wheels[0]->steer_angle = wheels[1]->steer_angle = degrees; }
    float forward_speed() const { return glm::dot(body->velocity(), root->forward()); }
    float speed() const { return glm::length(body->velocity()); }
};

inline Car build_test_car(engine::World& world, engine::Vec3 at,
                          engine::Quat rotation = engine::Quat(1, 0, 0, 0)) {
    Car c;
    c.root = world.create("Car");
    c.root->set_position(at);
    c.root->set_rotation(rotation);
    auto* shell = c.root->add<engine::BoxCollider>();
    shell->center = {0, 1.0f, 0};
    shell->size = {1.8f, 1.0f, 4.2f};
    c.body = c.root->add<engine::RigidBody>();
    c.body->mass = 1500;
    c.body->centre_of_mass_offset = {0, -0.5f, 0.1f};
    const char* names[] = {"wheelFL", "wheelFR", "wheelRL", "wheelRR"};
    const engine::Vec3 spots[] = {
        {-0.8f, 0.5f, 1.3f}, {0.8f, 0.5f, 1.3f}, {-0.8f, 0.5f, -1.3f}, {0.8f, 0.5f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        engine::Object* w = world.create(names[i], c.root);
        w->set_local_position(spots[i]);
        c.wheels[i] = w->add<engine::WheelCollider>();
        c.wheels[i]->radius = 0.35f;
    }
    return c;
}

}  // namespace physics_test
