/*
 * Indexes a folder's sound files by stem once, when the catalogue is built, and loads a clip when
 * its name is first asked for. The constructor fills files_ with paths; get() turns a path into a
 * clip through load_clip() and keeps it in loaded_, which also holds the silent clips made for
 * unknown names. Files added to the folder later are not seen.
 */
#include "engine/audio/clip_library.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/asset_root.h"
#include "engine/audio/clip_loading.h"

namespace engine {
namespace fs = std::filesystem;

ClipLibrary::ClipLibrary(fs::path root, EventLog* log) : root_(std::move(root)), log_(log) {
    std::error_code ec;
    if (root_.empty() || !fs::is_directory(root_, ec)) {
        report(
            fmt::format("no sound folder at \"{}\"; every clip plays as silence (set "
                        "JIAKAO_ASSETS to the assets folder)",
                        root_.string()));
        return;
    }
    std::vector<fs::path> found;
    // Filesystem errors come back through ec instead of being thrown; one met while walking ends
    // the scan with what was found so far.
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const auto ext = it->path().extension();
        if ((ext == ".ogg" || ext == ".wav") && it->is_regular_file(ec))
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());  // the same winner of a name clash on every run
    for (auto& p : found) {
        // emplace leaves an existing entry alone: with a/hit.ogg and b/hit.wav, "hit" stays
        // a/hit.ogg and `at` points to it.
        auto [at, added] = files_.emplace(p.stem().string(), p);
        if (!added)
            report(fmt::format("sound files {} and {} share the name \"{}\"; using the first",
                               at->second.string(), p.string(), at->first));
    }
}

ClipRef ClipLibrary::get(std::string_view name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    ClipRef clip;
    if (auto f = files_.find(name); f != files_.end()) {
        clip = load_clip(f->second, log_);
    } else {
        report(fmt::format("no sound clip named \"{}\" under {}", name, root_.string()));
        clip = silent_clip(std::string(name), 0);
    }
    // Failed loads are kept too, so a damaged file is read and reported once.
    loaded_.emplace(std::string(name), clip);
    return clip;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    for (auto& [n, p] : files_) out.push_back(n);
    return out;
}

void ClipLibrary::report(const std::string& line) const {
    if (log_)
        log_->error(line);
    else
        fmt::print(stderr, "{}\n", line);
}

ClipLibrary& clips(World& w) {
    if (auto* c = w.system<ClipLibrary>()) return *c;
    return *w.add_system<ClipLibrary>(asset_root() / "audio", &w.log());
}

}  // namespace engine
