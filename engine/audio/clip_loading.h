#pragma once
// Sound files into clips: WAV (PCM, 8 or 16 bits) and Ogg Vorbis, told apart by their
// first bytes. A clip's length is its frame count over its rate, so a voice lasts exactly
// as long in the silent backend as on the device. An Ogg clip reads its length from the
// stream's pages and decodes its sound the first time a device asks for it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio.h"

namespace engine {

class EventLog;

struct DecodedClip {
    std::shared_ptr<AudioClip> clip;  ///< null when the bytes could not be decoded
    std::string error;                ///< why, when `clip` is null
};

/// Reads a whole file's bytes into a clip called `name` (Ogg sound waits to be decoded);
/// more than two channels are mixed down to mono.
DecodedClip decode_clip(std::string name, std::span<const uint8_t> bytes);

/// Loads a sound file into a clip named after the file stem. A missing or damaged file
/// gives one log line (to `log`, or to stderr without one) and a silent clip of length 0.
ClipRef load_clip(const std::filesystem::path& path, EventLog* log = nullptr);

}  // namespace engine
