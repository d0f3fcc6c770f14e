#pragma once
// What the player is doing this frame: touches, mouse, keys, named axes, tilt, back key.
// Fed by the SDL shell or by a scenario script; read by the UI and the game.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position{};  ///< window pixels, origin top-left
    Vec2 delta{};     ///< pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    // Keys by name: "W", "A", "Up", "Left", "Space", "Escape", "F1", "LeftShift", ...
    bool key(std::string_view name) const;          ///< held
    bool key_pressed(std::string_view name) const;  ///< went down this frame
    bool key_released(std::string_view name) const;
    /// Some key went down or up this frame.
    bool any_key_changed() const { return !pressed_keys_.empty() || !released_keys_.empty(); }
    /// Some key went down this frame.
    bool any_key_pressed() const { return !pressed_keys_.empty(); }
    /// The back key (Escape on desktop) went down this frame.
    bool back_pressed() const { return key_pressed("Escape"); }

    /// "Horizontal" (A/D, Left/Right) or "Vertical" (W/S, Up/Down), -1..1, smoothed;
    /// a game controller stick adds to it.
    float axis(std::string_view name) const;
    float axis_raw(std::string_view name) const;

    const std::vector<Touch>& touches() const { return touches_; }
    Vec2 mouse_position() const { return mouse_; }  ///< window pixels, origin top-left
    bool mouse_button(int b) const { return b >= 0 && b < 3 && buttons_[b]; }
    bool mouse_pressed(int b) const { return b >= 0 && b < 3 && pressed_[b]; }
    bool mouse_released(int b) const { return b >= 0 && b < 3 && released_[b]; }
    /// Scroll-wheel turn this frame: +0.1 a notch away from the player.
    float scroll() const { return scroll_; }
    /// Device acceleration in g, x to the right and y up of the held screen.
    Vec3 acceleration() const { return acceleration_; }

    // Feeding (shell or script).
    void press_key(std::string name);
    void release_key(std::string name);
    void set_mouse(Vec2 p) { mouse_ = p; }
    void mouse_down(int b);
    void mouse_up(int b);
    void add_scroll(float amount) { scroll_ += amount; }
    void touch(int id, Vec2 position, TouchPhase phase);
    void set_acceleration(Vec3 a) { acceleration_ = a; }
    /// A game controller stick or trigger, -1..1, under an axis name.
    void set_controller_axis(std::string name, float v) { controller_[std::move(name)] = v; }
    float controller_axis(std::string_view name) const;

    /// Advances axis smoothing; called once a frame before the game reads input.
    void begin_frame(float unscaled_dt);
    /// Clears this frame's edges; called at the end of the frame.
    void end_frame();

  private:
    std::unordered_set<std::string> held_, pressed_keys_, released_keys_;
    std::unordered_map<std::string, float> smoothed_;
    std::unordered_map<std::string, float> controller_;
    std::vector<Touch> touches_;
    Vec2 mouse_{};
    float scroll_ = 0;
    bool buttons_[3] = {}, pressed_[3] = {}, released_[3] = {};
    Vec3 acceleration_{0, 0, -1};
};

}  // namespace engine
