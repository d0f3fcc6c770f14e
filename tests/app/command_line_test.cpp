// The program itself on bad input: each bad script line or flag gives its exit status and
// a message naming the line or the flag.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/program_run.h"

namespace {

namespace fs = std::filesystem;
using test_app::ProgramRun;
using test_app::run_program;

// Runs the program once per table row and compares its exit status and a piece of its output.
// Status 1 stands for a script that fails to parse or to act, 2 for a bad flag, and 0 for the one
// script that must succeed. The checks are EXPECTs, so one failing row does not hide the rows
// after it.
TEST(CommandLine, BadLinesAndFlagsGiveTheirStatusAndSayWhere) {
    // The process id keeps test processes that run at the same time out of each other's files. The
    // directory also serves as a case itself, as a --script path that is not a regular file.
    const fs::path dir = fs::temp_directory_path() / ("jiakao_cli_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string big = (dir / "big.txt").string();
    // 4 << 20 is 4,194,304 bytes, so one more puts the file just over the 4 MiB limit. The
    // temporary stream closes at the end of the statement, so the file is complete before the
    // program opens it.
    std::ofstream(big) << std::string((size_t{4} << 20) + 1, '#');
    std::string deep;  // 16,000 more parts
    // The line "get ." plus 16,000 times "/." is 32,005 bytes, under the 65,536 allowed for a
    // line, so it is the limit of 64 parts that rejects it.
    for (int i = 0; i < 16000; ++i) deep += "/.";

    // With `script` set the program runs it headless; otherwise it gets `args` alone.
    struct Case {
        std::optional<std::string> script;
        std::vector<std::string> args;
        int status;
        // Text that must occur somewhere in the output. It may stop partway through a message, as
        // "(known: none" does, so that the rest of a list can grow without breaking the row.
        std::string needle;
    };
    const Case cases[] = {
        // Lines that do not parse: status 1 before anything runs, with the line number.
        {"wait 1\n# fine\nfly away\n", {}, 1, "line 3: unknown command"},
        {"wait soon\n", {}, 1, "line 1: \"soon\" is not a number"},
        {"frames 1\nexpect StartClock.ticks 3\n", {}, 1, "line 2: no comparison"},
        {"until StartClock.ticks == 3\n", {}, 1, "line 1: until needs"},
        {"pref set carnum 1.5\n", {}, 1, "line 1: \"1.5\" is not a whole number"},
        {"pref set carnum 1e20\n", {}, 1, "line 1: 1e20 is out of range for a whole number"},
        {"get \"unclosed\n", {}, 1, "line 1: unclosed quote"},
        {"drag Handle 10\n", {}, 1, "line 1: drag needs pairs"},
        {"drag Handle 1e39 0\n", {}, 1, "line 1: 1e39 is out of range for an offset"},
        {"wait 1\nwait 86401\n", {}, 1, "line 2: 86401 is out of range for a time"},
        {"wait -1\n", {}, 1, "line 1: -1 is out of range"},
        {"wait nan\n", {}, 1, "line 1: \"nan\" is not a finite number"},
        {"frames 1.5\n", {}, 1, "line 1: \"1.5\" is not a whole number"},
        {"frames 5184001\n", {}, 1, "line 1: 5184001 is out of range for a frame count"},
        {"until time > 1 timeout inf\n", {}, 1, "line 1: timeout: \"inf\" is not a finite"},
        {"until time > 1 timeout 1e6\n", {}, 1, "line 1: timeout: 1e6 is out of range"},
        {"tilt 0 1e20\n", {}, 1, "line 1: 1e20 is out of range for a tilt"},
        {"value Slider inf\n", {}, 1, "line 1: \"inf\" is not a finite number"},
        {"velocity Car 0 0 -1e300\n", {}, 1, "line 1: -1e300 is out of range for a speed"},
        {"expect time == 1 2 3 4 5\n", {}, 1, "line 1: a condition is PROBE OP VALUE"},
        {"expect scene < \"A\" within 1\n", {}, 1, "line 1: \"within\" goes with == or !="},
        {"expect log penalty == 1\n", {}, 1, "line 1: wrong words for the \"log\" probe"},
        {"expect bogus == 1\n", {}, 1, "line 1: unknown probe \"bogus\""},
        {"get time\nget ." + deep + "\n", {}, 1, "line 2: a name has more than 64 parts"},
        {"wait 0\n# " + std::string(70000, 'x') + "\n", {}, 1, "line 2: longer than 65536 bytes"},
        {"autopilot fly\n", {}, 1, "line 1: autopilot needs on, off, to NAME or fault NAME"},
        {"autopilot fault sleep\n", {}, 1, "line 1: no autopilot fault \"sleep\" (known: none"},
        {"autopilot to\n", {}, 1, "line 1: autopilot to needs one NAME"},
        // Lines that parse but cannot act: status 1 at that line.
        {"autopilot on\n", {}, 1, "script line 1: this scene has no player car"},
        {"scene Car_Drive_Ginung\nautopilot to moon\n",
         {},
         1,
         "script line 2: the skills route has no leg \"moon\" (legs: hill, down"},
        {"wait 0\nset StartClock.ticks 1e20\n",
         {},
         1,
         "script line 2: 1e20 is out of range for a whole number"},
        {"expect @StartClock[1e20].ticks == 1\n", {}, 1, "script line 1: bad index"},
        {"expect log penalty \"14\" >= 1\n", {}, 1, "script line 1: expect failed: saw log"},
        // A byte-order mark is skipped.
        {"\xEF\xBB\xBF"
         "expect scene == \"StartScene\"\n",
         {},
         0,
         "StartScene"},
        // Bad flags: status 2, naming the flag.
        {std::nullopt, {"--seconds", "1e9"}, 2, "--seconds needs seconds"},
        {std::nullopt, {"--seconds", "nan"}, 2, "--seconds needs"},
        {std::nullopt, {"--seconds", "0"}, 2, "--seconds needs"},
        {std::nullopt, {"--at", "-1"}, 2, "--at needs"},
        {std::nullopt, {"--headless", "--at", "2"}, 2, "--at goes with --screenshot"},
        {std::nullopt, {"--fps", "0"}, 2, "--fps needs"},
        {std::nullopt, {"--fps", "1.5"}, 2, "--fps needs"},
        {std::nullopt, {"--seed", "-1"}, 2, "--seed needs"},
        {std::nullopt, {"--seed", "4294967296"}, 2, "--seed needs"},
        {std::nullopt, {"--bogus"}, 2, "unknown option \"--bogus\""},
        {std::nullopt, {"--prefs", ""}, 2, "--prefs needs a value, not an empty one"},
        {std::nullopt, {"--headless", "--scene"}, 2, "--scene needs a value"},
        {std::nullopt, {"--headless", "--scene", "Nowhere"}, 2, "no scene named \"Nowhere\""},
        {std::nullopt, {"--headless", "--log", "/nonexistent/dir/x.log"}, 2, "--log: cannot write"},
        {std::nullopt, {"--script", "/dev/zero"}, 2, "--script: /dev/zero is not a regular file"},
        {std::nullopt, {"--script", dir.string()}, 2, "is not a regular file"},
        {std::nullopt, {"--script", (dir / "none.txt").string()}, 2, "--script: no file"},
        {std::nullopt, {"--script", big}, 2, "--script: " + big + " is larger than 4 MiB"},
    };
    // Counts only the rows with a script, giving each its own file: case0.txt, case1.txt and so
    // on.
    int n = 0;
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        if (c.script) {
            const std::string file = (dir / ("case" + std::to_string(n++) + ".txt")).string();
            // Binary mode writes the bytes unchanged, which the byte-order mark row relies on. As
            // with the big file, the temporary stream is closed before the program starts.
            std::ofstream(file, std::ios::binary) << *c.script;
            // This replaces the row's own args, so a row with a script leaves them empty.
            args = {"--headless", "--prefs", ":memory:", "--script", file};
        }
        const ProgramRun r = run_program(args);
        // Labels a failure with the start of the script, since some scripts run to tens of
        // thousands of characters. A row without a script needs at least one argument, because
        // args[0] is read here.
        const std::string what = c.script ? c.script->substr(0, 60) : args[0];
        EXPECT_EQ(r.status, c.status) << what << "\n" << r.out.substr(0, 400);
        // The status alone cannot tell one bad line or flag from another, so the message has to
        // match as well.
        EXPECT_NE(r.out.find(c.needle), std::string::npos)
            << what << " gave " << r.out.substr(0, 400);
    }
    // Failed EXPECTs do not leave the function, so the directory is removed after failing rows
    // too.
    fs::remove_all(dir);
}

}  // namespace
