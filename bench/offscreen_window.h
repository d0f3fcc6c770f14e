#pragma once
// The benchmarks' hidden window: opened once a process at 1280 × 720 without vsync, so that
// frames are drawn as fast as the renderer goes.
#include <memory>
#include <string>

#include "engine/platform/window.h"

namespace bench {

inline constexpr int kWindowWidth = 1280, kWindowHeight = 720;  ///< pixels

/// The window, or nullptr with the reason in `error` (no display: run under xvfb-run -a).
inline engine::platform::Window* offscreen_window(std::string& error) {
    static std::unique_ptr<engine::platform::Window> win = [&] {
        engine::platform::WindowOptions o;
        o.width = kWindowWidth;
        o.height = kWindowHeight;
        o.hidden = true;
        o.vsync = false;
        return engine::platform::Window::open(o, error);
    }();
    return win.get();
}

}  // namespace bench
