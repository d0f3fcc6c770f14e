// jiakao: the driving-licence examination simulator.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fmt/format.h>

#include "app/game.h"
#include "app/options.h"
#include "app/scenario.h"
#if JIAKAO_HAS_ENGINE_PLATFORM
#include "engine/platform/shell.h"
#endif
#if JIAKAO_HAS_ENGINE_AUDIO_OPENAL
#include "engine/audio_openal/openal_backend.h"
#endif

namespace {

int run_script(engine::World& w, const jiakao::Options& o) {
    std::ifstream in(o.script);
    if (!in) {
        std::cerr << fmt::format("cannot read script {}\n", o.script);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    jiakao::ScenarioRunner runner(w, 1.0 / o.fps, std::cout,
                                  [&w](const std::string& n) { return jiakao::load_scene(w, n); });
    return runner.run(jiakao::parse_script(text.str()));
}

int run_headless(engine::World& w, const jiakao::Options& o) {
    if (!o.script.empty()) return run_script(w, o);
    const double dt = 1.0 / o.fps;
    const double seconds = o.seconds >= 0 ? o.seconds : 10.0;
    for (double t = 0; t < seconds; t += dt) w.frame(dt);
    return 0;
}

}  // namespace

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
    engine::World world;
    std::ofstream log_file;
    if (!options->log_file.empty()) {
        log_file.open(options->log_file);
        if (!log_file) std::cerr << fmt::format("jiakao: cannot write log {}\n", options->log_file);
    }
    world.log().add_sink([&](const engine::LogEvent& e) {
        const std::string line = engine::EventLog::format(e);
        std::cout << line << "\n";
        if (log_file) log_file << line << "\n" << std::flush;
    });
    if (!jiakao::set_up_world(world, *options, error)) {
        std::cerr << "jiakao: " << error << "\n";
        return 2;
    }
#if JIAKAO_HAS_ENGINE_PLATFORM
    if (!options->screenshot.empty()) {
        // A script first sets the scene up; --at then counts from its end.
        if (!options->script.empty())
            if (const int status = run_script(world, *options); status != 0) return status;
        if (!engine::platform::take_screenshot(world, options->screenshot, options->screenshot_at,
                                               1280, 720, &error)) {
            std::cerr << "jiakao: " << error << "\n";
            return 1;
        }
        return 0;
    }
#endif
    if (options->headless) return run_headless(world, *options);
#if JIAKAO_HAS_ENGINE_PLATFORM
#if JIAKAO_HAS_ENGINE_AUDIO_OPENAL
    engine::use_best_audio(world);
#endif
    engine::platform::WindowOptions window;
    if (options->fps_given) window.max_fps = options->fps;
    if (options->seconds >= 0)
        window.keep_running = [&] { return world.clock().unscaled_time() < options->seconds; };
    return engine::platform::run_windowed(world, window);
#else
    std::cerr << "jiakao: this build has no window; run with --headless (try ./x demo)\n";
    return 1;
#endif
}
