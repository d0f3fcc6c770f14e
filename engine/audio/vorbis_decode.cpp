// Ogg Vorbis through stb_vorbis, whose implementation is compiled here and only here.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/audio/decoders.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#undef STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace engine::detail {

bool looks_like_ogg(std::span<const uint8_t> b) {
    return b.size() >= 4 && b[0] == 'O' && b[1] == 'g' && b[2] == 'g' && b[3] == 'S';
}

namespace {

uint32_t ogg_crc(std::span<const uint8_t> page) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r << 1) ^ ((r & 0x80000000u) ? 0x04c11db7u : 0);
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        const uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];  // the checksum's own field
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

uint64_t le64(std::span<const uint8_t> b, size_t at) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

struct OggPages {
    std::string error;                    ///< the first damage found; empty when whole
    std::span<const uint8_t> first_body;  ///< the first page's packet data
    uint64_t last_granule = 0;            ///< frames decoded by the end of the last page
};

// The decoder trusts what it reads, so a damaged file is turned away before it gets there:
// the file must be whole Ogg pages end to end, each with its checksum right.
OggPages read_pages(std::span<const uint8_t> b) {
    constexpr size_t kHeader = 27;
    OggPages out;
    size_t at = 0;
    for (int page = 0; at < b.size(); ++page) {
        if (b.size() - at < kHeader || b[at] != 'O' || b[at + 1] != 'g' || b[at + 2] != 'g' ||
            b[at + 3] != 'S')
            return {fmt::format("Ogg page {} is damaged or cut short", page)};
        const size_t segments = b[at + 26];
        if (b.size() - at < kHeader + segments)
            return {fmt::format("Ogg page {} is cut short", page)};
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += b[at + kHeader + i];
        const size_t size = kHeader + segments + body;
        if (b.size() - at < size) return {fmt::format("Ogg page {} is cut short", page)};
        const auto p = b.subspan(at, size);
        const uint32_t stored = p[22] | (p[23] << 8) | (p[24] << 16) | (uint32_t{p[25]} << 24);
        if (ogg_crc(p) != stored) return {fmt::format("Ogg page {} fails its checksum", page)};
        if (page == 0) out.first_body = p.subspan(kHeader + segments);
        out.last_granule = le64(p, 6);
        at += size;
    }
    return out;
}

// The whole stream through the decoder; `channels` as the stream's first header says.
ClipSamples decode_samples(std::span<const uint8_t> b, int channels) {
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(b.data(), static_cast<int>(b.size()), &error, nullptr);
    if (!v) return {{}, fmt::format("not a readable Ogg Vorbis stream (decoder error {})", error)};
    if (stb_vorbis_get_info(v).channels != channels) {
        stb_vorbis_close(v);
        return {{}, "Ogg Vorbis stream changes its channel count"};
    }
    std::vector<int16_t> samples;
    // Floats, converted here with clamping: damaged streams decode to wild values.
    constexpr int kChunk = 4096;  // frames per call
    std::vector<float> chunk(static_cast<size_t>(kChunk) * channels);
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(v, channels, chunk.data(),
                                                                    static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        for (size_t i = 0; i < static_cast<size_t>(frames) * channels; ++i) {
            const float f = std::isfinite(chunk[i]) ? std::clamp(chunk[i], -1.0f, 1.0f) : 0;
            samples.push_back(static_cast<int16_t>(std::lround(f * 32767.0f)));
        }
    }
    stb_vorbis_close(v);
    if (samples.empty()) return {{}, "Ogg Vorbis stream holds no sound"};
    return {fold_channels(std::move(samples), channels), {}};
}

}  // namespace

DecodedClip decode_vorbis(std::string name, std::span<const uint8_t> b) {
    if (b.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return {nullptr, "Ogg file is too large"};
    const OggPages pages = read_pages(b);
    if (!pages.error.empty()) return {nullptr, pages.error};
    // The identification header: packet type 1, "vorbis", version 0, channels, rate.
    const auto id = pages.first_body;
    constexpr std::string_view kMark = "\x01vorbis";
    if (id.size() < 16 || !std::equal(kMark.begin(), kMark.end(), id.begin()) || id[7] != 0 ||
        id[8] != 0 || id[9] != 0 || id[10] != 0)
        return {nullptr, "not an Ogg Vorbis stream (no Vorbis header on its first page)"};
    const int channels = id[11];
    const uint32_t rate = id[12] | (id[13] << 8) | (id[14] << 16) | (uint32_t{id[15]} << 24);
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
        return {nullptr, fmt::format("Ogg Vorbis stream has {} channels at {} Hz", channels, rate)};
    // The last page's granule position counts the stream's frames (all ones: none ends there).
    const uint64_t frames = pages.last_granule;
    if (frames == 0 || frames == ~uint64_t{0}) return {nullptr, "Ogg Vorbis stream holds no sound"};
    if (frames > uint64_t{rate} * 3600) return {nullptr, "Ogg Vorbis stream claims over an hour"};

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = folded_channels(channels);
    clip->rate = static_cast<int>(rate);
    clip->length = static_cast<double>(frames) / rate;
    clip->set_decoder([bytes = std::vector<uint8_t>(b.begin(), b.end()), channels] {
        return decode_samples(bytes, channels);
    });
    return {clip, {}};
}

}  // namespace engine::detail
