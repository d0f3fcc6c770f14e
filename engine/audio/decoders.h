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

/// Mixes frames of more than two channels down to mono (the device takes mono or stereo).
std::vector<int16_t> fold_channels(std::vector<int16_t> samples, int channels);
/// The channel count of what fold_channels gives.
int folded_channels(int channels);

/// A clip of these decoded samples; its length is their frame count over the rate.
std::shared_ptr<AudioClip> finish_clip(std::string name, std::vector<int16_t> samples, int channels,
                                       int rate);

}  // namespace engine::detail
