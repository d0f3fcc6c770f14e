#pragma once
// Signal heads on poles, ready for a junction: the art, the head component with its lamp
// fields wired, and the start values each head needs so that what it shows agrees with what
// it publishes. Lamp objects and renderers are named after the fields that refer to them.
//
// Vehicle heads: the head object is the housing, named as asked, with one child per lamp
// field; the skills head is instead the three-lamp face inside the housing, so that its
// renderer (read by the yard's stop lines) sits on the head's own object. Pedestrian heads:
// the head object is the housing; the walking figure `BlueBoy` crosses from `kerb` to
// `far_kerb` under an anchor named "Crossing".
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "game/traffic/pedestrian_heads.h"
#include "game/traffic/vehicle_heads.h"

namespace content::kit {

template <class Head>
struct SignalParts {
    engine::Object* pole = nullptr;  ///< the root, at the pole's foot
    Head* head = nullptr;
};

/// A vehicle head of type `Head` on a 3.2 m pole standing at `foot` (metres), its lamps facing
/// `yaw` degrees (towards the drivers it governs). Start values: `SignLightAniILBAN` green
/// (0.21), `SignLightAniDONGSI1` and `SignLightAniDONGSI2` red (0.78), the skills head red
/// (0.78) with 3 s left; the three-way heads take theirs when enabled.
template <class Head>
SignalParts<Head> vehicle_signal(engine::World& w, engine::Object* parent, const char* name,
                                 engine::Vec3 foot, float yaw);

/// Puts the skills head in phase `code` with `seconds` left, its lamp showing that phase.
void set_phase(game::SignLightAniDONGSI_Ginung& head, float code, float seconds);
/// The same by phase, one of the head's cycle (any other changes nothing).
void set_phase(game::SignLightAniDONGSI_Ginung& head, game::SignalPhase phase, float seconds);

/// Where a pedestrian head's figure crosses, world metres.
struct Crossing {
    engine::Vec3 kerb{0};
    engine::Vec3 far_kerb{0, 0, 8};
};

/// A pedestrian head of type `Head` on a 2.6 m pole at `foot`, its lamp facing `yaw` degrees
/// (towards the kerb it serves). Members with a lamp texture show it through a material of
/// their own, or through `shared` when given (every head on it shows whichever switched
/// last). Heads whose enable starts a walk are given `vPos` 0 to agree from the first frame.
template <class Head>
SignalParts<Head> pedestrian_signal(engine::World& w, engine::Object* parent, const char* name,
                                    engine::Vec3 foot, float yaw, const Crossing& crossing = {},
                                    engine::render::MaterialRef shared = nullptr);

}  // namespace content::kit
