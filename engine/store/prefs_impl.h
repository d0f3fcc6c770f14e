#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/store/prefs.h"
#include "engine/store/sqlite_handle.h"

namespace engine::store {

/// A stored value: an integer, a text, or something this game did not write (reads as the
/// fallback of either type).
using StoredValue = std::variant<std::monostate, int, std::string>;

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

struct Prefs::Impl {
    std::string path;
    bool memory = false;
    detail::Db db;  // before the statements, so they are finalised first
    detail::Statement upsert;
    detail::Statement remove_all;
    std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>> values;
    WriteObserver observer;
    std::string last_error;

    /// Commits `value` under `key` and keeps it in memory even if the commit fails.
    void write(std::string_view key, StoredValue value);
    void remove_everything();

  private:
    bool commit(sqlite3_stmt* statement);
    void report_failure(std::string_view what);
    void notify(const std::string& key, const std::string& shown) const;
};

}  // namespace engine::store
