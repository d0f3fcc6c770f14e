#pragma once
// The file formats behind decode_clip; internal to the audio module.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/clip_loading.h"

namespace engine::detail {

bool looks_like_wav(std::span<const uint8_t> bytes);
bool looks_like_ogg(std::span<const uint8_t> bytes);
DecodedClip decode_wav(std::string name, std::span<const uint8_t> bytes);
DecodedClip decode_vorbis(std::string name, std::span<const uint8_t> bytes);

/// Fills in the clip's length from its samples and mixes more than two channels to mono.
std::shared_ptr<AudioClip> finish_clip(std::string name, std::vector<int16_t> samples, int channels,
                                       int rate);

}  // namespace engine::detail
