#pragma once
// Words, numbers and conditions of scenario lines.
#include <string>
#include <vector>

#include "app/scenario.h"

namespace jiakao {

// Inside quotes, dots and slashes are part of a name, not separators: they are kept as
// these stand-ins until the name is looked up.
inline constexpr char kQuotedDot = '\x01';
inline constexpr char kQuotedSlash = '\x02';

/// Splits a line into words; `#` outside quotes starts a comment.
bool split_words(const std::string& text, std::vector<std::string>& words,
                 std::vector<bool>& quoted, std::string& error);
/// Puts the real dots and slashes back into a quoted name.
std::string unquote(std::string s);
bool parse_number(const std::string& w, double& out);

struct Condition {
    std::vector<std::string> probe;  ///< words of the probe
    std::string op;
    std::string value;
    bool value_quoted = false;
    double timeout = 0;  ///< until only
};
bool split_condition(const ScriptLine& l, Condition& c, std::string& error);

}  // namespace jiakao
