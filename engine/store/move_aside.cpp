/*
 * Moves a database file and its side files to a fresh timestamped name without replacing anything.
 * It looks for a name whose whole family is free, renames the main file first and then each side
 * file to the matching name. A failure part way is reported together with what had already moved.
 */
#include "engine/store/move_aside.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine::store::detail {
namespace {

constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxCandidates = 1000;

bool exists(const std::string& path) {
    struct stat info;
    // lstat does not follow links, so a dangling symbolic link still counts as an existing name.
    return ::lstat(path.c_str(), &info) == 0;
}

// 0 on success, else an errno; EEXIST when `to` is taken.
int rename_no_replace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These two codes mean the kernel or file system lacks the no-replace flag; other errors are
    // final.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot refuse atomically: check first (only another mover can race us).
    if (exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool name_taken(const std::string& base) {
    if (exists(base)) return true;
    for (const char* suffix : kSideSuffixes) {
        // A leftover "-wal" beside a free base name would block a side file later, so it rules the
        // name out.
        if (exists(base + suffix)) return true;
    }
    return false;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

bool has_journal(const std::string& path) {
    // A lone "-shm" does not count, because it only indexes the log and holds no data of its own.
    return exists(path + "-wal") || exists(path + "-journal");
}

MoveAside move_aside(const std::string& path) {
    const std::string stem = path + ".damaged-" + timestamp();
    for (int n = 1; n <= kMaxCandidates; ++n) {
        std::string target = n == 1 ? stem : fmt::format("{}-{}", stem, n);
        if (name_taken(target)) continue;
        MoveAside result;
        if (exists(path)) {
            int error = rename_no_replace(path, target);
            // Nothing has moved yet at this point, so trying the next name cannot split the
            // family.
            if (error == EEXIST) continue;  // taken since we looked
            if (error) return {"", std::strerror(error)};
            result.moved_to = target;
        }
        // Side files follow the file, so that the moved copy opens as it was.
        for (const char* suffix : kSideSuffixes) {
            if (!exists(path + suffix)) continue;
            int error = rename_no_replace(path + suffix, target + suffix);
            if (error) {
                result.error = fmt::format("{}{}: {}", path, suffix, std::strerror(error));
                return result;
            }
            // Reached with an empty name only when the main file was absent; the first side file
            // moved then stands for the family.
            if (result.moved_to.empty()) result.moved_to = target + suffix;
        }
        return result;
    }
    return {"", fmt::format("no free name like {}", stem)};
}

}  // namespace engine::store::detail
