/*
 * Turns script text into checked lines, so that a badly formed command is reported before anything
 * runs. parse_script takes the source a line at a time, has split_words cut it into words and
 * check hold them against the command table. The first failure ends the parse and drops the lines
 * gathered so far. read_script is a separate step that only loads the text and looks at none of
 * its content.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "app/scenario.h"
#include "app/scenario_words.h"
#include "game/autopilot/command.h"

namespace jiakao {
namespace {

// The ranges a command's numbers keep to.
constexpr NumberRange kSeconds{"a time in seconds", 0, kDaySeconds};
constexpr NumberRange kPixels{"an offset in pixels", -1e5, 1e5};
constexpr NumberRange kTilt{"a tilt in g", -16, 16};
constexpr NumberRange kMetres{"a distance in metres", -1e5, 1e5};
constexpr NumberRange kSpeed{"a speed in metres a second", -1e4, 1e4};

// Per command: allowed word counts after the command word (max -1: any more), and the
// range of the numbers from word `first_number` on (none when `numbers` is null).
struct Command {
    int min, max;
    const NumberRange* numbers = nullptr;
    size_t first_number = 0;
};
// Word 0 is the command itself, so `drag` with {1, -1, &kPixels, 2} takes a name as word 1 and
// offsets from word 2 to the end.
const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> c = {
        {"pref", {3, 4}},
        {"scene", {1, 1}},
        {"call", {1, 2}},
        {"press", {1, 1}},
        {"down", {1, 1}},
        {"up", {1, 1}},
        {"drag", {1, -1, &kPixels, 2}},
        {"value", {2, 2, &kFloatRange, 2}},
        {"key", {2, 2}},
        {"tilt", {2, 3, &kTilt, 1}},
        {"show", {1, 1}},
        {"hide", {1, 1}},
        {"place", {2, 2}},
        {"velocity", {4, 4, &kSpeed, 2}},
        {"move", {4, 4, &kMetres, 2}},
        {"wait", {1, 1, &kSeconds, 1}},
        {"frames", {1, 1}},  // its range depends on the frame time
        {"until", {1, -1}},
        {"expect", {1, -1}},
        {"get", {1, -1}},
        {"set", {2, 2}},
        {"host", {3, 4}},
        {"autopilot", {1, 2}},
    };
    return c;
}

// Returns an empty string when the line is fine. It needs at least one word. The word count is
// tested first because the tests below index words by position.
std::string check(const ScriptLine& l, double frame_seconds) {
    const std::string& cmd = l.words[0];
    auto it = commands().find(cmd);
    if (it == commands().end()) return fmt::format("unknown command \"{}\"", cmd);
    const Command& rule = it->second;
    const int n = static_cast<int>(l.words.size()) - 1;
    if (n < rule.min || (rule.max >= 0 && n > rule.max))
        return fmt::format("wrong number of words for \"{}\"", cmd);
    std::vector<std::string> parts;
    for (size_t i = 1; i < l.words.size(); ++i)
        if (!l.quoted[i] && !split_path(l.words[i], parts))
            return fmt::format("a name has more than {} parts", kMaxPathParts);
    if (rule.numbers)
        for (size_t i = rule.first_number; i < l.words.size(); ++i)
            if (std::string why = check_number(l.words[i], *rule.numbers); !why.empty()) return why;
    // `pref set KEY VALUE` has three words after the command and takes a 32-bit whole number;
    // `pref set text KEY VALUE` has four. `pref set text 5` is therefore refused as a text form
    // with a word missing, not read as a key called text.
    if (cmd == "pref") {
        if (l.words[1] != "set") return "pref needs \"set\"";
        if (l.words[2] == "text") return n == 4 ? "" : "pref set text needs KEY VALUE";
        if (n != 3) return "pref set needs KEY VALUE";
        return check_number(l.words[3], kIntRange);
    }
    // At the default 1/60 s a frame, a day allows about 5,184,000 frames.
    if (cmd == "frames")
        return check_number(l.words[1], {"a frame count", 0, kDaySeconds / frame_seconds, true});
    // n counts the name too: one pair gives n = 3, two pairs give 5, and n = 4 leaves an offset
    // without its partner.
    if (cmd == "drag" && (n < 3 || (n - 1) % 2 != 0)) return "drag needs pairs of offsets";
    if (cmd == "key" && l.words[1] != "down" && l.words[1] != "up") return "key needs down or up";
    if (cmd == "host") {
        if (l.words[1] == "answer") return n == 3 ? "" : "host answer needs METHOD VALUE";
        if (l.words[1] == "callback")
            return n == 4 ? "" : "host callback needs OBJECT METHOD VALUE";
        return "host needs \"answer\" or \"callback\"";
    }
    // Only the error matters here; the split condition is dropped, as ScriptLine keeps just the
    // words.
    if (cmd == "until" || cmd == "expect") {
        Condition c;
        std::string err;
        if (!split_condition(l, c, err)) return err;
    }
    if (cmd == "get") return check_probe({l.words.begin() + 1, l.words.end()});
    if (cmd == "autopilot")
        return game::autopilot::check_command({l.words.begin() + 1, l.words.end()});
    return "";
}

}  // namespace

ParsedScript parse_script(const std::string& source, double frame_seconds) {
    ParsedScript out;
    // A UTF-8 byte order mark would otherwise stick to the first word and make it an unknown
    // command.
    std::istringstream in(source.starts_with("\xEF\xBB\xBF") ? source.substr(3) : source);
    std::string text;
    int number = 0;
    // Captures by reference, so the message shows the number and text of the line being read at
    // that moment. Clearing `lines` keeps a caller from getting half a script.
    auto failed = [&](const std::string& why) {
        out.error = fmt::format("line {}: {}: {}", number, why, shown_line(text));
        out.lines.clear();
        return out;
    };
    while (std::getline(in, text)) {
        ++number;
        if (text.size() > kMaxLineBytes)
            return failed(fmt::format("longer than {} bytes", kMaxLineBytes));
        // getline stops at the newline only, so a CRLF file leaves a carriage return that
        // split_words would take as part of the last word.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        ScriptLine line{number, text, {}, {}};
        std::string err;
        if (!split_words(text, line.words, line.quoted, err)) return failed(err);
        // Blank and comment-only lines have no word for check to read. They were still counted, so
        // later messages keep the file's own line numbers.
        if (line.words.empty()) continue;
        err = check(line, frame_seconds);
        if (!err.empty()) return failed(err);
        out.lines.push_back(std::move(line));
    }
    return out;
}

bool read_script(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Any error in asking for the status, not just a missing file, ends in this message.
    if (ec || !std::filesystem::exists(status)) {
        error = fmt::format("no file {}", path);
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = fmt::format("{} is not a regular file", path);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot read {}", path);
        return false;
    }
    // Asks for one byte more than the limit: a file of exactly 4 MiB leaves that byte unread and
    // passes, while a larger one fills the buffer and is refused below.
    text.assign(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        error = fmt::format("{} is larger than {} MiB", path, kMaxScriptBytes >> 20);
        return false;
    }
    // Reaching the end before the buffer is full also sets failbit, which is normal here, so only
    // bad() counts as a read error.
    if (in.bad()) {
        error = fmt::format("cannot read {}", path);
        return false;
    }
    return true;
}

}  // namespace jiakao
