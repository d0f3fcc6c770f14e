#include "engine/platform/window.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <SDL.h>
#include <epoxy/gl.h>

#include <fmt/format.h>

#include "engine/render/gl/gl_resources.h"

namespace engine::platform {
namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;
// Whether the display's GL draws on the CPU, once a context has said: multisampling is then
// not asked for (it would cost a software rasteriser nearly half of every frame).
std::optional<bool> software_gl;
}  // namespace

std::string window_failure_message(const std::string& reason) {
    return fmt::format(
        "cannot open the game window: {}\n"
        "Run without a window with --headless, or under a virtual display: xvfb-run -a jiakao ...",
        reason);
}

Vec2 fit_on_desktop(Vec2 wanted, Vec2 usable) {
    if (usable.x <= 0 || usable.y <= 0 || wanted.x <= 0 || wanted.y <= 0) return wanted;
    const float scale = std::min({1.0f, usable.x / wanted.x, usable.y / wanted.y});
    return {std::floor(wanted.x * scale), std::floor(wanted.y * scale)};
}

bool prepare_display() {
    // Held for the process: the display connection and the loaded driver stay.
    if (SDL_InitSubSystem(kSubsystems) != 0 || SDL_GL_LoadLibrary(nullptr) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return false;
    if (SDL_GLContext c = SDL_GL_CreateContext(probe)) {
        software_gl = render::gl::software_rasteriser();
        SDL_GL_DeleteContext(c);
    }
    SDL_DestroyWindow(probe);
    return true;
}

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window);
    // Without a display SDL falls back to drawing offscreen: good for screenshots, but a
    // player would see nothing.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!o.hidden && (driver == "offscreen" || driver == "dummy")) {
        error = "no display found";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A window larger than the desktop would open with its edges (and controls) cut off.
    Vec2 size(o.width, o.height);
    if (SDL_Rect usable; !o.hidden && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = fit_on_desktop(size, Vec2(usable.w, usable.h));
    auto create = [&](int samples) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
        w->window_ =
            SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(size.x), static_cast<int>(size.y), flags);
        if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
    };
    const bool multisampled = o.msaa_samples > 1 && !software_gl.value_or(false);
    create(multisampled ? o.msaa_samples : 0);
    if (w->context_ && !software_gl) software_gl = render::gl::software_rasteriser();
    // No multisampling offered, or it would be drawn on the CPU: a plain window.
    if (multisampled && (!w->context_ || *software_gl)) {
        if (w->context_) SDL_GL_DeleteContext(w->context_);
        if (w->window_) SDL_DestroyWindow(w->window_);
        w->context_ = nullptr;
        w->window_ = nullptr;
        create(0);
    }
    if (!w->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!w->context_) {
        error = fmt::format("no OpenGL 3.3 core context ({})", SDL_GetError());
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        error = fmt::format("OpenGL {}.{} found, 3.3 needed", epoxy_gl_version() / 10,
                            epoxy_gl_version() % 10);
        return nullptr;
    }
    // Adaptive vsync where offered, else plain vsync; hidden windows and a rate of the
    // player's own never wait for the display.
    if (o.vsync && !o.hidden && o.max_fps <= 0) {
        w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    SDL_DisableScreenSaver();
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(kSubsystems);
}

Vec2 Window::drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

Vec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

bool Window::fullscreen() const {
    return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::set_fullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::toggle_fullscreen() {
    set_fullscreen(!fullscreen());
}

void Window::set_size(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

int Window::refresh_rate() const {
    SDL_DisplayMode mode{};
    return SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine::platform
