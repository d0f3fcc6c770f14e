// RIFF WAVE with PCM samples of 8 (unsigned) or 16 (signed little-endian) bits.
#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/audio/decoders.h"

namespace engine::detail {
namespace {

// Reads four bytes, lowest first; the caller makes sure they lie inside the span. The top byte is
// widened to unsigned before its shift, as a value of 128 or more moved up by 24 bits would not
// fit an int.
uint32_t le32(std::span<const uint8_t> b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t le16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
// The size is checked first, so a span too short for the tag reads as no match.
bool tag_is(std::span<const uint8_t> b, size_t at, const char* tag) {
    return b.size() >= at + 4 && std::equal(tag, tag + 4, b.begin() + at);
}

struct Format {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int block = 0;
};

constexpr uint16_t kPcm = 1;
constexpr uint16_t kExtensible = 0xFFFE;

// An error text, or the format.
std::string read_format(std::span<const uint8_t> c, Format& f) {
    if (c.size() < 16) return "WAV format chunk is too short";
    uint16_t tag = le16(c, 0);
    // The extensible header carries the real format tag in the first bytes of its GUID.
    if (tag == kExtensible && c.size() >= 26) tag = le16(c, 24);
    f.channels = le16(c, 2);
    // Capped before the cast so a huge value cannot turn negative; the cap is still far above the
    // accepted range, so the check below refuses it.
    f.rate = static_cast<int>(std::min<uint32_t>(le32(c, 4), 1u << 30));
    f.block = le16(c, 12);
    f.bits = le16(c, 14);
    if (tag != kPcm) return fmt::format("WAV sample format {} is not PCM", tag);
    if (f.bits != 8 && f.bits != 16)
        return fmt::format("WAV samples of {} bits are not supported (8 or 16 only)", f.bits);
    if (f.channels < 1 || f.channels > 8)
        return fmt::format("WAV has {} channels (1 to 8 supported)", f.channels);
    if (f.rate < 1000 || f.rate > 384000)
        return fmt::format("WAV rate {} Hz is out of range", f.rate);
    // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes a frame. Passing this also means block is not
    // zero, which decode_wav needs when it divides by it.
    if (f.block != f.channels * f.bits / 8) return "WAV block size does not match its format";
    return {};
}

}  // namespace

bool looks_like_wav(std::span<const uint8_t> b) {
    return tag_is(b, 0, "RIFF") && tag_is(b, 8, "WAVE");
}

DecodedClip decode_wav(std::string name, std::span<const uint8_t> b) {
    std::optional<Format> format;
    std::span<const uint8_t> data;
    bool have_data = false;
    // The chunks follow the 12-byte RIFF header. Eight bytes must be left for a tag and a size,
    // which also keeps b.size() - body from wrapping.
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = le32(b, at + 4);
        const size_t body = at + 8;
        // Writers that stream leave the data size unset; the data then runs to the end.
        const size_t avail = std::min<size_t>(size, b.size() - body);
        if (tag_is(b, at, "fmt ")) {
            if (avail < size) return {nullptr, "WAV format chunk runs past the end of the file"};
            Format f;
            if (auto err = read_format(b.subspan(body, avail), f); !err.empty())
                return {nullptr, err};
            format = f;
        } else if (tag_is(b, at, "data") && !have_data) {
            data = b.subspan(body, avail);
            have_data = true;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    // Checked only after the walk, so the format chunk may come after the data.
    if (!format) return {nullptr, "WAV has no format chunk"};
    if (!have_data) return {nullptr, "WAV has no data chunk"};

    // A cut-off last frame is dropped: 10 bytes in blocks of 4 give 2 frames.
    const size_t frames = data.size() / format->block;
    std::vector<int16_t> samples(frames * format->channels);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Unsigned bytes are centred on 128 and scaled up: 0 gives -32768, 128 gives 0 and 255
        // gives 32512.
        if (format->bits == 8)
            samples[i] = static_cast<int16_t>((data[i] - 128) * 256);
        else
            samples[i] = static_cast<int16_t>(le16(data, 2 * i));
    }
    return {finish_clip(std::move(name), std::move(samples), format->channels, format->rate), {}};
}

}  // namespace engine::detail
