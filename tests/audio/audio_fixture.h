#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace audio_test {

namespace fs = std::filesystem;

/// A fresh folder for each test, removed with everything in it afterwards.
class TempDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "jiakao-audio-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

inline std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
}
inline void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}

struct WavFormat {
    int channels = 1;
    int bits = 16;
    int rate = 22050;
    int frames = 100;
    unsigned format_tag = 1;        // 1 PCM, 0xFFFE extensible
    bool chunk_before_fmt = false;  // an odd-sized chunk the reader must step over
    bool unset_data_size = false;   // as written by programs that stream
};

/// A WAV file whose samples count up from a known start, so values can be checked.
inline std::string make_wav(const WavFormat& w) {
    std::string data;
    for (int i = 0; i < w.frames * w.channels; ++i) {
        if (w.bits == 8)
            data += static_cast<char>(i % 256);
        else
            put16(data, static_cast<unsigned>(i * 7) & 0xffff);
    }
    std::string body = "WAVE";
    if (w.chunk_before_fmt) {
        body += "LIST";
        put32(body, 3);
        body += "abc";
        body += '\0';  // padding to an even size
    }
    const bool ext = w.format_tag == 0xFFFE;
    body += "fmt ";
    put32(body, ext ? 40 : 16);
    put16(body, w.format_tag);
    put16(body, w.channels);
    put32(body, w.rate);
    put32(body, w.rate * w.channels * w.bits / 8);
    put16(body, w.channels * w.bits / 8);
    put16(body, w.bits);
    if (ext) {
        put16(body, 22);
        put16(body, w.bits);
        put32(body, 0);
        put16(body, 1);  // PCM sub-format
        body += std::string(14, '\x01');
    }
    body += "data";
    put32(body, w.unset_data_size ? 0xFFFFFFFFu : static_cast<uint32_t>(data.size()));
    body += data;
    std::string file = "RIFF";
    put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

/// A mono 16-bit sine of `seconds`, loud enough to find again in a recording.
inline std::string make_tone_wav(double seconds, int rate = 22050, double hz = 440) {
    WavFormat format;
    format.rate = rate;
    format.frames = static_cast<int>(seconds * rate);
    std::string wav = make_wav(format);
    const size_t data_at = wav.size() - static_cast<size_t>(format.frames) * 2;
    for (int i = 0; i < format.frames; ++i) {
        const auto v = static_cast<int16_t>(20000 * std::sin(2 * M_PI * hz * i / rate));
        wav[data_at + 2 * i] = static_cast<char>(v & 0xff);
        wav[data_at + 2 * i + 1] = static_cast<char>((v >> 8) & 0xff);
    }
    return wav;
}

}  // namespace audio_test
