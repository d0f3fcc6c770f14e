#include "app/scenario_words.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace jiakao {

// Quotes may open inside a word: ab"c d" gives the single word `abc d`, not marked as quoted. New
// words are appended, so callers pass empty vectors, and both vectors grow together to keep their
// indexes matched.
bool split_words(const std::string& text, std::vector<std::string>& words,
                 std::vector<bool>& quoted, std::string& error) {
    std::string cur;
    bool in_quotes = false, any = false, all_quoted = true;
    auto flush = [&] {
        // `any` tells an empty quoted word, which counts, from a run of blanks, which does not.
        if (any) {
            words.push_back(cur);
            quoted.push_back(all_quoted);
        }
        cur.clear();
        any = false;
        all_quoted = true;
    };
    for (char ch : text) {
        if (in_quotes) {
            if (ch == '"') {
                in_quotes = false;
            } else {
                cur += ch == '.' ? kQuotedDot : ch == '/' ? kQuotedSlash : ch;
            }
            continue;
        }
        if (ch == '"') {
            in_quotes = true;
            any = true;
        } else if (ch == '#') {
            // Ends the line even in the middle of a word: `a#b` gives `a`, which the flush after
            // the loop still stores.
            break;
        } else if (ch == ' ' || ch == '\t') {
            flush();
        } else {
            cur += ch;
            any = true;
            all_quoted = false;
        }
    }
    if (in_quotes) {
        error = "unclosed quote";
        return false;
    }
    flush();
    return true;
}

std::string shown_line(const std::string& text) {
    constexpr size_t kShown = 160;
    if (text.size() <= kShown) return text;
    // Steps back over UTF-8 continuation bytes. With a three-byte character at 159 to 161, byte
    // 160 is a continuation, so the cut moves to 159 and leaves the whole character out.
    size_t end = kShown;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

std::string unquote(std::string s) {
    for (char& c : s) {
        if (c == kQuotedDot) c = '.';
        if (c == kQuotedSlash) c = '/';
    }
    return s;
}

namespace {
/// The whole word reads as a number, finite or not.
bool reads_as_number(const std::string& w, double& out) {
    // strtod would skip leading blanks, which a quoted word can have.
    if (w.empty() || std::isspace(static_cast<unsigned char>(w[0]))) return false;
    char* end = nullptr;
    out = std::strtod(w.c_str(), &end);
    return end && *end == 0;
}
}  // namespace

bool parse_number(const std::string& w, double& out) {
    return reads_as_number(w, out) && std::isfinite(out);
}

std::string check_number(const std::string& w, const NumberRange& r) {
    double d = 0;
    if (!reads_as_number(w, d)) return fmt::format("\"{}\" is not a number", w);
    // Must come before the range test: NaN compares false with both bounds and would pass it.
    if (!std::isfinite(d)) return fmt::format("\"{}\" is not a finite number", w);
    if (r.whole && d != std::floor(d)) return fmt::format("\"{}\" is not a whole number", w);
    if (d < r.lo || d > r.hi)
        return fmt::format("{} is out of range for {} ({} to {})", w, r.what, r.lo, r.hi);
    return "";
}

// `a/b{c/d}/e` gives `a`, `b{c/d}` and `e`. Both bracket kinds share one depth count, a stray
// closing one is ignored, and empty parts are kept.
bool split_path(const std::string& word, std::vector<std::string>& parts) {
    parts.assign(1, std::string());
    int depth = 0;  // inside {} or []
    for (char ch : word) {
        if (ch == '{' || ch == '[') ++depth;
        if ((ch == '}' || ch == ']') && depth > 0) --depth;
        if (ch == '/' && depth == 0) {
            if (parts.size() == kMaxPathParts) return false;
            parts.emplace_back();
        } else {
            parts.back() += ch;
        }
    }
    return true;
}

// The last dot outside brackets wins: index 6 in `a[x.y].z`, 3 in `a.b.c`.
size_t member_dot(const std::string& part) {
    size_t dot = std::string::npos;
    int depth = 0;
    for (size_t i = 0; i < part.size(); ++i) {
        const char ch = part[i];
        if (ch == '{' || ch == '[') ++depth;
        if ((ch == '}' || ch == ']') && depth > 0) --depth;
        if (ch == '.' && depth == 0) dot = i;
    }
    return dot;
}

// Works from the end inwards: timeout, then tolerance, then the operator and its two sides.
// `error` must be empty on entry, because an empty one is what tells an absent tail from a bad
// one.
bool split_condition(const ScriptLine& l, Condition& c, std::string& error) {
    static const char* ops[] = {"==", "!=", "<=", ">=", "<", ">"};
    static constexpr NumberRange seconds{"a time in seconds", 0, kDaySeconds};
    static constexpr NumberRange distance{"a tolerance", 0, 1e6};
    std::vector<std::string> w(l.words.begin() + 1, l.words.end());
    std::vector<bool> q(l.quoted.begin() + 1, l.quoted.end());
    // Takes "WORD NUMBER" off the end when it is there.
    auto tail = [&](const char* word, const NumberRange& r, double& out) {
        const size_t n = w.size();
        if (n < 2 || w[n - 2] != word || q[n - 2]) return false;
        if (std::string why = check_number(w.back(), r); !why.empty()) {
            error = fmt::format("{}: {}", word, why);
            return false;
        }
        out = std::strtod(w.back().c_str(), nullptr);
        w.resize(n - 2);
        q.resize(n - 2);
        return true;
    };
    // Only `until` gives up a timeout here. In an `expect` line the word stays in the value, where
    // `== 5 timeout 3` fails as a vector with a non-number.
    if (l.words[0] == "until" && !tail("timeout", seconds, c.timeout)) {
        if (error.empty()) error = "until needs \"timeout SECONDS\" at its end";
        return false;
    }
    if (double tol = 0; tail("within", distance, tol)) {
        c.within = tol;
    } else if (!error.empty()) {
        return false;
    }
    // Starts at 1 since the probe needs a word, which lets 0 mean not found. The first unquoted
    // operator wins, and it must stand as its own word: `a==5` has none.
    size_t at = 0;
    for (size_t i = 1; i < w.size() && at == 0; ++i)
        for (const char* op : ops)
            if (!q[i] && w[i] == op) {
                at = i;
                c.op = op;
                break;
            }
    if (at == 0) {
        error = "no comparison (== != < <= > >=) in the condition";
        return false;
    }
    c.probe.assign(w.begin(), w.begin() + at);
    std::vector<std::string> rhs(w.begin() + at + 1, w.end());
    if (rhs.empty()) {
        error = "a condition is PROBE OP VALUE";
        return false;
    }
    // Word i of `rhs` is word at + 1 + i of `w`, which is how the quote marks are looked up. A
    // quoted "probe" is an ordinary value.
    if (rhs[0] == "probe" && !q[at + 1]) {
        c.other.assign(rhs.begin() + 1, rhs.end());
        if (c.other.empty()) {
            error = "\"probe\" needs the probe to compare with";
            return false;
        }
        error = check_probe(c.other);
    } else {
        if (rhs.size() > 4) {
            error = "a condition is PROBE OP VALUE (a vector: up to 4 numbers)";
            return false;
        }
        // Several words must all be unquoted finite numbers, while a single word may be any text.
        // An unquoted `inf` or `nan` is refused, but in quotes it passes as text.
        double d = 0;
        for (size_t i = 0; i < rhs.size() && rhs.size() > 1; ++i)
            if (q[at + 1 + i] || !parse_number(rhs[i], d)) {
                error = fmt::format("\"{}\" is not a number (a vector is numbers only)", rhs[i]);
                return false;
            }
        if (rhs.size() == 1 && !q[at + 1] && reads_as_number(rhs[0], d) && !std::isfinite(d)) {
            error = fmt::format("\"{}\" is not a finite number", rhs[0]);
            return false;
        }
        c.value = rhs;
        c.value_quoted = q[at + 1];
    }
    if (error.empty()) error = check_probe(c.probe);
    // Tests whether a tolerance was given, not its size, so `within 0` after `<` is refused too.
    if (error.empty() && c.within && c.op != "==" && c.op != "!=")
        error = "\"within\" goes with == or !=";
    return error.empty();
}

}  // namespace jiakao
