#pragma once
// The little figure that crosses the road on a walk signal and waits at the kerb before it.
//
// `BlueBoy` stands under an anchor named "Crossing" at the kerb, facing the far kerb. Its move
// animator goes to "Move" (walks across at 1.3 m/s and stays at the far kerb) while the bool
// "Move" is set, to "Stop" (waits half a metre back from the kerb) while "Stop" is set and
// "Move" is not, else to its idle state; its walk animator, on the child "Body", swings arms
// and legs while "WALK" is set.
#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace content::kit {

struct Figure {
    engine::Object* BlueBoy = nullptr;  ///< built hidden: its signal head shows it
    engine::Animator* move = nullptr;
    engine::Animator* walk = nullptr;
};

/// A figure crossing from `kerb` to `far_kerb` (world metres; heights ignored, it stands at
/// the kerb's height).
Figure walking_figure(engine::World& w, engine::Object* parent, engine::Vec3 kerb,
                      engine::Vec3 far_kerb);

}  // namespace content::kit
