#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

namespace jiakao {

const char* usage() {
    return "usage: jiakao [options]\n"
           "  --headless          run without a window or sound device\n"
           "  --scene NAME        start in this scene\n"
           "  --seconds S         stop after S seconds\n"
           "  --script FILE       run a scenario script (headless)\n"
           "  --prefs PATH        preference store file (\":memory:\" keeps nothing)\n"
           "  --seed N            random seed\n"
           "  --fps N             frames per second of simulated time (headless); in the\n"
           "                      window, frames per second at most, without vsync\n"
           "  --log FILE          also write the event log to FILE\n"
           "  --screenshot FILE   write a PNG after --at seconds of game time (after --script\n"
           "                      when one is given), then exit\n"
           "  --at S              when to take the screenshot (default 1)\n"
           "  --help              show this text\n";
}

namespace {
bool to_double(std::string_view s, double& out) {
    char* end = nullptr;
    std::string copy(s);
    out = std::strtod(copy.c_str(), &end);
    return !copy.empty() && end && *end == 0;
}
}  // namespace

std::optional<Options> parse_options(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto next = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = fmt::format("{} needs a value", a);
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        double d = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene" || a == "--script" || a == "--prefs" || a == "--log" ||
                   a == "--screenshot") {
            if (!next(v)) return std::nullopt;
            std::string& dst = a == "--scene"    ? o.scene
                               : a == "--script" ? o.script
                               : a == "--prefs"  ? o.prefs
                               : a == "--log"    ? o.log_file
                                                 : o.screenshot;
            dst = std::string(v);
        } else if (a == "--seconds" || a == "--at") {
            if (!next(v)) return std::nullopt;
            if (!to_double(v, d) || d < 0) {
                error = fmt::format("{} needs a number of seconds, not \"{}\"", a, v);
                return std::nullopt;
            }
            (a == "--seconds" ? o.seconds : o.screenshot_at) = d;
        } else if (a == "--seed" || a == "--fps") {
            if (!next(v)) return std::nullopt;
            long n = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || p != v.data() + v.size() || n < 0 ||
                (a == "--fps" && (n < 1 || n > 1000)) || n > 0xffffffffL) {
                error = fmt::format("{} needs a whole number, not \"{}\"", a, v);
                return std::nullopt;
            }
            if (a == "--seed") {
                o.seed = static_cast<unsigned>(n);
            } else {
                o.fps = static_cast<int>(n);
                o.fps_given = true;
            }
        } else {
            error = fmt::format("unknown option \"{}\"", a);
            return std::nullopt;
        }
    }
    if (!o.script.empty()) o.headless = true;
    return o;
}

}  // namespace jiakao
