#include "app/scenario_words.h"

#include <cstdlib>

namespace jiakao {

bool split_words(const std::string& text, std::vector<std::string>& words,
                 std::vector<bool>& quoted, std::string& error) {
    std::string cur;
    bool in_quotes = false, any = false, all_quoted = true;
    auto flush = [&] {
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

std::string unquote(std::string s) {
    for (char& c : s) {
        if (c == kQuotedDot) c = '.';
        if (c == kQuotedSlash) c = '/';
    }
    return s;
}

bool parse_number(const std::string& w, double& out) {
    if (w.empty()) return false;
    char* end = nullptr;
    out = std::strtod(w.c_str(), &end);
    return end && *end == 0;
}

bool split_condition(const ScriptLine& l, Condition& c, std::string& error) {
    static const char* ops[] = {"==", "!=", "<=", ">=", "<", ">"};
    std::vector<std::string> w(l.words.begin() + 1, l.words.end());
    std::vector<bool> q(l.quoted.begin() + 1, l.quoted.end());
    if (l.words[0] == "until") {
        if (w.size() < 2 || w[w.size() - 2] != "timeout" || !parse_number(w.back(), c.timeout) ||
            c.timeout < 0) {
            error = "until needs \"timeout SECONDS\" at its end";
            return false;
        }
        w.resize(w.size() - 2);
    }
    for (size_t i = 1; i < w.size(); ++i) {
        for (const char* op : ops)
            if (!q[i] && w[i] == op) {
                if (i + 2 != w.size()) {
                    error = "a condition is PROBE OP VALUE";
                    return false;
                }
                c.probe.assign(w.begin(), w.begin() + i);
                c.op = op;
                c.value = w[i + 1];
                c.value_quoted = q[i + 1];
                return true;
            }
    }
    error = "no comparison (== != < <= > >=) in the condition";
    return false;
}

}  // namespace jiakao
