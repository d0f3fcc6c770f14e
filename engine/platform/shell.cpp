#include "engine/platform/shell.h"

#include <SDL.h>

#include <cstdio>

#include "engine/inspector/inspector.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/sdl_input.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/ui_system.h"

namespace engine::platform {

void set_screen_size(World& w, Vec2 pixels) {
    render::render_system(w).set_screen_size(pixels);
    if (auto* ui = ui::ui_system(w)) ui->set_screen_size(pixels);
}

namespace {

// Follows what the game asked of the screen since the last look.
void apply_request(World& w, Window& window, const WindowOptions& options, uint64_t& seen) {
    const render::ScreenRequest& r = render::render_system(w).screen_request();
    if (r.version == seen) return;
    seen = r.version;
    r.never_sleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    if (!options.follow_game_screen) return;
    window.set_fullscreen(r.fullscreen);
    if (!window.fullscreen()) window.set_size(r.width, r.height);
}

// Frames a second the loop holds to after a frame that was shown (`swapped`) or left out
// because nothing changed. With vsync the swap does the waiting and the pacer only stands in,
// with room to spare, should the swap not wait after all (some virtual displays); a frame
// left out has no swap to wait on, so the pacer holds it to the display's rate.
double frame_rate(const Window& window, const WindowOptions& options, bool swapped) {
    constexpr int kUnknownDisplay = 60;
    constexpr double kVsyncRoom = 1.5;
    if (options.max_fps > 0) return options.max_fps;
    const int display = window.refresh_rate() > 0 ? window.refresh_rate() : kUnknownDisplay;
    return window.vsync() && swapped ? display * kVsyncRoom : display;
}

// Window events after which the window's picture must be drawn again.
bool needs_redraw(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

}  // namespace

int run_windowed(World& w, const WindowOptions& options) {
    std::string error;
    auto window = Window::open(options, error);
    if (!window) {
        std::fprintf(stderr, "%s\n", window_failure_message(error).c_str());
        return 1;
    }
    auto& rs = render::render_system(w);
    auto owned = std::make_unique<render::gl::GlRenderer>();
    render::gl::GlRenderer& gl = *owned;
    gl.set_skip_unchanged(true);  // a still picture is not drawn again: it stays on screen
    rs.set_backend(std::move(owned));
    {
        inspector::Inspector inspector(w, window->sdl(), window->gl_context());
        SdlInput input;
        if (auto* ui = ui::ui_system(w)) ui->run_gui = true;
        uint64_t request_seen = render::render_system(w).screen_request().version;
        bool fullscreen_seen = options.fullscreen;
        FramePacer pacer(frame_rate(*window, options, true));
        Uint64 last = SDL_GetPerformanceCounter();
        const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
        for (bool running = true; running;) {
            pacer.wait();
            input.begin_frame(w.input());
            const Vec2 pixels = window->drawable_size();
            const Vec2 points = window->size();
            const Vec2 to_pixels = points.x > 0 && points.y > 0 ? pixels / points : Vec2(1);
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) running = false;
                if (needs_redraw(e)) gl.force_redraw();
                if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                    if (e.key.keysym.sym == SDLK_F11) {
                        fullscreen_seen = !window->fullscreen();
                        window->set_fullscreen(fullscreen_seen);
                        if (options.fullscreen_toggled) options.fullscreen_toggled(fullscreen_seen);
                    }
                    if (e.key.keysym.sym == SDLK_F1) {
                        inspector.toggle();
                        gl.force_redraw();  // shown or gone: either way a new picture
                    }
                }
                if (inspector.handle(e)) continue;
                input.handle(e, w.input(), to_pixels, pixels);
            }
            set_screen_size(w, window->drawable_size());
            if (inspector.visible()) gl.force_redraw();
            const Uint64 now = SDL_GetPerformanceCounter();
            w.frame(static_cast<double>(now - last) / ticks);
            last = now;
            if (gl.drew()) window->swap();
            pacer.set_rate(frame_rate(*window, options, gl.drew()));
            apply_request(w, *window, options, request_seen);
            if (options.fullscreen_wanted)
                if (const bool want = options.fullscreen_wanted(); want != fullscreen_seen) {
                    fullscreen_seen = want;
                    window->set_fullscreen(want);
                    gl.force_redraw();
                }
            if (options.keep_running && !options.keep_running()) running = false;
        }
    }
    rs.set_backend(nullptr);  // GPU objects go while the context is still there
    return 0;
}

}  // namespace engine::platform
