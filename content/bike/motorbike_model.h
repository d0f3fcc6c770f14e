#pragma once
// The motorbike (car number 12) as a model made of simple shapes: frame, tank, seat, engine,
// forks and handlebar, two spoked wheels, lamp, exhaust and a rider. Its meshes are made once
// a process and shared by every copy.
#include "engine/core/world.h"

namespace content {

/// The parts of a built motorbike that move.
struct MotorbikeModel {
    engine::Object* root = nullptr;         ///< "Motorbike": leans into turns
    engine::Object* fork = nullptr;         ///< "Fork": turned by the steer, about the up axis
    engine::Object* front_wheel = nullptr;  ///< "FrontWheel": spun about its axle (x)
    engine::Object* rear_wheel = nullptr;   ///< "RearWheel"
    engine::Object* head_lamp = nullptr;    ///< "HeadLamp": in the fork, facing +Z
    engine::Object* brake_lamp = nullptr;   ///< "BrakeLamp": hidden, shown while braking
};

/// Metres: the bike's wheels and wheelbase, which its physics shares.
inline constexpr float kBikeWheelRadius = 0.32f;
inline constexpr float kBikeWheelbase = 1.42f;

/// Builds the motorbike under `parent` at its origin, facing +Z with its wheels on y = 0.
MotorbikeModel build_motorbike(engine::World& w, engine::Object* parent);

/// The motorbike for display (the garage's vehicle 12); returns its root.
engine::Object* build_motorbike_model(engine::World& w, engine::Object* parent);

}  // namespace content
