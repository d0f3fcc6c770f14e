#pragma once
// Plays an animator controller on its object: advances the current state's clip each
// frame (game time unless told otherwise), follows transitions, writes the tracks.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/describe.h"

namespace engine {

class Animator : public Component {
    JIAKAO_COMPONENT(Animator)
  public:
    AnimatorControllerRef controller;
    float speed = 1;             ///< times every state's own speed; 0 holds the pose
    bool unscaled_time = false;  ///< true: runs on while the game's time scale is 0

    /// Plays a state from its first frame, which is applied at once. Unknown names are
    /// reported on the event log and change nothing.
    void play(std::string_view state);
    /// Play by name for scripts and messages.
    void play_named(std::string state);
    void set_bool(std::string_view parameter, bool value);
    bool get_bool(std::string_view parameter) const;
    const std::string& current_state() const { return state_; }
    /// Seconds into the current state's clip.
    float state_time() const { return time_; }
    /// True while a clip that does not loop has not reached its end.
    bool playing() const;

    /// Re-enabled (or its object shown again): back to the default state's first frame.
    void on_enable() override;
    void update() override;

  private:
    struct Binding {
        Ref<Object> target;
        bool bound = false;
    };
    void enter(const AnimatorController::State& s);
    void sample();
    bool follow_transitions();
    Object* target_of(size_t track);

    std::string state_;
    const AnimatorController::State* current_ = nullptr;
    AnimatorControllerRef bound_controller_;
    float time_ = 0;
    std::vector<std::pair<std::string, bool>> params_;
    std::vector<Binding> bindings_;  // per track of the current clip
    Id bound_for_;                   // the animator the bindings were found for
};

}  // namespace engine
