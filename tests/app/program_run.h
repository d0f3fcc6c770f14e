#pragma once
// Runs the jiakao program of this build with arguments, for the tests of the program itself.
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace test_app {

struct ProgramRun {
    int status;
    std::string out;  // standard output and error
};

inline std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) {
        if (c == '\'') {
            q.append("'\\''");
        } else {
            q.push_back(c);
        }
    }
    q.push_back('\'');
    return q;
}

inline ProgramRun run_program(const std::vector<std::string>& args) {
    std::string cmd = quoted(JIAKAO_BINARY_DIR "/app/jiakao");
    for (const auto& a : args) {
        cmd.push_back(' ');
        cmd.append(quoted(a));
    }
    cmd += " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, "popen failed"};
    ProgramRun r{0, {}};
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int w = pclose(p);
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    return r;
}

}  // namespace test_app
