/*
 * Opens the preference store and decides what to do when the file at the path cannot serve.
 * Opening first rejects names that cannot work, then inspects an existing file read-only, moves a
 * foreign or damaged one aside, and only then starts a writable connection. Starting creates the
 * schema if the file is unmarked, loads the rows into memory and prepares the write statements.
 * Each step that fails ends in an in-memory store with a message, so the caller gets a usable
 * store either way.
 */
#include <fmt/core.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "engine/store/move_aside.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_impl.h"

namespace engine::store {
namespace {

namespace fs = std::filesystem;
using detail::Db;
using detail::prepare;

constexpr long long kApplicationId = 0x6A6B7072;  // "jkpr": tells our files from other SQLite files
// Inspection refuses only higher numbers, so a file with a lower one is opened as it is.
constexpr long long kSchemaVersion = 1;

// WAL+NORMAL: commits reach the OS at once (kill-safe); power cuts lose recent writes, not the file
constexpr const char* kSetup = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;";

// One transaction, so a file is either empty or fully marked as ours.
std::string create_schema_sql() {
    return fmt::format(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
        "WITHOUT ROWID;"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
}

// The first two lead to a normal start, foreign and damaged files are moved aside, and newer or
// unusable ones stay in place while the session runs in memory.
enum class Verdict { fresh, ours, foreign, damaged, newer, unusable };

// The reason is a sentence fragment that the caller fits into its message; it stays empty for
// fresh and ours.
struct Inspection {
    Verdict verdict;
    std::string why;
};

struct Answer {
    int rc = SQLITE_OK;
    long long number = 0;
    std::string text;
    std::string error;  ///< SQLite's message, taken at once (any later call may replace it)
};

// SQLite's own words for the last failure on `db` (or for `rc` when there is no connection).
std::string why(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// The first column of the first row of `sql`, or the error that stopped it.
Answer ask(sqlite3* db, const char* sql) {
    detail::Statement statement = prepare(db, sql);
    if (!statement) return {sqlite3_extended_errcode(db), 0, "", why(db, 0)};
    int rc = sqlite3_step(statement.get());
    // A query without rows is no error: it answers with 0 and an empty text.
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) return {sqlite3_extended_errcode(db), 0, "", why(db, rc)};
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    // The text is copied into the answer before the statement is finalised on return, which would
    // free SQLite's buffer.
    return {SQLITE_OK, sqlite3_column_int64(statement.get(), 0),
            text ? reinterpret_cast<const char*>(text) : "", ""};
}

Inspection failure(int rc, std::string error) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT. Only proven damage lets the file be moved; a lock or a
    // permission error leaves it where it is.
    int primary = rc & 0xff;
    bool damage = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {damage ? Verdict::damaged : Verdict::unusable, std::move(error)};
}

// Reads an existing file without changing a byte of it, to decide whether it is ours.
Inspection inspect(const std::string& path) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite usually hands out a connection even when opening fails, so it is owned before the
    // result is checked.
    Db db(raw);
    if (rc != SQLITE_OK) return failure(rc, why(raw, rc));

    // SQLite reads the file lazily, so a file that is no database usually opens without complaint
    // and first fails on this query.
    Answer id = ask(raw, "PRAGMA application_id");
    if (id.rc) return failure(id.rc, id.error);
    Answer objects = ask(raw, "SELECT count(*) FROM sqlite_schema");
    if (objects.rc) return failure(objects.rc, objects.error);
    // This covers a zero-length file as well as a database that holds nothing yet. With id 0 but
    // some table present, the next check calls it foreign.
    if (id.number == 0 && objects.number == 0) return {Verdict::fresh, ""};
    if (id.number != kApplicationId) {
        return {Verdict::foreign, id.number == 0 ? "a database of another program"
                                                 : fmt::format("a database of another program "
                                                               "(application id {:#x})",
                                                               id.number)};
    }
    Answer version = ask(raw, "PRAGMA user_version");
    if (version.rc) return failure(version.rc, version.error);
    // Checked before the table, so a later schema that arranges its tables differently is left
    // alone and not taken for damage.
    if (version.number > kSchemaVersion) {
        return {Verdict::newer, fmt::format("schema version {}", version.number)};
    }
    Answer table = ask(raw,
                       "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND "
                       "name = 'prefs'");
    if (table.rc) return failure(table.rc, table.error);
    if (table.number == 0) return {Verdict::damaged, "its preference table is missing"};
    // Writes replace a key's value, which needs the key to be the table's one primary key.
    Answer shape = ask(raw,
                       "SELECT (SELECT count(*) FROM pragma_table_info('prefs') WHERE pk > 0) = 1 "
                       "AND (SELECT count(*) FROM pragma_table_info('prefs') WHERE name = 'key' "
                       "AND pk = 1) = 1 AND (SELECT count(*) FROM pragma_table_info('prefs') "
                       "WHERE name = 'value') = 1");
    if (shape.rc) return failure(shape.rc, shape.error);
    // The query gives 1 only when all three conditions hold. A PRIMARY KEY(key, value), for
    // example, has two columns with pk above 0 and gives 0.
    if (shape.number != 1) {
        return {Verdict::damaged,
                "its preference table has no primary key on key alone, or no value column"};
    }
    // Comes last because it reads through the whole database. A sound file answers with the single
    // row "ok"; otherwise the first row describes a problem and becomes the reason.
    Answer check = ask(raw, "PRAGMA quick_check");
    if (check.rc) return failure(check.rc, check.error);
    if (check.text != "ok") return {Verdict::damaged, check.text};
    return {Verdict::ours, ""};
}

StoredValue read_value(sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER: {
            long long number = sqlite3_column_int64(row, 1);
            // An integer such as 2147483648 does not fit an int and is loaded as the empty
            // alternative; the row in the file is not touched.
            if (number < INT32_MIN || number > INT32_MAX) return {};
            return static_cast<int>(number);
        }
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            // The explicit length keeps any zero bytes inside the text. The byte count is asked
            // for after the text, so it refers to the UTF-8 form.
            return std::string(text, sqlite3_column_bytes(row, 1));
        }
        default:
            return {};
    }
}

// Opens `path` for writing, creating our table if needed, and loads every value.
std::unique_ptr<Prefs::Impl> start(const std::string& path, std::string& error) {
    // Returning null destroys this Impl and with it the connection, so a failed start leaves
    // nothing open.
    auto impl = std::make_unique<Prefs::Impl>();
    impl->path = path;
    impl->memory = path == ":memory:";
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before the check below, so a connection from a failed open is closed too. NOMUTEX
    // turns off SQLite's own locking, so the store must not be used by two threads at once.
    impl->db.reset(raw);
    // Called right after the failing call, before anything else can replace SQLite's message.
    auto fail = [&](std::string message) {
        error = std::move(message);
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail(why(raw, rc));
    // SQLite may fall back to a read-only connection when the file is write-protected, and that
    // would otherwise show up only at the first write.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        error = "the file is read-only";
        return nullptr;
    }
    // Set before the setup statements, since changing the journal mode can itself meet a lock.
    sqlite3_busy_timeout(raw, 2000);  // ms: rides out a checkpoint by another opener
    if ((rc = sqlite3_exec(raw, kSetup, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(why(raw, rc));
    Answer id = ask(raw, "PRAGMA application_id");
    if (id.rc != SQLITE_OK) return fail(id.error);
    // A new file and ":memory:" both have id 0 and get the schema here; a marked file skips it.
    if (id.number != kApplicationId && (rc = sqlite3_exec(raw, create_schema_sql().c_str(), nullptr,
                                                          nullptr, nullptr)) != SQLITE_OK) {
        return fail(why(raw, rc));
    }

    detail::Statement rows = prepare(raw, "SELECT key, value FROM prefs");
    if (!rows) return fail(why(raw, 0));
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        impl->values.insert_or_assign(std::string(key, sqlite3_column_bytes(rows.get(), 0)),
                                      read_value(rows.get()));
    }
    // A read error in the middle fails the whole start, so a partly loaded map is never used as if
    // it were complete.
    if (rc != SQLITE_DONE) return fail(why(raw, rc));

    // Prepared after the schema exists, because SQLite resolves table names while preparing. ?1
    // and ?2 are the slots that Impl::write binds, and ON CONFLICT(key) relies on the primary key
    // that inspection asked for.
    impl->upsert = prepare(raw,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!impl->upsert) return fail(why(raw, 0));
    impl->remove_all = prepare(raw, "DELETE FROM prefs");
    if (!impl->remove_all) return fail(why(raw, 0));
    return impl;
}

std::unique_ptr<Prefs::Impl> memory_store() {
    std::string error;
    if (auto impl = start(":memory:", error)) return impl;
    // SQLite could not even start in memory: keep values for the session without it.
    auto impl = std::make_unique<Prefs::Impl>();
    // With no statements prepared, each write is reported as failed but still lands in the map.
    impl->path = ":memory:";
    impl->memory = true;
    return impl;
}

// Why `file` cannot name a store, before anything is made for it; empty when it can. SQLite
// keeps side files beside the store ("-journal" the longest), so their names must fit too.
std::string unusable_name(const fs::path& file) {
    // sizeof counts the closing zero byte, so one is taken off and 8 remains.
    constexpr size_t kSideSuffix = sizeof("-journal") - 1;
    constexpr size_t kSqlitePath = 512;  // bytes: the longest path SQLite's file layer opens
    if (file.empty()) return "no file name was given";
    if (!file.has_filename()) return "it names a folder, not a file";
    for (const fs::path& part : file)
        if (part.native().size() > NAME_MAX)
            return fmt::format("the name {} is longer than {} bytes", part.native(), NAME_MAX);
    // With the usual NAME_MAX of 255, a file name of 247 bytes passes and one of 248 does not.
    if (file.filename().native().size() + kSideSuffix > NAME_MAX)
        return fmt::format(
            "the file name leaves no room for SQLite's side files ({} bytes at most)",
            NAME_MAX - kSideSuffix);
    std::error_code ec;
    // The length limit applies to the full path, so a relative one is measured with the current
    // folder in front.
    const fs::path full = fs::absolute(file, ec);
    if (ec) return ec.message();
    // 503 + 8 = 511 still passes and 504 + 8 = 512 does not, which matches the 503 bytes named in
    // the message.
    if (full.native().size() + kSideSuffix >= kSqlitePath)
        return fmt::format("the path is longer than {} bytes", kSqlitePath - kSideSuffix - 1);
    return "";
}

std::string fallback_message(const std::string& path, std::string_view reason) {
    return fmt::format(
        "Cannot use preferences file {}: {}. Preferences will not be saved this "
        "session.",
        path, reason);
}

}  // namespace

OpenResult Prefs::open(const std::string& path) {
    auto in_memory = [](std::string message, std::string moved_to = "") {
        return OpenResult{Prefs(memory_store()), std::move(message), std::move(moved_to)};
    };
    if (path == ":memory:") return in_memory("");

    const fs::path file(path);
    if (std::string why = unusable_name(file); !why.empty())
        return in_memory(fallback_message(path, why));
    std::error_code ec;
    // A bare file name has no parent and needs no folder made.
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            return in_memory(
                fallback_message(path, fmt::format("cannot create its folder ({})", ec.message())));
        }
    }
    fs::file_status status = fs::status(file, ec);
    // A missing file may come with an error code but is the normal first run, so only other errors
    // stop here.
    if (ec && status.type() != fs::file_type::not_found)
        return in_memory(fallback_message(path, ec.message()));
    bool present = fs::exists(status);
    if (present && !fs::is_regular_file(status)) {
        return in_memory(fallback_message(path, "it is not a regular file"));
    }

    Inspection found{Verdict::fresh, ""};
    if (present) {
        found = inspect(path);
    } else if (detail::has_journal(path)) {
        // A new database must not start beside the journal of a file that is gone, so the journal
        // is moved aside like a damaged file.
        found = {Verdict::damaged, "a journal was left without its file"};
    }

    std::string notice, moved_to;
    switch (found.verdict) {
        case Verdict::fresh:
        case Verdict::ours:
            break;
        case Verdict::unusable:
            return in_memory(fallback_message(path, found.why));
        case Verdict::newer:
            return in_memory(fallback_message(
                path, fmt::format("it was written by a newer jiakao ({}) and is left untouched",
                                  found.why)));
        case Verdict::foreign:
        case Verdict::damaged: {
            std::string what = found.verdict == Verdict::foreign
                                   ? fmt::format("is {}", found.why)
                                   : fmt::format("is damaged ({})", found.why);
            detail::MoveAside moved = detail::move_aside(path);
            if (!moved.error.empty()) {
                // The move can fail after the main file has gone, when a side file could not
                // follow; the message then names the new place and does not claim the file is
                // untouched.
                std::string where = moved.moved_to.empty()
                                        ? std::string("it is left untouched")
                                        : fmt::format("it was moved to {}", moved.moved_to);
                std::string reason = fmt::format("it {} and could not be moved aside ({}); {}",
                                                 what, moved.error, where);
                return in_memory(fallback_message(path, reason), moved.moved_to);
            }
            moved_to = moved.moved_to;
            // The path is free again now, so the start below creates a new file there.
            notice = fmt::format(
                "Preferences file {} {}; moved it to {} and started fresh "
                "preferences.",
                path, what, moved_to);
            break;
        }
    }

    std::string error;
    // Recorded before the start, which may create the file. Cleaning up after a failure then
    // cannot remove an empty file that was there before.
    const bool made = !fs::exists(file, ec);
    std::unique_ptr<Impl> impl = start(path, error);
    if (!impl && made && fs::file_size(file, ec) == 0 && !ec) {
        fs::remove(file, ec);  // made by this failed start and still empty: leave nothing behind
    }
    if (!impl) {
        std::string message = fallback_message(path, error);
        // Both things happened in this case, so the player hears of the move and of the failed
        // start in one line.
        if (!notice.empty()) message = notice + " " + message;
        return in_memory(std::move(message), std::move(moved_to));
    }
    return OpenResult{Prefs(std::move(impl)), std::move(notice), std::move(moved_to)};
}

std::string default_path() {
    // Relative values are ignored, as the XDG base directory rules ask.
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // An empty value fails this test too and falls through to HOME. For example, /srv/data gives
    // /srv/data/jiakao/prefs.sqlite3.
    if (data_home && data_home[0] == '/') {
        return (fs::path(data_home) / "jiakao" / "prefs.sqlite3").string();
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        return (fs::path(home) / ".local/share/jiakao/prefs.sqlite3").string();
    }
    return ":memory:";
}

}  // namespace engine::store
