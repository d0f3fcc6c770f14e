// The device backend against OpenAL Soft's file writer, which stands in for a sound card:
// what the backend plays must come out as samples. Only built when the program links the
// device backend.
#if defined(JIAKAO_HAS_ENGINE_AUDIO_OPENAL)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio_fixture.h"
#include "engine/audio/clip_loading.h"
#include "engine/audio_openal/openal_backend.h"
#include "engine/core/world.h"

namespace audio_test {
namespace {

using engine::OpenAlBackend;

// OpenAL Soft reads its configuration once per process, so every device this program opens
// writes to one file, in a folder of this process's own.
struct WaveFolder {
    WaveFolder() {
        std::string pattern = (fs::temp_directory_path() / "jiakao-wave-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        path = pattern;
        write_bytes(path / "alsoft.conf",
                    "[general]\nsample-type=int16\nchannels=mono\n[wave]\nfile=" +
                        (path / "out.wav").string() + "\n");
        ::setenv("ALSOFT_CONF", (path / "alsoft.conf").c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    ~WaveFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

class WaveDevice : public TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        static const WaveFolder shared;
        ASSERT_FALSE(shared.path.empty());
        output = shared.path / "out.wav";
        write_bytes(dir / "tone.wav", make_tone_wav(0.5));
        tone = engine::load_clip(dir / "tone.wav");
        ASSERT_EQ(tone->length, 0.5);
    }
    // Waits, with a generous bound, until the device has mixed past `seconds` of a voice.
    static bool played_past(OpenAlBackend& b, int voice, double seconds) {
        for (int i = 0; i < 2000; ++i) {
            if (b.device_offset(voice) > seconds) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    fs::path output;
    engine::ClipRef tone;
};

TEST_F(WaveDevice, PlayedClipComesOutAsSamples) {
    {
        std::string error;
        auto b = OpenAlBackend::open(error);
        ASSERT_NE(b, nullptr) << error;
        const int v = b->start(tone, 0, 1.0f, 1.0f, true);
        ASSERT_GE(v, 0);
        ASSERT_TRUE(played_past(*b, v, 0.2));
    }  // closing the device finishes the file
    const engine::ClipRef heard = engine::load_clip(output);
    ASSERT_GT(heard->samples().size(), 0u);
    const auto peak =
        std::max_element(heard->samples().begin(), heard->samples().end(),
                         [](int16_t a, int16_t c) { return std::abs(a) < std::abs(c); });
    EXPECT_GT(std::abs(*peak), 5000);
}

TEST_F(WaveDevice, VoicesPauseHoldAndStop) {
    std::string error;
    auto b = OpenAlBackend::open(error);
    ASSERT_NE(b, nullptr) << error;
    const int v = b->start(tone, 0.25, 1.0f, 1.0f, true);
    ASSERT_TRUE(played_past(*b, v, 0.3));  // started at its offset and moving
    EXPECT_TRUE(b->device_playing(v));

    b->update(v, 1.0f, 1.0f, true);
    EXPECT_FALSE(b->device_playing(v));
    const double held = b->device_offset(v);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(b->device_offset(v), held);

    b->update(v, 1.0f, 0.0f, false);  // pitch 0 holds as well
    EXPECT_FALSE(b->device_playing(v));
    b->update(v, 0.5f, 2.0f, false);
    EXPECT_TRUE(b->device_playing(v));

    b->stop(v);
    EXPECT_EQ(b->device_offset(v), -1);
    const int next = b->start(tone, 0, 1.0f, 1.0f, false);
    EXPECT_NE(next, v);  // the old id does not reach the reused source
    b->stop(v);
    EXPECT_TRUE(b->device_playing(next));
}

TEST_F(WaveDevice, WorldMovesOntoTheDevice) {
    engine::World w;
    ASSERT_TRUE(engine::use_best_audio(w));
    EXPECT_STREQ(engine::audio(w).backend().name(), "openal");
    ASSERT_EQ(w.log().recent().size(), 1u);
    EXPECT_NE(w.log().recent().back().text.find("playing on"), std::string::npos);
}

}  // namespace
}  // namespace audio_test
#endif
