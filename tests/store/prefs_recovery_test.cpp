/*
 * Checks what opening the store does with a path it cannot use as it is. A bad file is moved aside
 * byte for byte and a fresh store takes its place, while an unusable path leads to a store in
 * memory and leaves the disk alone. Both tests walk a table whose entries build the situation in
 * the test's folder, then open the path and check the message along with the files. Helpers make
 * foreign databases through SQLite directly and full stores through the store itself.
 */
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/prefs.h"
#include "store_fixture.h"

namespace store_test {
namespace {

using engine::store::Prefs;

// Runs SQL on a database made without the store, as another program would.
void make_database(const std::string& path, const char* sql) {
    // A failed ASSERT leaves only this helper, not the test that called it, which then carries on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store spanning several pages, so that damage past the header can be made.
void make_full_store(const std::string& path) {
    auto opened = Prefs::open(path);
    // 300 texts of 100 bytes come to 30000 bytes, well over the three blocks of 4096 that the
    // scribbling case asks for. The store closes on return, before a caller reads the file.
    for (int i = 0; i < 300; ++i) opened.prefs.set_text(std::to_string(i), std::string(100, 'v'));
}

struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* says;  // what the message names as the fault
};

const std::vector<BadFile> kBadFiles = {
    {"garbage", [](const std::string& p) { write_bytes(p, std::string(5000, '\x5a') + "end"); },
     "file is not a database"},
    {"foreign database",
     [](const std::string& p) {
         make_database(p,
                       "CREATE TABLE scores(who TEXT, points INT); INSERT INTO scores "
                       "VALUES('x', 3);");
     },
     "a database of another program"},
    {"foreign database with a table named like ours",
     [](const std::string& p) {
         // 4660 is 0x1234, the form in which the message shows the id.
         make_database(p, "PRAGMA application_id = 4660; CREATE TABLE prefs(key, value);");
     },
     "(application id 0x1234)"},
    {"our store whose table lost its primary key",
     [](const std::string& p) {
         // The id and version are right here, so the shape of the table is all that can give the
         // file away.
         make_database(p,
                       "PRAGMA application_id = 1785426034; PRAGMA user_version = 1;"
                       "CREATE TABLE prefs(key, value); INSERT INTO prefs VALUES('score', 90);");
     },
     "no primary key on key alone"},
    {"store with scribbled pages",
     [](const std::string& p) {
         make_full_store(p);
         std::string bytes = read_bytes(p);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 12287 and keeps the length. The header in the first block
         // stays whole, so the file still looks like a database at first sight.
         bytes.replace(4096, 2 * 4096, std::string(2 * 4096, '\xff'));
         write_bytes(p, bytes);
     },
     "is damaged"},
    {"truncated store",
     [](const std::string& p) {
         make_full_store(p);
         // Cuts the file 100 bytes into its second block, again with the header left whole.
         write_bytes(p, read_bytes(p).substr(0, 4096 + 100));
     },
     "is damaged"},
};

using PrefsRecovery = StoreTest;

TEST_F(PrefsRecovery, BadFileIsMovedAsideIntactAndAFreshStoreStarts) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        const std::string path = file(std::string(bad.name) + ".sqlite3");
        bad.make(path);
        // Read before opening, since opening moves the file away from this path.
        const std::string original = read_bytes(path);
        {
            // The inner block closes the store before the path is opened again, so the value read
            // afterwards has to come from the file.
            auto opened = Prefs::open(path);
            ASSERT_FALSE(opened.moved_to.empty());
            EXPECT_NE(opened.message.find(opened.moved_to), std::string::npos) << opened.message;
            EXPECT_NE(opened.message.find(bad.says), std::string::npos) << opened.message;
            EXPECT_EQ(fs::path(opened.moved_to).parent_path(), dir);
            EXPECT_EQ(read_bytes(opened.moved_to), original);
            EXPECT_FALSE(opened.prefs.in_memory());
            // "0" is the first key that make_full_store writes; its absence shows that nothing was
            // carried over from a damaged store.
            EXPECT_FALSE(opened.prefs.has("0"));
            opened.prefs.set_int("fresh", 1);
        }
        auto reopened = Prefs::open(path);
        EXPECT_EQ(reopened.message, "");
        EXPECT_EQ(reopened.prefs.get_int("fresh"), 1);
    }
}

TEST_F(PrefsRecovery, RepeatedDamageNeverReusesAName) {
    const std::string path = file("prefs.sqlite3");
    std::vector<std::string> moved;
    for (std::string bytes : {"first garbage", "second garbage", "third garbage"}) {
        write_bytes(path, bytes);
        // The opened store is a temporary and closes at the end of this statement. The fresh file
        // it leaves is then overwritten with the next garbage.
        moved.push_back(Prefs::open(path).moved_to);
    }
    // Read only after all three rounds, so a later move that landed on an earlier name would show
    // up here.
    EXPECT_EQ(read_bytes(moved[0]), "first garbage");
    EXPECT_EQ(read_bytes(moved[1]), "second garbage");
    EXPECT_EQ(read_bytes(moved[2]), "third garbage");
}

struct UnusablePath {
    const char* name;
    std::function<std::string(const fs::path& dir)> make;  // returns the path to open
};

const std::vector<UnusablePath> kUnusable = {
    {"a folder",
     [](const fs::path& d) {
         fs::create_directory(d / "prefs.sqlite3");
         write_bytes((d / "prefs.sqlite3" / "inside").string(), "keep");
         return (d / "prefs.sqlite3").string();
     }},
    {"below a plain file",
     [](const fs::path& d) {
         write_bytes((d / "plain").string(), "keep");
         return (d / "plain" / "prefs.sqlite3").string();
     }},
    {"a store from a newer game",
     [](const fs::path& d) {
         std::string p = (d / "prefs.sqlite3").string();
         // Unlike the bad files, this one carries the store's own id with a higher version. It
         // must stay where it is and not be moved aside.
         make_database(p,
                       "PRAGMA application_id = 1785426034; PRAGMA user_version = 99;"
                       "CREATE TABLE prefs(key, value, kind);");
         return p;
     }},
    {"a name with no room for the side files",
     [](const fs::path& d) { return (d / std::string(255, 'p')).string(); }},
    {"a name longer than the file system takes",
     [](const fs::path& d) { return (d / std::string(256, 'p')).string(); }},
    {"a folder's path with a slash", [](const fs::path& d) { return (d / "").string(); }},
    {"no name at all", [](const fs::path&) { return std::string(); }},
};

// Everything under `d`, with a hash of each file's bytes, to see that nothing was touched.
std::vector<std::string> snapshot(const fs::path& d) {
    // Folders are listed with a slash and files with a hash of their bytes, so an added, removed,
    // renamed or rewritten file changes the list.
    std::vector<std::string> seen;
    for (const auto& entry : fs::recursive_directory_iterator(d)) {
        std::string line = entry.path().string();
        line += entry.is_directory()
                    ? std::string("/")
                    : std::to_string(std::hash<std::string>{}(read_bytes(entry.path().string())));
        seen.push_back(line);
    }
    // Directory iteration has no fixed order, so two lists can be compared only once sorted.
    std::sort(seen.begin(), seen.end());
    return seen;
}

TEST_F(PrefsRecovery, UnusablePathGivesAMemoryStoreAndTouchesNothing) {
    for (const UnusablePath& unusable : kUnusable) {
        SCOPED_TRACE(unusable.name);
        // The entries share one folder and some use the same names, so each starts from an empty
        // one.
        fs::remove_all(dir);
        fs::create_directory(dir);
        const std::string path = unusable.make(dir);
        const std::vector<std::string> before = snapshot(dir);

        auto opened = Prefs::open(path);
        EXPECT_TRUE(opened.prefs.in_memory()) << opened.message;
        EXPECT_NE(opened.message.find(path), std::string::npos) << opened.message;
        EXPECT_EQ(opened.moved_to, "");
        opened.prefs.set_int("session", 4);
        EXPECT_EQ(opened.prefs.get_int("session"), 4);
        // Compared after a write, so this also shows that the memory store leaves no file behind.
        EXPECT_EQ(snapshot(dir), before);
    }
}

}  // namespace
}  // namespace store_test
