#pragma once
// What the course volumes do to the cockpit besides setting flags and raising penalties
// (`GearSwich::apply`): show help lines and hint markers, read the turn signals. Every helper
// accepts an unwired reference and then does nothing.
#include <string>

#include "engine/core/world.h"
#include "game/cockpit/gear_swich.h"
#include "game/scene_refs.h"

namespace game::course {

/// Puts `text` on the instruction line and replays its animation from the first state.
void show_help(GearSwich& g, const std::string& text);

inline bool left_signal_alone(const GearSwich& g) {
    return g.arrowlight1 == 1 && g.arrowlight2 == 0;
}
inline bool right_signal_alone(const GearSwich& g) {
    return g.arrowlight2 == 1 && g.arrowlight1 == 0;
}

/// The object whose rigid body a collider on `o` belongs to: the nearest one at or above it
/// carrying a body; `o` itself when none does.
engine::Object& body_of(engine::Object& o);

}  // namespace game::course
