/*
 * Turns key, button, touch and stick events into state that can be polled. Held keys and buttons
 * persist until released, while presses, releases and scroll last until end_frame clears them.
 * Each frame the axes are smoothed in begin_frame from the keys held at that moment, so events
 * must be fed before it to count in that frame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Axis response: reaches full deflection in 1/3 s and falls back as fast.
constexpr float kSensitivity = 3.0f;
constexpr float kGravity = 3.0f;
}  // namespace

bool Input::key(std::string_view n) const {
    return held_.count(std::string(n)) > 0;
}
bool Input::key_pressed(std::string_view n) const {
    return pressed_keys_.count(std::string(n)) > 0;
}
bool Input::key_released(std::string_view n) const {
    return released_keys_.count(std::string(n)) > 0;
}

void Input::press_key(std::string name) {
    // Inserting a key already held changes nothing, so key repeat raises no second press. A press
    // and release within one frame leave both edges set, though the key is no longer held.
    if (held_.insert(name).second) pressed_keys_.insert(std::move(name));
}
void Input::release_key(std::string name) {
    if (held_.erase(name)) released_keys_.insert(std::move(name));
}

void Input::mouse_down(int b) {
    if (b < 0 || b >= 3) return;
    if (!buttons_[b]) pressed_[b] = true;
    buttons_[b] = true;
}
void Input::mouse_up(int b) {
    if (b < 0 || b >= 3) return;
    if (buttons_[b]) released_[b] = true;
    buttons_[b] = false;
}

void Input::touch(int id, Vec2 position, TouchPhase phase) {
    for (auto& t : touches_)
        if (t.id == id) {
            t.delta = position - t.position;
            t.position = position;
            t.phase = phase;
            return;
        }
    touches_.push_back({id, position, {}, phase});
}

float Input::controller_axis(std::string_view name) const {
    auto it = controller_.find(std::string(name));
    return it == controller_.end() ? 0.0f : it->second;
}

float Input::axis_raw(std::string_view name) const {
    float v = 0;
    if (name == "Horizontal") {
        // Opposite keys cancel: D and A together give 1 - 1 = 0, which begin_frame treats as no
        // input.
        v = (key("D") || key("Right") ? 1.0f : 0.0f) - (key("A") || key("Left") ? 1.0f : 0.0f);
    } else if (name == "Vertical") {
        v = (key("W") || key("Up") ? 1.0f : 0.0f) - (key("S") || key("Down") ? 1.0f : 0.0f);
    }
    return v;
}

float Input::axis(std::string_view name) const {
    auto it = smoothed_.find(std::string(name));
    const float keys = it == smoothed_.end() ? 0.0f : it->second;
    // The stick is added after smoothing, so it acts at once; keys at 0.8 plus a stick at 0.5
    // clamp to 1.
    return std::clamp(keys + controller_axis(name), -1.0f, 1.0f);
}

void Input::begin_frame(float dt) {
    for (const char* name : {"Horizontal", "Vertical"}) {
        float& v = smoothed_[name];
        const float target = axis_raw(name);
        if (target != 0) {
            if (target * v < 0) v = 0;  // reversing snaps through zero
            // With dt 0.1 a held key takes the axis through 0.3, 0.6 and 0.9 to 1, where the clamp
            // stops it.
            v = std::clamp(v + target * kSensitivity * dt, -1.0f, 1.0f);
        } else {
            const float fall = kGravity * dt;
            // Stops at zero instead of overshooting: with a fall of 0.3, 0.2 becomes 0 and 0.5
            // becomes 0.2.
            v = std::abs(v) <= fall ? 0.0f : v - std::copysign(fall, v);
        }
    }
}

void Input::end_frame() {
    scroll_ = 0;
    pressed_keys_.clear();
    released_keys_.clear();
    std::fill(std::begin(pressed_), std::end(pressed_), false);
    std::fill(std::begin(released_), std::end(released_), false);
    // Finished touches go only now, so readers had this frame to see the Ended or Canceled phase.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended ||
                                             t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (auto& t : touches_) {
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)
            t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
}

}  // namespace engine
