#pragma once
// What every fuzz target defines: one input in, 0 out. A target aborts (with a line saying
// why) when the code under test breaks a promise; the sanitizers catch the rest. libFuzzer
// drives it in the fuzz preset, driver.cpp in the normal builds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

/// Stops the run: the input found a broken promise.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

/// Reads an input as a stream of choices; past its end every read is 0.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool done() const { return p_ >= end_; }
    uint8_t byte() { return done() ? 0 : *p_++; }
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | byte();
        return v;
    }
    /// Up to 64 bytes as a text.
    std::string text() {
        std::string s;
        for (size_t n = byte() % 65; n > 0 && !done(); --n) s.push_back(static_cast<char>(byte()));
        return s;
    }

  private:
    const uint8_t* p_;
    const uint8_t* end_;
};

}  // namespace fuzz
