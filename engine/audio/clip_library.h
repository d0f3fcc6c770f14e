#pragma once
// The clip catalogue: sound files under one folder found by name (the file stem), each
// read on first use (an Ogg clip's sound decoded when a device first plays it) and kept for
// the life of the catalogue.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/world.h"

namespace engine {

class ClipLibrary : public System {
  public:
    /// Indexes the .ogg and .wav files anywhere below `root`; `log` must outlive the
    /// catalogue (null: lines go to stderr).
    explicit ClipLibrary(std::filesystem::path root, EventLog* log = nullptr);

    /// The clip called `name`, read on first use. An unknown name gives one log line and
    /// a silent clip of length 0, kept like any other so the line is not repeated.
    ClipRef get(std::string_view name);
    bool has(std::string_view name) const { return files_.count(name) > 0; }
    std::vector<std::string> names() const;
    const std::filesystem::path& root() const { return root_; }

  private:
    void report(const std::string& line) const;
    std::filesystem::path root_;
    EventLog* log_;
    std::map<std::string, std::filesystem::path, std::less<>> files_;
    std::map<std::string, ClipRef, std::less<>> loaded_;
};

/// The world's catalogue over the asset folder's "audio", logging to the world's log;
/// made on first use.
ClipLibrary& clips(World& w);

}  // namespace engine
