// Sound files into clips: exact lengths, and silence with one log line for bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "audio_fixture.h"
#include "engine/audio/asset_root.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/clip_loading.h"
#include "engine/core/world.h"

namespace audio_test {
namespace {

using engine::load_clip;

// One row of the WAV table: the format given to make_wav and what the decoded clip must start
// with.
struct WavCase {
    const char* name;
    WavFormat format;
    int16_t first, second;  // the first two decoded samples
};

// make_wav writes 16-bit sample i as i * 7, so the first two are 0 and 7; in stereo these are the
// two channels of frame 0. The 8-bit samples are the bytes 0 and 1, which are centred on 128 and
// widened: (0 - 128) * 256 = -32768 and (1 - 128) * 256 = -32512.
const std::vector<WavCase> kWavCases = {
    {"16-bit mono", {.frames = 22050}, 0, 7},
    {"16-bit stereo at 44.1 kHz", {.channels = 2, .rate = 44100, .frames = 1000}, 0, 7},
    {"8-bit mono, unsigned", {.bits = 8, .rate = 8000, .frames = 333}, -32768, -32512},
    {"extensible header", {.frames = 500, .format_tag = 0xFFFE}, 0, 7},
    {"odd chunk before the format", {.frames = 10, .chunk_before_fmt = true}, 0, 7},
    {"data size left unset by a streaming writer", {.frames = 64, .unset_data_size = true}, 0, 7},
};

class ClipLoading : public TempDirTest {
  protected:
    // Counts the error events in the world's recent log. The log lives as long as the fixture, so
    // a test that loops over cases must compare with a count taken beforehand.
    size_t errors() {
        return std::count_if(world.log().recent().begin(), world.log().recent().end(),
                             [](const engine::LogEvent& e) { return e.kind == "error"; });
    }
    engine::World world;
};

TEST_F(ClipLoading, WavLengthsAreExact) {
    for (const WavCase& c : kWavCases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file, which is why the clip's name is "tone" throughout.
        const fs::path file = dir / "tone.wav";
        write_bytes(file, make_wav(c.format));
        const engine::ClipRef clip = load_clip(file, &world.log());
        EXPECT_EQ(clip->name, "tone");
        EXPECT_EQ(clip->rate, c.format.rate);
        EXPECT_EQ(clip->channels, c.format.channels);
        EXPECT_DOUBLE_EQ(clip->length, static_cast<double>(c.format.frames) / c.format.rate);
        // Samples are interleaved, so the count is frames times channels: 1000 stereo frames give
        // 2000 samples, while the length is still 1000 / 44100 seconds.
        ASSERT_EQ(clip->samples().size(), static_cast<size_t>(c.format.frames * c.format.channels));
        EXPECT_EQ(clip->samples()[0], c.first);
        EXPECT_EQ(clip->samples()[1], c.second);
    }
    // The odd chunk and the unset data size are valid input, so they must not be logged as errors.
    EXPECT_EQ(errors(), 0u);
}

// The committed indicator relay is made to last exactly one second, its lamps' cycle. The
// length is known before the sound is decoded.
TEST_F(ClipLoading, OggLengthIsExact) {
    const engine::ClipRef clip = load_clip(engine::asset_root() / "audio/sfx/indicator_tick.ogg");
    EXPECT_EQ(clip->rate, 22050);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_DOUBLE_EQ(clip->length, 1.0);
    // The order matters from here: samples() decodes on demand, so asking for it any earlier would
    // make this check fail.
    EXPECT_FALSE(clip->is_decoded());
    EXPECT_EQ(clip->samples().size(), 22050u);
    EXPECT_TRUE(clip->is_decoded());
    // A decoder that returned the right number of zeros would pass the size check, so some sample
    // must also be loud.
    EXPECT_TRUE(std::any_of(clip->samples().begin(), clip->samples().end(),
                            [](int16_t v) { return std::abs(v) > 5000; }));
}

std::string committed_ogg() {
    return read_bytes(engine::asset_root() / "audio/sfx/indicator_tick.ogg");
}

// A file that must fail to load. The bytes come from a function, so the committed sound is read
// when the test runs and not during static initialisation.
struct BadFile {
    const char* name;
    std::function<std::string()> bytes;  // nullptr: no file at all
};

// The cut points follow make_wav's layout: 12 bytes of RIFF header, 8 of chunk header and 16 of
// format. Cutting at 30 stops 10 bytes into the format, and cutting at 36 keeps it whole but drops
// the data chunk.
const std::vector<BadFile> kBadFiles = {
    {"missing", nullptr},
    {"empty", [] { return std::string(); }},
    {"text", [] { return std::string("not a sound at all"); }},
    {"WAV cut inside its header", [] { return make_wav({}).substr(0, 30); }},
    {"WAV without data", [] { return make_wav({.frames = 0}).substr(0, 36); }},
    {"WAV of 24-bit samples", [] { return make_wav({.bits = 24}); }},
    {"WAV of float samples", [] { return make_wav({.bits = 32, .format_tag = 3}); }},
    {"WAV with zero channels", [] { return make_wav({.channels = 0}); }},
    {"Ogg page mark and noise", [] { return "OggS" + std::string(3000, '\x3c'); }},
    {"Ogg cut inside its headers", [] { return committed_ogg().substr(0, 300); }},
    {"Ogg cut short", [] { return committed_ogg().substr(0, committed_ogg().size() - 100); }},
    {"Ogg with a scribbled page",
     [] {
         std::string b = committed_ogg();
         // Overwrites 200 bytes from the middle, leaving the start of the file and its total size
         // as they were.
         for (size_t i = b.size() / 2; i < b.size() / 2 + 200; ++i)
             b[i] = static_cast<char>(i * 37);
         return b;
     }},
};

TEST_F(ClipLoading, BadFileIsSilentWithOneLogLine) {
    for (const BadFile& c : kBadFiles) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "broken.ogg";
        // Clears the previous case's file, without which the "missing" case would find the bytes
        // of another.
        fs::remove(file);
        if (c.bytes) write_bytes(file, c.bytes());
        const size_t before = errors();
        const engine::ClipRef clip = load_clip(file, &world.log());
        // Even a failed load returns a clip, so callers can use the result without a null check.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, "broken");
        EXPECT_EQ(clip->length, 0);
        EXPECT_TRUE(clip->samples().empty());
        // Checked after samples() was called, so reading the samples of a failed clip must not log
        // a second line.
        ASSERT_EQ(errors(), before + 1);
        EXPECT_NE(world.log().recent().back().text.find(file.string()), std::string::npos);
    }
}

TEST_F(ClipLoading, LibraryFindsByStemAndCaches) {
    fs::create_directories(dir / "voice");
    // One clip lies in a subfolder and one at the root; both are found by bare file name, and the
    // text file is left out.
    write_bytes(dir / "voice/hello.wav", make_wav({.frames = 441}));
    write_bytes(dir / "beep.wav", make_wav({.frames = 2205}));
    write_bytes(dir / "notes.txt", "ignored");
    engine::ClipLibrary lib(dir, &world.log());
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"beep", "hello"}));

    const engine::ClipRef hello = lib.get("hello");
    EXPECT_DOUBLE_EQ(hello->length, 441.0 / 22050);
    // Compares the references, not the contents: the second request must return the same clip
    // object.
    EXPECT_EQ(lib.get("hello"), hello);  // decoded once

    const engine::ClipRef missing = lib.get("nothing");
    EXPECT_EQ(missing->length, 0);
    // The repeated request is what the count below tests, since an unknown name must be remembered
    // as already reported.
    lib.get("nothing");
    EXPECT_EQ(errors(), 1u);  // told once
}

TEST_F(ClipLoading, CommittedClipsAllDecode) {
    engine::World w;
    engine::ClipLibrary& lib = engine::clips(w);
    ASSERT_FALSE(lib.names().empty()) << lib.root();
    for (const std::string& name : lib.names()) {
        SCOPED_TRACE(name);
        const engine::ClipRef clip = lib.get(name);
        EXPECT_GT(clip->length, 0.01);
        // Voices and effects are short; a music loop runs up to a minute.
        EXPECT_LT(clip->length, name.starts_with("bgm_") ? 60.0 : 10.0);
        EXPECT_EQ(clip->decode(), "");
        // The length read before decoding is the decoded sound's.
        EXPECT_EQ(clip->samples().size() / clip->channels, std::lround(clip->length * clip->rate));
    }
    EXPECT_TRUE(w.log().recent().empty());
}

// A device backend that notes what each voice was given to play.
class SampleBackend : public engine::SilentBackend {
  public:
    bool plays_samples() const override { return true; }
    int start(const engine::ClipRef& clip, double offset, float gain, float pitch,
              bool loop) override {
        // Calling samples() makes the clip decode, as a real device would need, and records how
        // many samples came out. The silent backend then supplies the voice id and the rest.
        started.push_back(clip->samples().size());
        return SilentBackend::start(clip, offset, gain, pitch, loop);
    }
    // A reference to the test's own vector, because the backend itself is handed over to the audio
    // system.
    std::vector<size_t>& started;
    explicit SampleBackend(std::vector<size_t>& log) : started(log) {}
};

TEST_F(ClipLoading, OggDecodesWhenADeviceFirstPlaysIt) {
    engine::AudioSource& source = *world.create("speaker")->add<engine::AudioSource>();
    source.clip = engine::clips(world).get("indicator_tick");
    source.play();
    world.frame(0.5);
    EXPECT_TRUE(source.is_playing());
    EXPECT_FALSE(source.clip->is_decoded());  // the silent backend needs no sound

    std::vector<size_t> started;
    // The voice is half a second into its one-second clip, so changing backend must start it again
    // on the new one, which causes the decoding.
    engine::audio(world).set_backend(std::make_unique<SampleBackend>(started));
    EXPECT_TRUE(source.clip->is_decoded());  // the voice moved onto the device
    EXPECT_EQ(started, std::vector<size_t>{22050});
    EXPECT_EQ(errors(), 0u);
}

TEST_F(ClipLoading, DecodeFailureAtPlayIsSilentWithOneLogLine) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "garbled";
    clip->length = 1;
    int runs = 0;
    // The decoder returns no samples and an error text, and counts its runs to show whether a
    // failure is retried.
    clip->set_decoder([&runs] {
        ++runs;
        return engine::ClipSamples{{}, "the packets make no sense"};
    });
    std::vector<size_t> started;
    engine::audio(world).set_backend(std::make_unique<SampleBackend>(started));
    engine::AudioSource& source = *world.create("speaker")->add<engine::AudioSource>();
    source.clip = clip;
    // The second play() starts the clip over at 0.5 seconds, so the backend sees two starts while
    // the decoder must run only once.
    for (int i = 0; i < 2; ++i) {
        source.play();
        world.frame(0.5);
        EXPECT_TRUE(source.is_playing());  // silently, for the clip's length
    }
    // With the half second already played, this reaches 1.5 seconds, past the clip's length of 1.
    world.frame(1);
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(started, (std::vector<size_t>{0, 0}));
    ASSERT_EQ(errors(), 1u);
    const auto& events = world.log().recent();
    // The log may hold other events, so the error is searched for; the ASSERT above guarantees
    // there is one to dereference.
    const auto line = std::find_if(events.begin(), events.end(),
                                   [](const engine::LogEvent& e) { return e.kind == "error"; });
    EXPECT_NE(line->text.find("garbled"), std::string::npos);
    EXPECT_NE(line->text.find("make no sense"), std::string::npos);
}

TEST_F(ClipLoading, AssetFolderOverride) {
    const char* old = std::getenv("JIAKAO_ASSETS");
    // Copied because setenv may invalidate the text that getenv returned.
    const std::string kept = old ? old : "";
    ::setenv("JIAKAO_ASSETS", dir.c_str(), 1);
    EXPECT_EQ(engine::asset_root(), dir);
    // A variable that was not set is removed again, since setting it to an empty text would leave
    // it defined.
    if (old)
        ::setenv("JIAKAO_ASSETS", kept.c_str(), 1);
    else
        ::unsetenv("JIAKAO_ASSETS");
    // The folder must follow the restored environment, so the overridden path may not stick.
    EXPECT_TRUE(fs::is_directory(engine::asset_root() / "audio"));
}

}  // namespace
}  // namespace audio_test
