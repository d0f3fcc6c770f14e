/*
 * Finds the asset folder by trying the environment, then the folders above the running program,
 * then the source tree; a helper that finds nothing returns an empty path, which sends
 * asset_root() on to the next.
 */
#include "engine/audio/asset_root.h"

#include <cstdlib>

namespace engine {
namespace fs = std::filesystem;

namespace {

bool is_dir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

fs::path beside_program() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // build/<preset>/<area>/program sits three levels below the tree that holds assets/.
    constexpr int kLevels = 5;
    fs::path dir = exe.parent_path();
    // For /w/build/dev/game/app the folders tried are game, dev, build and then /w, the fourth of
    // five.
    for (int i = 0; i < kLevels && !dir.empty(); ++i) {
        if (is_dir(dir / "assets")) return dir / "assets";
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return {};
}

fs::path in_source_tree() {
    // This file is engine/audio/asset_root.cpp in the source tree.
    const fs::path here(__FILE__);
    if (!here.is_absolute()) return {};
    const fs::path root = here.parent_path().parent_path().parent_path() / "assets";
    return is_dir(root) ? root : fs::path{};
}

}  // namespace

fs::path asset_root() {
    // A set value is taken as given, without looking for the folder; an empty one counts as unset.
    if (const char* env = std::getenv("JIAKAO_ASSETS"); env && *env) return env;
    if (auto p = beside_program(); !p.empty()) return p;
    return in_source_tree();
}

}  // namespace engine
