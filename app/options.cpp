/*
 * Turns the command line into an Options value, or into an error message for the first argument
 * that does not fit. The parser walks the arguments once: plain switches, --size and --quality are
 * handled by name, while the other flags are looked up in a table of texts or a table of numbers
 * that knows the range and the destination of each value. Rules that involve several flags are
 * applied after the walk, so the order of the flags does not matter to them.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "engine/render/render_system.h"

namespace jiakao {

// The defaults are written out by hand: 1280x720 and 1 repeat the initial values in Options, and
// 600 repeats parse_options. Change them together.
const char* usage() {
    return "usage: jiakao [options]\n"
           "  --headless          run without a window or sound device\n"
           "  --scene NAME        start in this scene\n"
           "  --seconds S         stop after S seconds (at most a day)\n"
           "  --script FILE       run a scenario script (headless)\n"
           "  --prefs PATH        preference store file (\":memory:\" keeps nothing)\n"
           "  --seed N            random seed\n"
           "  --fps N             frames per second of simulated time (headless); in the\n"
           "                      window, frames per second at most, without vsync\n"
           "  --log FILE          write the whole event log to FILE (a window shows only\n"
           "                      warnings and errors; headless prints it all)\n"
           "  --screenshot FILE   write a PNG after --at seconds of game time (after --script\n"
           "                      when one is given), then exit\n"
           "  --at S              when to take the screenshot (default 1)\n"
           "  --size WxH          window or screenshot size in pixels (default 1280x720)\n"
           "  --quality Q         low, medium or high picture (kept for later runs; low draws\n"
           "                      no shadows and no multisampling)\n"
           "  --autopilot         the autopilot takes the test of the scene: the skills test\n"
           "                      (the yard, the default) or, with --scene Car_Drive_Juhang,\n"
           "                      the road test; 600 seconds headless unless --seconds says\n"
           "                      otherwise\n"
           "  --help              show this text\n";
}

namespace {

// Numeric flags: the range each keeps to and where its value goes.
struct NumberFlag {
    std::string_view name;
    const char* what;
    double lo, hi;
    bool above_lo;  ///< lo itself is refused
    bool whole;
    // Called only with a value read_number has accepted, so the casts in the table rely on lo, hi
    // and whole.
    void (*store)(Options&, double);
};
constexpr double kDay = 86400;
// above_lo makes --seconds 0 an error while --at 0 is allowed. The seed's upper bound is the
// largest 32-bit unsigned number, which a double holds exactly, so the cast loses nothing.
const NumberFlag kNumberFlags[] = {
    {"--seconds", "seconds", 0, kDay, true, false, [](Options& o, double v) { o.seconds = v; }},
    {"--at", "seconds", 0, kDay, false, false, [](Options& o, double v) { o.screenshot_at = v; }},
    {"--fps", "frames a second", 1, 1000, false, true,
     [](Options& o, double v) {
         o.fps = static_cast<int>(v);
         o.fps_given = true;
     }},
    {"--seed", "a seed", 0, 4294967295.0, false, true,
     [](Options& o, double v) { o.seed = static_cast<unsigned>(v); }},
};

// Flags that take a text; none of them may be empty.
struct TextFlag {
    std::string_view name;
    // A pointer to the member to fill, so one branch of parse_options serves the whole table.
    std::string Options::*field;
};
const TextFlag kTextFlags[] = {
    {"--scene", &Options::scene},           {"--script", &Options::script},
    {"--prefs", &Options::prefs},           {"--log", &Options::log_file},
    {"--screenshot", &Options::screenshot},
};

// Accepts s only if all of it is one finite number in the flag's range. out may be overwritten
// even when the answer is false.
bool read_number(std::string_view s, const NumberFlag& f, double& out) {
    // strtod would skip leading blanks by itself, so they are refused here.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s.front()))) return false;
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string copy(s);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    // The end test refuses trailing text such as "5x", and isfinite refuses "inf" and "nan". "1e3"
    // is a whole number here, so --fps 1e3 means 1000.
    return end && *end == 0 && std::isfinite(out) && (f.above_lo ? out > f.lo : out >= f.lo) &&
           out <= f.hi && (!f.whole || out == std::floor(out));
}

/// "WIDTHxHEIGHT", each side 64 to 16384 pixels.
bool read_size(std::string_view v, int& width, int& height) {
    const size_t x = v.find('x');
    if (x == std::string_view::npos) return false;
    // The zeros matter: from_chars leaves its target alone when there are no digits or too many
    // for an int, so "1280x" keeps h at 0 and fails the lower limit of 64.
    int w = 0, h = 0;
    const char* end = v.data() + v.size();
    const bool ok = std::from_chars(v.data(), v.data() + x, w).ptr == v.data() + x &&
                    std::from_chars(v.data() + x + 1, end, h).ptr == end && w >= 64 && h >= 64 &&
                    w <= 16384 && h <= 16384;
    // Both sides are written together or not at all.
    if (ok) {
        width = w;
        height = h;
    }
    return ok;
}

}  // namespace

// A flag given twice keeps its last value. --help does not stop the walk, so a bad argument beside
// it is still an error.
std::optional<Options> parse_options(int argc, char** argv, std::string& error) {
    Options o;
    bool at_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as a flag. It
        // is taken whatever it looks like: "--scene --headless" asks for a scene named
        // "--headless".
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = fmt::format("{} needs a value", a);
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        const auto text = std::find_if(std::begin(kTextFlags), std::end(kTextFlags),
                                       [&](const TextFlag& f) { return f.name == a; });
        const auto number = std::find_if(std::begin(kNumberFlags), std::end(kNumberFlags),
                                         [&](const NumberFlag& f) { return f.name == a; });
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--size") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (!read_size(*v, o.width, o.height)) {
                error = fmt::format("--size needs WIDTHxHEIGHT in pixels (64 to 16384), not \"{}\"",
                                    *v);
                return std::nullopt;
            }
        } else if (a == "--quality") {
            const auto v = value();
            if (!v) return std::nullopt;
            // q serves only as a check; the word itself is kept, and apply_quality parses it again
            // once there is a world.
            engine::render::Quality q{};
            if (!engine::render::parse_quality(*v, q)) {
                error = fmt::format("--quality needs low, medium or high, not \"{}\"", *v);
                return std::nullopt;
            }
            o.quality = std::string(*v);
        } else if (text != std::end(kTextFlags)) {
            const auto v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = fmt::format("{} needs a value, not an empty one", a);
                return std::nullopt;
            }
            o.*(text->field) = std::string(*v);
        } else if (number != std::end(kNumberFlags)) {
            const auto v = value();
            if (!v) return std::nullopt;
            double d = 0;
            if (!read_number(*v, *number, d)) {
                // For example, --seconds 0 gives: --seconds needs seconds above 0 and at most
                // 86400, not "0".
                const std::string range =
                    number->above_lo
                        ? fmt::format("above {} and at most {}", number->lo, number->hi)
                        : fmt::format("from {} to {}", number->lo, number->hi);
                error = fmt::format("{} needs {} {}, not \"{}\"", a, number->what, range, *v);
                return std::nullopt;
            }
            number->store(o, d);
            // Remembered separately because screenshot_at has a default, so its value cannot tell
            // whether the flag was there.
            at_given |= a == "--at";
        } else {
            error = fmt::format("unknown option \"{}\"", a);
            return std::nullopt;
        }
    }
    if (at_given && o.screenshot.empty()) {
        error = "--at goes with --screenshot";
        return std::nullopt;
    }
    if (!o.script.empty()) o.headless = true;
    if (o.autopilot && o.scene.empty()) o.scene = "Car_Drive_Ginung";
    // Any --seconds on the command line is above 0, so a negative value means it was not given.
    // Without this, run_headless would stop the autopilot after its own default of 10 seconds.
    if (o.autopilot && o.headless && o.script.empty() && o.seconds < 0) o.seconds = 600;
    return o;
}

}  // namespace jiakao
