// jiakao: the driving-licence examination simulator.
#include <cstdio>
#include <fstream>
#include <iostream>

#include <fmt/format.h>

#include "app/game.h"
#include "app/options.h"
#include "app/scenario.h"
#include "engine/core/application.h"
#include "game/settings/settings.h"
#if JIAKAO_HAS_ENGINE_PLATFORM
#include "engine/platform/shell.h"
#include "engine/render/render_system.h"
#endif
#if JIAKAO_HAS_ENGINE_AUDIO_OPENAL
#include "engine/audio_openal/openal_backend.h"
#endif

namespace {

// The world and the parser get the same step, 1/fps seconds, so script times and world frames
// share one frame length. The result serves as the exit status: 0 when every line passed, 1
// otherwise.
int run_script(engine::World& w, const jiakao::Options& o, const std::string& text) {
    jiakao::ScenarioRunner runner(w, 1.0 / o.fps, std::cout,
                                  [&w](const std::string& n) { return jiakao::load_scene(w, n); });
    return runner.run(jiakao::parse_script(text, 1.0 / o.fps));
}

// A script decides its own length, so --seconds is not looked at when there is one. Without
// either, the run lasts 10 simulated seconds.
int run_headless(engine::World& w, const jiakao::Options& o, const std::string& script) {
    if (!o.script.empty()) return run_script(w, o, script);
    const double dt = 1.0 / o.fps;
    const double seconds = o.seconds >= 0 ? o.seconds : 10.0;
    // t counts simulated time, not the wall clock: at 60 frames a second the default 10 seconds
    // are about 600 frames, run as fast as they compute.
    for (double t = 0; t < seconds && !engine::application(w).quit_requested(); t += dt)
        w.frame(dt);
    return 0;
}

}  // namespace

// Exit status 2 means bad arguments, files or set-up, 1 a failed script, a failed screenshot or a
// build without a window. Otherwise it is 0 or what run_windowed returns.
int main(int argc, char** argv) {
    std::string error;
    auto options = jiakao::parse_options(argc, argv, error);
    if (!options) {
        std::cerr << "jiakao: " << error << "\n" << jiakao::usage();
        return 2;
    }
    if (options->help) {
        std::cout << jiakao::usage();
        return 0;
    }
    // Read before the world exists, so an unreadable script ends the program before anything is
    // set up.
    std::string script;
    if (!options->script.empty() && !jiakao::read_script(options->script, script, error)) {
        std::cerr << "jiakao: --script: " << error << "\n";
        return 2;
    }
    // Declared before the world because the log sink holds it by reference: locals are destroyed
    // in reverse order, so the stream outlives the world.
    std::ofstream log_file;
    if (!options->log_file.empty()) {
        log_file.open(options->log_file);
        if (!log_file) {
            std::cerr << fmt::format("jiakao: --log: cannot write {}\n", options->log_file);
            return 2;
        }
    }
    // Headless runs print the whole event log; windowed play keeps the console for
    // warnings and errors (--log FILE still gets everything).
    const bool windowed = !options->headless && options->screenshot.empty();
    engine::World world;
    // Added before set_up_world, so that events logged during set-up are shown too.
    world.log().add_sink([&](const engine::LogEvent& e) {
        const std::string line = engine::EventLog::format(e);
        if (!windowed) {
            std::cout << line << "\n";
        } else if (e.kind == "warning" || e.kind == "error") {
            std::cerr << line << "\n";
        }
        // Flushed after each line, so the file is complete up to the last event even if the
        // program dies.
        if (log_file) log_file << line << "\n" << std::flush;
    });
    if (!jiakao::set_up_world(world, *options, error)) {
        std::cerr << "jiakao: " << error << "\n";
        return 2;
    }
#if JIAKAO_HAS_ENGINE_PLATFORM
    // This stands before the headless branch because --script turns headless on; the other way
    // round, a script with --screenshot would run and take no picture.
    if (!options->screenshot.empty()) {
        // A script first sets the scene up; --at then counts from its end.
        if (!options->script.empty())
            if (const int status = run_script(world, *options, script); status != 0) return status;
        if (!engine::platform::take_screenshot(world, options->screenshot, options->screenshot_at,
                                               options->width, options->height, &error)) {
            std::cerr << "jiakao: " << error << "\n";
            return 1;
        }
        return 0;
    }
#endif
    if (options->headless) return run_headless(world, *options, script);
#if JIAKAO_HAS_ENGINE_PLATFORM
#if JIAKAO_HAS_ENGINE_AUDIO_OPENAL
    // Reached only by windowed runs; the screenshot and headless paths have returned by now.
    engine::use_best_audio(world);
#endif
    engine::platform::WindowOptions window;
    window.width = options->width;
    window.height = options->height;
    // Valid only after set_up_world, which applies the quality setting.
    window.msaa_samples = engine::render::render_settings(world).msaa_samples;
    // fps defaults to 60 for simulated time, so the window is capped only when the flag was really
    // given.
    if (options->fps_given) window.max_fps = options->fps;
    // Full screen is a setting: kept when F11 changes it, followed when the panel does.
    using game::settings::Setting;
    window.fullscreen = game::settings::get(world, Setting::FullScreen) != 0;
    window.fullscreen_wanted = [&] { return game::settings::get(world, Setting::FullScreen) != 0; };
    window.fullscreen_toggled = [&](bool on) {
        game::settings::set(world, Setting::FullScreen, on);
    };
    // Unscaled time keeps --seconds independent of the game's time scale.
    window.keep_running = [&] {
        return !engine::application(world).quit_requested() &&
               (options->seconds < 0 || world.clock().unscaled_time() < options->seconds);
    };
    return engine::platform::run_windowed(world, window);
#else
    std::cerr << "jiakao: this build has no window; run with --headless (try ./x demo)\n";
    return 1;
#endif
}
