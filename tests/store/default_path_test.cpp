/*
 * Checks which preferences path follows from the environment. Each row sets or unsets both
 * variables through a guard, which puts the earlier values back at the end of the loop pass.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/store/prefs.h"
#include "store_fixture.h"

namespace store_test {
namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
  public:
    // The old value is copied before the change, because setenv and unsetenv may invalidate what
    // getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

struct Case {
    const char* data_home;
    const char* home;
    const char* expected;
};

TEST(DefaultPath, FollowsTheUserDataFolder) {
    // An absolute data folder wins, an empty or relative one is passed over for the home folder,
    // and with neither the store lives in memory.
    const Case cases[] = {
        {"/data", "/home/a", "/data/jiakao/prefs.sqlite3"},
        {nullptr, "/home/a", "/home/a/.local/share/jiakao/prefs.sqlite3"},
        {"", "/home/a", "/home/a/.local/share/jiakao/prefs.sqlite3"},
        {"relative/data", "/home/a", "/home/a/.local/share/jiakao/prefs.sqlite3"},
        {nullptr, nullptr, ":memory:"},
    };
    for (const Case& c : cases) {
        ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::store::default_path(), c.expected)
            << (c.data_home ? c.data_home : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace store_test
