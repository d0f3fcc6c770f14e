#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (through libepoxy), vsync, and
// the screen saver held off while it is open.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;

namespace engine::platform {

struct WindowOptions {
    int width = 1280;  ///< pixels
    int height = 720;  ///< pixels
    std::string title = "jiakao";
    bool fullscreen = false;
    bool vsync = true;
    /// Frames a second at most, paced by sleeping and without vsync; 0: vsync where the
    /// context offers it, the loop never faster than the display.
    int max_fps = 0;
    bool hidden = false;  ///< for offscreen work: screenshots, benchmarks
    /// Samples a pixel asked of the window (0: none); without them the window opens plain.
    int msaa_samples = 0;
    /// Whether the game's own screen requests (full screen, a resolution) are followed; on
    /// the desktop the player decides: F11, the window's size, `--size`.
    bool follow_game_screen = false;
    /// Asked once a frame; returning false ends run_windowed (the game's own quit request).
    std::function<bool()> keep_running;
    /// Asked once a frame: whether the player wants the window full screen; the window follows
    /// each change of the answer. Empty: F11 alone decides.
    std::function<bool()> fullscreen_wanted;
    /// Told when F11 turns full screen on (true) or off, so that the choice can be kept.
    std::function<void(bool)> fullscreen_toggled;
};

/// The window size that fits `usable` (the desktop's usable area, pixels), keeping the
/// shape of `wanted`; `wanted` itself when it fits or nothing is known of the desktop.
Vec2 fit_on_desktop(Vec2 wanted, Vec2 usable);

class Window {
  public:
    /// nullptr, with the reason in `error`, when no window or GL 3.3 context can be made.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    void* gl_context() const { return context_; }
    /// Pixels of the drawable area (what GL draws into).
    Vec2 drawable_size() const;
    /// Window points, in which SDL reports the mouse.
    Vec2 size() const;
    void toggle_fullscreen();
    void set_fullscreen(bool on);
    bool fullscreen() const;
    void set_size(int width, int height);
    void swap();
    /// Whether swaps wait for the display (a swap interval was granted).
    bool vsync() const { return vsync_; }
    /// The display's refresh rate in frames a second; 0 when it does not say.
    int refresh_rate() const;

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

/// What to tell someone whose window could not be made.
std::string window_failure_message(const std::string& reason);

}  // namespace engine::platform
