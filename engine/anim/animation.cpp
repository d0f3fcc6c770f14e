/*
 * Measures a clip by its latest key, 0 when it has none, and finds a state by name, null when none
 * matches.
 */
#include "engine/anim/animation.h"

#include <algorithm>

namespace engine {

float AnimationClip::length() const {
    float l = 0;
    for (const Track& t : tracks)
        if (!t.keys.empty()) l = std::max(l, t.keys.back().time);
    return l;
}

const AnimatorController::State* AnimatorController::state(std::string_view name) const {
    for (const State& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace engine
