#pragma once
// Words, numbers and conditions of scenario lines, and the limits a script keeps to.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario.h"

namespace jiakao {

inline constexpr size_t kMaxScriptBytes = size_t{4} << 20;  ///< a script file
inline constexpr size_t kMaxLineBytes = size_t{64} << 10;   ///< one line of it
inline constexpr size_t kMaxPathParts = 64;                 ///< slash-separated parts of a name
inline constexpr double kDaySeconds = 86400;  ///< longest wait, frames or until, game time

// Inside quotes, dots and slashes are part of a name, not separators: they are kept as
// these stand-ins until the name is looked up.
inline constexpr char kQuotedDot = '\x01';
inline constexpr char kQuotedSlash = '\x02';

/// Splits a line into words; `#` outside quotes starts a comment.
bool split_words(const std::string& text, std::vector<std::string>& words,
                 std::vector<bool>& quoted, std::string& error);
/// A line as an error message shows it: long ones are cut (at a character boundary).
std::string shown_line(const std::string& text);
/// Puts the real dots and slashes back into a quoted name.
std::string unquote(std::string s);
/// A finite number written in full (no trailing text); false for anything else.
bool parse_number(const std::string& w, double& out);

/// What a number on a line stands for and the range it keeps to.
struct NumberRange {
    const char* what;
    double lo, hi;
    bool whole = false;
};
/// Empty when `w` is a number in `r`, else why not.
std::string check_number(const std::string& w, const NumberRange& r);
inline constexpr NumberRange kIntRange{"a whole number", -2147483648.0, 2147483647.0, true};
inline constexpr NumberRange kFloatRange{"a 32-bit number", -3.4028234663852886e38,
                                         3.4028234663852886e38};

/// The parts of a name between its slashes (slashes inside {} or [] do not count);
/// false when there are more than kMaxPathParts.
bool split_path(const std::string& word, std::vector<std::string>& parts);
/// Where the member dot of one path part is (not inside {} or []), or npos.
size_t member_dot(const std::string& part);

struct Condition {
    std::vector<std::string> probe;  ///< words of the probe
    std::string op;
    std::vector<std::string> value;  ///< the literal: one word, or one number per component
    bool value_quoted = false;
    std::vector<std::string> other;  ///< `probe WORDS` in place of a literal: a second probe
    std::optional<double> within;    ///< == and != hold within this distance
    double timeout = 0;              ///< until only
};
bool split_condition(const ScriptLine& l, Condition& c, std::string& error);
/// Empty when `words` name a probe with the right number of words, else why not.
std::string check_probe(const std::vector<std::string>& words);

}  // namespace jiakao
