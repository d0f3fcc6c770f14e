#pragma once
// Animation clips and controllers as plain data: keyframed tracks of a target (a path
// below the animated object) and property, states that play a clip, and transitions that
// switch states when boolean parameters say so. Built in code by the content layer.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class AnimProperty {
    LocalPosition,     ///< metres (UI: canvas units), xyz
    LocalRotation,     ///< Euler degrees, xyz (Z, then X, then Y)
    LocalScale,        ///< xyz
    AnchoredPosition,  ///< canvas units, xy of a UI element
    Color,             ///< rgba of the UI graphic
    Alpha,             ///< x: the canvas group's alpha, else the graphic colour's alpha
    Active,            ///< x: shown when ≥ 0.5 (held, not blended)
};

struct AnimationClip {
    struct Key {
        float time = 0;  ///< seconds from the clip's start
        Vec4 value{0};
    };
    struct Track {
        std::string path;  ///< child path below the animated object; empty: the object itself
        AnimProperty property = AnimProperty::LocalPosition;
        std::vector<Key> keys;  ///< by time; linear between keys, held before and after
    };
    std::string name;
    bool loop = false;
    std::vector<Track> tracks;

    /// Seconds: the last key time of any track.
    float length() const;
};
using AnimationClipRef = std::shared_ptr<const AnimationClip>;

struct AnimatorController {
    struct State {
        std::string name;
        AnimationClipRef clip;  ///< may be empty: an idle state that sets nothing
        float speed = 1;
    };
    struct Condition {
        std::string parameter;
        bool value = true;
    };
    struct Transition {
        std::string from;  ///< state name; empty: from any state but `to`
        std::string to;
        std::vector<Condition> conditions;  ///< all must hold
        bool has_exit_time = false;         ///< also wait until the state has played `exit_time`
        float exit_time = 1;                ///< of the clip's length (1: its end)
    };
    struct Parameter {
        std::string name;
        bool value = false;  ///< starting value
    };
    std::vector<State> states;            ///< the first is the default state
    std::vector<Transition> transitions;  ///< checked in order, the first that holds wins
    std::vector<Parameter> parameters;

    const State* state(std::string_view name) const;
};
using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace engine
