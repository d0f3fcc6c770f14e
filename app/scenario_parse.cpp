#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "app/scenario.h"
#include "app/scenario_words.h"

namespace jiakao {
namespace {

// Allowed word counts per command (after the command word); -1 for "any more".
struct Arity {
    int min, max;
};
const std::map<std::string, Arity>& arities() {
    static const std::map<std::string, Arity> a = {
        {"pref", {3, 4}},   {"scene", {1, 1}},    {"call", {1, 2}},    {"press", {1, 1}},
        {"down", {1, 1}},   {"up", {1, 1}},       {"drag", {1, -1}},   {"value", {2, 2}},
        {"key", {2, 2}},    {"tilt", {2, 3}},     {"show", {1, 1}},    {"hide", {1, 1}},
        {"place", {2, 2}},  {"velocity", {4, 4}}, {"move", {4, 4}},    {"wait", {1, 1}},
        {"frames", {1, 1}}, {"until", {1, -1}},   {"expect", {1, -1}}, {"get", {1, -1}},
        {"set", {2, 2}},    {"host", {3, 3}},
    };
    return a;
}

bool is_number(const std::string& w) {
    double d;
    return parse_number(w, d);
}

std::string check(const ScriptLine& l) {
    const std::string& cmd = l.words[0];
    auto it = arities().find(cmd);
    if (it == arities().end()) return fmt::format("unknown command \"{}\"", cmd);
    const int n = static_cast<int>(l.words.size()) - 1;
    if (n < it->second.min || (it->second.max >= 0 && n > it->second.max))
        return fmt::format("wrong number of words for \"{}\"", cmd);
    auto numbers_from = [&](size_t first) {
        for (size_t i = first; i < l.words.size(); ++i)
            if (!is_number(l.words[i])) return fmt::format("\"{}\" is not a number", l.words[i]);
        return std::string();
    };
    if (cmd == "pref") {
        if (l.words[1] != "set") return "pref needs \"set\"";
        if (l.words[2] == "text") return n == 4 ? "" : "pref set text needs KEY VALUE";
        if (n != 3) return "pref set needs KEY VALUE";
        double d;
        if (!parse_number(l.words[3], d) || d != static_cast<int>(d))
            return fmt::format("\"{}\" is not a whole number", l.words[3]);
        return "";
    }
    if (cmd == "drag") {
        if (n < 3 || (n - 1) % 2 != 0) return "drag needs pairs of offsets";
        return numbers_from(2);
    }
    if (cmd == "value" || cmd == "wait" || cmd == "frames")
        return numbers_from(cmd == "value" ? 2 : 1);
    if (cmd == "tilt") return numbers_from(1);
    if (cmd == "velocity" || cmd == "move") return numbers_from(2);
    if (cmd == "key" && l.words[1] != "down" && l.words[1] != "up") return "key needs down or up";
    if (cmd == "host" && l.words[1] != "answer") return "host needs \"answer\"";
    if (cmd == "until" || cmd == "expect") {
        Condition c;
        std::string err;
        if (!split_condition(l, c, err)) return err;
    }
    return "";
}

}  // namespace

ParsedScript parse_script(const std::string& source) {
    ParsedScript out;
    std::istringstream in(source);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        ScriptLine line{number, text, {}, {}};
        std::string err;
        if (!split_words(text, line.words, line.quoted, err)) {
            out.error = fmt::format("line {}: {}: {}", number, err, text);
            return out;
        }
        if (line.words.empty()) continue;
        err = check(line);
        if (!err.empty()) {
            out.error = fmt::format("line {}: {}: {}", number, err, text);
            return out;
        }
        out.lines.push_back(std::move(line));
    }
    return out;
}

}  // namespace jiakao
