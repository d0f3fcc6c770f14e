#pragma once

#include <string>

namespace engine::store::detail {

struct MoveAside {
    std::string moved_to;  ///< the file's new name (a side file's when only those were left)
    std::string error;     ///< empty when the file and all its side files were moved
};

/// Renames `path` and its SQLite side files (-wal, -shm, -journal) to
/// `path.damaged-YYYYMMDD-HHMMSS` (local time, plus "-2", "-3"... when taken). Never replaces an
/// existing file and never deletes one.
MoveAside move_aside(const std::string& path);

/// True when `path` has a write-ahead log or rollback journal beside it.
bool has_journal(const std::string& path);

}  // namespace engine::store::detail
