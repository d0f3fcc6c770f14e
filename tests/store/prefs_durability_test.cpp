/*
 * Checks that writes outlast a process killed outright. A forked child writes, reports over a pipe
 * and pauses; the parent waits for that report, kills the child and reads everything back from the
 * same file.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/core.h>

#include <string>

#include "engine/store/prefs.h"
#include "store_fixture.h"

namespace store_test {
namespace {

using engine::store::Prefs;

constexpr int kWrites = 50;

std::string key_of(int i) {
    return fmt::format("k{}", i);
}

// In the child: write, say so over the pipe, then wait to be killed without closing anything.
[[noreturn]] void write_then_wait(const std::string& path, int report_fd) {
    auto opened = Prefs::open(path);
    // A store in memory could not outlive the child, so this ends the test early. _exit skips the
    // exit handlers inherited from the parent.
    if (opened.prefs.in_memory()) _exit(1);
    for (int i = 0; i < kWrites; ++i) opened.prefs.set_int(key_of(i), i * 7);
    opened.prefs.set_text("last", "最后");
    char done = 1;
    if (write(report_fd, &done, 1) != 1) _exit(1);
    for (;;) pause();
}

using PrefsDurability = StoreTest;

TEST_F(PrefsDurability, WritesSurviveSigkillRightAfterTheyReturn) {
    const std::string path = file("prefs.sqlite3");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        write_then_wait(path, fds[1]);
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read
    // return 0 instead of blocking forever.
    close(fds[1]);
    char done = 0;
    ASSERT_EQ(read(fds[0], &done, 1), 1) << "the child failed before its writes returned";
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto reopened = Prefs::open(path);
    EXPECT_EQ(reopened.message, "");
    for (int i = 0; i < kWrites; ++i) EXPECT_EQ(reopened.prefs.get_int(key_of(i), -1), i * 7);
    EXPECT_EQ(reopened.prefs.get_text("last"), "最后");
}

}  // namespace
}  // namespace store_test
