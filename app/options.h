#pragma once
// The command line of the jiakao program.
#include <optional>
#include <string>

namespace jiakao {

struct Options {
    bool headless = false;
    bool help = false;
    bool autopilot = false;  ///< the autopilot drives every skills test
    std::string scene;       ///< start scene; empty: the list's first
    double seconds = -1;     ///< stop after this much unscaled time; <0: no limit
    std::string script;
    std::string prefs;  ///< empty: the default file
    unsigned seed = 12345;
    int fps = 60;
    bool fps_given = false;  ///< --fps was on the command line
    std::string log_file;
    std::string screenshot;
    double screenshot_at = 1.0;
    int width = 1280;  ///< window or screenshot size, pixels
    int height = 720;  ///< pixels
    /// "low", "medium" or "high" (checked when read); empty: the "Quality" preference.
    std::string quality;
};

/// Parses argv; on failure returns nullopt and sets `error`.
std::optional<Options> parse_options(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace jiakao
