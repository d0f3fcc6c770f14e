#pragma once
// Turns SDL events into engine::Input: keys by the engine's names, the mouse as a pointer,
// touches, game controllers and the accelerometer. A press and release that arrive within
// one frame are spread over two frames, so the game sees both.
//
// Controller axes, -1..1: "LeftStickX", "LeftStickY", "RightStickX", "RightStickY" (y up),
// "LeftTrigger", "RightTrigger" (0..1), plus "Horizontal" (left stick x) and "Vertical"
// (right trigger minus left trigger). Buttons are keys: "PadA", "PadB", "PadX", "PadY",
// "PadBack", "PadStart", "PadLeftShoulder", "PadRightShoulder", "PadUp", "PadDown",
// "PadLeft", "PadRight"; "PadBack" also presses the back key "Escape".
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"

union SDL_Event;

namespace engine::platform {

/// The engine's name of an SDL key, or "" for keys the game has no name for.
std::string key_name(int32_t sdl_keycode);

class SdlInput {
  public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Delivers what was held back from the last frame; call before polling.
    void begin_frame(Input& in);
    /// `to_pixels` scales window points to drawable pixels; `pixels` is the drawable size.
    void handle(const SDL_Event& e, Input& in, Vec2 to_pixels, Vec2 pixels);

  private:
    void release_later(std::function<void(Input&)> f) { deferred_.push_back(std::move(f)); }
    void release_key(Input& in, const std::string& name);
    int touch_id(int64_t finger);

    std::vector<std::function<void(Input&)>> deferred_;
    bool pressed_now_[3] = {};
    std::map<int64_t, int> fingers_;        // SDL finger → the game's small touch id
    std::map<int, bool> began_now_;         // touch ids that began this frame
    std::map<int32_t, void*> controllers_;  // joystick instance → SDL_GameController
    void* accelerometer_ = nullptr;
    float triggers_[2] = {};
};

}  // namespace engine::platform
