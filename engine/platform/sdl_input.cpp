/*
 * Translates each polled SDL event into calls on the engine's Input, scaling positions to drawable
 * pixels and axes to engine ranges on the way. begin_frame must run once before a frame's events
 * go through handle: it delivers the releases queued in the frame before and clears the marks of
 * what was pressed or touched. handle then sets those marks on a press, and a release that finds
 * its mark set is queued instead of passed on. Keys and pad buttons keep no mark here and ask
 * Input itself. Controllers and the accelerometer stay open from discovery until removal or
 * destruction.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace engine::platform {
namespace {

constexpr float kStickDeadZone = 0.15f;
constexpr float kStandardGravity = 9.80665f;  // m/s² in one g

// Maps a raw axis to -1..1 with the dead zone cut out. The rest is stretched to start at 0, so the
// value doesn't jump at the zone's edge: a raw 16384 is about 0.5, which gives (0.5 - 0.15) /
// 0.85, about 0.41.
float stick(Sint16 raw) {
    // Sint16 reaches -32768, one step further than 32767 on the other side, so the quotient can
    // fall just below -1 without the max.
    const float v = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
    if (std::abs(v) < kStickDeadZone) return 0;
    return std::copysign((std::abs(v) - kStickDeadZone) / (1 - kStickDeadZone), v);
}

// Null for a button outside the table; handle then ignores the event.
const char* button_name(Uint8 b) {
    static const std::pair<Uint8, const char*> kButtons[] = {
        {SDL_CONTROLLER_BUTTON_A, "PadA"},
        {SDL_CONTROLLER_BUTTON_B, "PadB"},
        {SDL_CONTROLLER_BUTTON_X, "PadX"},
        {SDL_CONTROLLER_BUTTON_Y, "PadY"},
        {SDL_CONTROLLER_BUTTON_BACK, "PadBack"},
        {SDL_CONTROLLER_BUTTON_START, "PadStart"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "PadLeftShoulder"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "PadRightShoulder"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "PadUp"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "PadDown"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "PadLeft"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "PadRight"},
    };
    for (const auto& [sdl, name] : kButtons)
        if (sdl == b) return name;
    return nullptr;
}

// SDL numbers the middle button before the right one, the engine after it. The -1 for other
// buttons must be caught before the result indexes pressed_now_, which has three entries.
int mouse_button(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// Letters, digits, F1 to F12 and keypad 1 to 9 are consecutive runs of SDL codes, so their names
// are computed from the offset. Keypad 0 follows keypad 9 in SDL's order and therefore sits in the
// table.
std::string key_name(int32_t k) {
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    if (k >= SDLK_F1 && k <= SDLK_F12) return fmt::format("F{}", k - SDLK_F1 + 1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return fmt::format("Keypad{}", k - SDLK_KP_1 + 1);
    static const std::pair<SDL_Keycode, const char*> kKeys[] = {
        {SDLK_UP, "Up"},
        {SDLK_DOWN, "Down"},
        {SDLK_LEFT, "Left"},
        {SDLK_RIGHT, "Right"},
        {SDLK_SPACE, "Space"},
        {SDLK_RETURN, "Return"},
        {SDLK_ESCAPE, "Escape"},
        {SDLK_AC_BACK, "Escape"},  // the phone's back key
        {SDLK_TAB, "Tab"},
        {SDLK_BACKSPACE, "Backspace"},
        {SDLK_DELETE, "Delete"},
        {SDLK_INSERT, "Insert"},
        {SDLK_HOME, "Home"},
        {SDLK_END, "End"},
        {SDLK_PAGEUP, "PageUp"},
        {SDLK_PAGEDOWN, "PageDown"},
        {SDLK_LSHIFT, "LeftShift"},
        {SDLK_RSHIFT, "RightShift"},
        {SDLK_LCTRL, "LeftControl"},
        {SDLK_RCTRL, "RightControl"},
        {SDLK_LALT, "LeftAlt"},
        {SDLK_RALT, "RightAlt"},
        {SDLK_KP_0, "Keypad0"},
        {SDLK_KP_ENTER, "KeypadEnter"},
        {SDLK_KP_PLUS, "KeypadPlus"},
        {SDLK_KP_MINUS, "KeypadMinus"},
        {SDLK_MINUS, "Minus"},
        {SDLK_EQUALS, "Equals"},
        {SDLK_COMMA, "Comma"},
        {SDLK_PERIOD, "Period"},
        {SDLK_SLASH, "Slash"},
    };
    for (const auto& [sdl, name] : kKeys)
        if (sdl == k) return name;
    return "";
}

// Opens the first accelerometer that can be opened; with none, accelerometer_ stays null and
// sensor events are ignored.
SdlInput::SdlInput() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_ = SDL_SensorOpen(i);
            if (accelerometer_) break;
        }
    }
}

SdlInput::~SdlInput() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
}

void SdlInput::begin_frame(Input& in) {
    // The queue is emptied before its entries run, so anything queued meanwhile would wait for the
    // next frame and not alter the list being walked.
    auto pending = std::move(deferred_);
    deferred_.clear();
    std::fill(std::begin(pressed_now_), std::end(pressed_now_), false);
    began_now_.clear();
    for (auto& f : pending) f(in);
}

void SdlInput::release_key(Input& in, const std::string& name) {
    if (in.key_pressed(name)) {
        // The name is captured by value, because the caller's string is gone when this runs in the
        // next begin_frame.
        release_later([name](Input& i) { i.release_key(name); });
    } else {
        in.release_key(name);
    }
}

// Gives a known finger its id and a new one the lowest unused: with 0 and 1 down, lifting 0 makes
// the next finger 0 again.
int SdlInput::touch_id(int64_t finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    int id = 0;  // the lowest free id, as phones number fingers
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& kv) { return kv.second == id; }))
        ++id;
    fingers_[finger] = id;
    return id;
}

void SdlInput::handle(const SDL_Event& e, Input& in, Vec2 to_pixels, Vec2 pixels) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Key repeats are dropped, so holding a key counts as one press.
            if (e.key.repeat) break;
            std::string name = key_name(e.key.keysym.sym);
            if (name.empty()) break;
            e.type == SDL_KEYDOWN ? in.press_key(name) : release_key(in, name);
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id; the finger cases below
            // already handle them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            in.set_mouse(Vec2(e.motion.x, e.motion.y) * to_pixels);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = mouse_button(e.button.button);
            if (b < 0) break;
            // The pointer is moved first, so the press or release happens at the event's own
            // position even without a motion event before it.
            in.set_mouse(Vec2(e.button.x, e.button.y) * to_pixels);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                in.mouse_down(b);
                pressed_now_[b] = true;
            } else if (pressed_now_[b]) {
                release_later([b](Input& i) { i.mouse_up(b); });
            } else {
                in.mouse_up(b);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            in.add_scroll(0.1f * e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they scale by the drawable
            // size and not by to_pixels: x 0.5 on a width of 1920 is 960.
            const Vec2 at = Vec2(e.tfinger.x, e.tfinger.y) * pixels;
            const int id = touch_id(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                in.touch(id, at, TouchPhase::Began);
                began_now_[id] = true;
            } else if (e.type == SDL_FINGERMOTION) {
                // Movement in the frame the touch began is left out, so no Moved follows Began
                // within that frame.
                if (!began_now_.count(id)) in.touch(id, at, TouchPhase::Moved);
            } else {
                // The id was looked up above, before the finger is forgotten here; the queued end
                // carries its own copy.
                fingers_.erase(e.tfinger.fingerId);
                if (began_now_.count(id)) {
                    release_later([id, at](Input& i) { i.touch(id, at, TouchPhase::Ended); });
                } else {
                    in.touch(id, at, TouchPhase::Ended);
                }
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                controllers_.erase(it);
                // A removed controller sends no more axis events, so a stick held at that moment
                // would otherwise keep its last value.
                for (const char* a : {"LeftStickX", "LeftStickY", "RightStickX", "RightStickY",
                                      "LeftTrigger", "RightTrigger", "Horizontal", "Vertical"})
                    in.set_controller_axis(a, 0);
                triggers_[0] = triggers_[1] = 0;
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const Sint16 v = e.caxis.value;
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    in.set_controller_axis("LeftStickX", stick(v));
                    in.set_controller_axis("Horizontal", stick(v));
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL's stick y grows downwards, the engine's upwards.
                    in.set_controller_axis("LeftStickY", -stick(v));
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    in.set_controller_axis("RightStickX", stick(v));
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    in.set_controller_axis("RightStickY", -stick(v));
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
                    const bool right = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
                    // Both values are kept because an event brings only one trigger, while
                    // "Vertical" needs the two: right 1 and left 0.25 give 0.75.
                    triggers_[right] = std::clamp(static_cast<float>(v) / 32767.0f, 0.0f, 1.0f);
                    in.set_controller_axis(right ? "RightTrigger" : "LeftTrigger",
                                           triggers_[right]);
                    in.set_controller_axis("Vertical", triggers_[1] - triggers_[0]);
                    break;
                }
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = button_name(e.cbutton.button);
            if (!name) break;
            std::vector<std::string> keys{name};
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) keys.push_back("Escape");
            for (auto& k : keys)
                e.type == SDL_CONTROLLERBUTTONDOWN ? in.press_key(k) : release_key(in, k);
            break;
        }
        case SDL_SENSORUPDATE:
            if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(
                                                        static_cast<SDL_Sensor*>(accelerometer_))) {
                const float* d = e.sensor.data;
                // SDL reports metres per second squared; Input is given multiples of g.
                in.set_acceleration(Vec3(d[0], d[1], d[2]) / kStandardGravity);
            }
            break;
        default:
            break;
    }
}

}  // namespace engine::platform
