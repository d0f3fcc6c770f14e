/*
 * Turns a sound file into a clip, or into a silent one with a log line when that fails.
 * load_clip() reads the bytes, decode_clip() picks a decoder by looking at them, and errors travel
 * back as text until load_clip() reports them. The detail functions fold wide audio to mono and
 * build a clip from samples already decoded.
 */
#include "engine/audio/clip_loading.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/audio/decoders.h"
#include "engine/core/log.h"

namespace engine {
namespace detail {

int folded_channels(int channels) {
    return channels > 2 ? 1 : channels;
}

std::vector<int16_t> fold_channels(std::vector<int16_t> samples, int channels) {
    if (channels <= 2) return samples;
    // Wider files are rare enough to fold down.
    std::vector<int16_t> mono(samples.size() / channels);
    for (size_t f = 0; f < mono.size(); ++f) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += samples[f * channels + c];
        // The int sum has room that int16_t lacks: channels of 30000, 30000 and 0 add up to 60000
        // and give 20000.
        mono[f] = static_cast<int16_t>(sum / channels);
    }
    return mono;
}

std::shared_ptr<AudioClip> finish_clip(std::string name, std::vector<int16_t> samples, int channels,
                                       int rate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = folded_channels(channels);
    clip->rate = rate;
    // Must come before the samples are moved away below, and divides by the unfolded channel
    // count: 44100 samples in 2 channels at 22050 Hz make 1 second. Neither channels nor rate may
    // be 0.
    clip->length = static_cast<double>(samples.size() / channels) / rate;
    clip->set_samples(fold_channels(std::move(samples), channels));
    return clip;
}

}  // namespace detail

DecodedClip decode_clip(std::string name, std::span<const uint8_t> bytes) {
    if (detail::looks_like_wav(bytes)) return detail::decode_wav(std::move(name), bytes);
    if (detail::looks_like_ogg(bytes)) return detail::decode_vorbis(std::move(name), bytes);
    return {nullptr, "neither a WAV nor an Ogg Vorbis file"};
}

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64u << 20;  // far above any clip the game ships

std::string read_file(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = std::filesystem::exists(path) ? ec.message() : "no such file";
        return {};
    }
    if (size > kMaxFileBytes) {
        error = fmt::format("{} bytes is too large for a sound clip", size);
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The iterators read the stream's buffer directly, so this catches a file that could not be
    // opened, which is neither good nor at its end.
    if (!in.good() && !in.eof()) error = "could not be read";
    return bytes;
}

}  // namespace

ClipRef load_clip(const std::filesystem::path& path, EventLog* log) {
    std::string name = path.stem().string();
    std::string error;
    // These bytes go away on return, so a decoder that runs later needs its own copy, as
    // decode_vorbis() makes.
    const std::string bytes = read_file(path, error);
    if (error.empty()) {
        // The name is copied, not moved, because the silent clip below needs it if decoding fails.
        auto decoded = decode_clip(
            name, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        if (decoded.clip) return decoded.clip;
        error = decoded.error;
    }
    const std::string line =
        fmt::format("sound file {}: {}; playing it as silence", path.string(), error);
    if (log)
        log->error(line);
    else
        fmt::print(stderr, "{}\n", line);
    return silent_clip(std::move(name), 0);
}

}  // namespace engine
