/*
 * Parses the built-in tab-separated table once, on first use, into words by clip name and a list
 * of rejected rows; both public functions read that one result.
 */
#include "game/cockpit/voice_lines.h"

#include <map>

namespace game {

extern const char* const kVoiceLinesTsv;  // made by game/CMakeLists.txt

namespace {

struct VoiceTable {
    // `std::less<>` lets `find` take a `string_view` without building a string.
    std::map<std::string, std::string, std::less<>> words;
    std::vector<std::string> bad;
};

bool clip_name(std::string_view s) {
    // The prefix is 6 characters long, so a bare "voice_" is refused.
    if (!s.starts_with("voice_") || s.size() == 6) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

const VoiceTable& table() {
    static const VoiceTable t = [] {
        VoiceTable out;
        std::string_view rest = kVoiceLinesTsv;
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            std::string_view row = rest.substr(0, end);
            // A last row without a newline is still read: `substr` takes all that is left, and
            // `rest` becomes empty to end the loop.
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            if (row.ends_with('\r')) row.remove_suffix(1);
            if (row.empty() || row.starts_with('#')) continue;
            const size_t tab = row.find('\t');
            if (tab == std::string_view::npos || !clip_name(row.substr(0, tab)) ||
                tab + 1 == row.size()) {
                out.bad.emplace_back(row);
                continue;
            }
            // When a clip is listed twice, the later row wins.
            out.words[std::string(row.substr(0, tab))] = std::string(row.substr(tab + 1));
        }
        return out;
    }();
    return t;
}

}  // namespace

std::string_view voice_words(std::string_view clip) {
    const auto& w = table().words;
    auto it = w.find(clip);
    // The view points into the static table, which does not change after parsing, so callers may
    // keep it.
    return it == w.end() ? std::string_view{} : std::string_view(it->second);
}

const std::vector<std::string>& bad_voice_rows() {
    return table().bad;
}

}  // namespace game
