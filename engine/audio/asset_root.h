#pragma once
// Where the game's committed assets live, so that it runs from the build tree, from an
// installed copy and from tests alike.
#include <filesystem>

namespace engine {

/// The asset folder: $JIAKAO_ASSETS when set; else the first "assets" folder beside the
/// program or in one of its parent folders; else the source tree's. Empty when none exists.
std::filesystem::path asset_root();

}  // namespace engine
