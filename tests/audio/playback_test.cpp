// What "playing" means, decided by the audio system on unscaled time whatever the backend.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace audio_test {
namespace {

using engine::AudioSource;
using engine::World;

constexpr double kFrame = 0.25;  // exact in binary, so positions add up without rounding

// A table row. The defaults describe a voice that has ended, not playing and at position 0, so
// rows name only what differs. Position is frames * 0.25 * pitch: one frame at pitch 2 gives 0.5,
// and a loop after five frames is at 1.25, which wraps to 0.25.
struct Case {
    const char* name;
    float pitch = 1;
    bool loop = false;
    float time_scale = 1;
    bool listener_paused = false;
    bool ignore_listener_pause = false;
    int frames = 0;
    bool playing = false;
    double position = 0;
};

// A one-second clip throughout.
const std::vector<Case> kCases = {
    {.name = "plays until its length has passed", .frames = 3, .playing = true, .position = 0.75},
    {.name = "ends when its length has passed", .frames = 4},
    {.name = "runs on unscaled time while the world is frozen",
     .time_scale = 0,
     .frames = 3,
     .playing = true,
     .position = 0.75},
    {.name = "ends on unscaled time while the world is frozen", .time_scale = 0, .frames = 4},
    {.name = "pitch 2 plays twice as fast",
     .pitch = 2,
     .frames = 1,
     .playing = true,
     .position = 0.5},
    {.name = "pitch 2 halves the time", .pitch = 2, .frames = 2},
    {.name = "a loop goes round", .loop = true, .frames = 5, .playing = true, .position = 0.25},
    {.name = "pitch 0 holds the voice", .pitch = 0, .frames = 8, .playing = true},
    {.name = "the listener's pause holds a voice that still counts as playing",
     .listener_paused = true,
     .frames = 8,
     .playing = true},
    {.name = "a voice that ignores the listener's pause keeps going",
     .listener_paused = true,
     .ignore_listener_pause = true,
     .frames = 3,
     .playing = true,
     .position = 0.75},
    {.name = "a voice that ignores the listener's pause ends on time",
     .listener_paused = true,
     .ignore_listener_pause = true,
     .frames = 4},
};

class Playback : public ::testing::Test {
  protected:
    // Makes a source with a clip that has a length but no sound, enough to test timing. The world
    // owns the source, so the reference is good only while the world keeps it.
    AudioSource& source(double clip_seconds) {
        auto* s = world.create("speaker")->add<AudioSource>();
        s->clip = engine::silent_clip("voice", clip_seconds);
        return *s;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.frame(kFrame);
    }
    World world;
};

// Uses a new world per row instead of the fixture, because the time scale and the listener's pause
// belong to the world and would carry over.
TEST(PlaybackTable, EachCase) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        World w;
        auto* s = w.create("speaker")->add<AudioSource>();
        s->clip = engine::silent_clip("voice", 1.0);
        s->pitch = c.pitch;
        s->loop = c.loop;
        s->ignore_listener_pause = c.ignore_listener_pause;
        w.clock().set_scale(c.time_scale);
        engine::audio(w).set_listener_paused(c.listener_paused);
        s->play();
        // The frame length is real time; the world's scale must not slow the voice, so three
        // frames at scale 0 still reach 0.75.
        for (int i = 0; i < c.frames; ++i) w.frame(kFrame);
        EXPECT_EQ(s->is_playing(), c.playing);
        EXPECT_DOUBLE_EQ(s->time(), c.position);
    }
}

TEST_F(Playback, ListenerPauseResumesWhereItHeld) {
    AudioSource& s = source(1.0);
    s.play();
    run(2);
    engine::audio(world).set_listener_paused(true);
    // Six frames are 1.5 seconds, longer than the clip, so a voice that kept counting under the
    // pause would have ended.
    run(6);
    EXPECT_TRUE(s.is_playing());
    EXPECT_DOUBLE_EQ(s.time(), 0.5);
    engine::audio(world).set_listener_paused(false);
    run(1);
    EXPECT_DOUBLE_EQ(s.time(), 0.75);
    // The fourth unpaused frame brings the position to 1.0, which ends the voice.
    run(1);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(Playback, StopAndReplay) {
    AudioSource& s = source(1.0);
    s.play();
    run(2);
    s.stop();
    EXPECT_FALSE(s.is_playing());
    run(1);
    EXPECT_DOUBLE_EQ(s.time(), 0);
    s.play();  // from the start again
    // Three frames from 0 give 0.75. Had play() resumed at the old 0.5, the voice would have
    // passed 1.0 and ended.
    run(3);
    EXPECT_TRUE(s.is_playing());
    EXPECT_DOUBLE_EQ(s.time(), 0.75);
}

// What a device backend is told, frame by frame.
class RecordingBackend : public engine::AudioBackend {
  public:
    // The last values given for one voice. Stopping clears live but leaves the rest readable.
    struct State {
        bool live = false;
        float gain = -1, pitch = -1;
        bool paused = false;
    };
    explicit RecordingBackend(std::vector<State>& voices) : voices_(voices) {}
    const char* name() const override { return "recording"; }
    // The voice id is the index in the vector. Entries are never removed, so ids stay valid and
    // are not reused.
    int start(const engine::ClipRef&, double, float gain, float pitch, bool) override {
        voices_.push_back({true, gain, pitch, false});
        return static_cast<int>(voices_.size() - 1);
    }
    // at() throws on an id that start() never returned, so a wrong id fails the test instead of
    // touching other memory.
    void stop(int v) override { voices_.at(v).live = false; }
    void update(int v, float gain, float pitch, bool paused) override {
        // Keeps live as it was, so an update cannot revive a stopped voice.
        voices_.at(v) = {voices_.at(v).live, gain, pitch, paused};
    }

  private:
    std::vector<State>& voices_;
};

TEST_F(Playback, BackendMirrorsGainPauseAndEnd) {
    std::vector<RecordingBackend::State> voices;
    // Installed before anything plays, so both voices start on this backend, in the order of their
    // play() calls: voice is 0 and tick is 1.
    engine::audio(world).set_backend(std::make_unique<RecordingBackend>(voices));
    AudioSource& voice = source(1.0);
    AudioSource& tick = source(1.0);
    tick.ignore_listener_pause = true;
    voice.volume = 0.5f;
    voice.pitch = 1.5f;
    voice.play();
    tick.play();
    // No frame has run yet, so play() itself must reach the backend.
    ASSERT_EQ(voices.size(), 2u);

    engine::audio(world).set_listener_volume(0.5f);
    engine::audio(world).set_listener_paused(true);
    // The gain is the source's volume times the listener's, 0.5 * 0.5. No frame runs after the
    // listener calls, so they must pass on their changes at once.
    EXPECT_FLOAT_EQ(voices[0].gain, 0.25f);
    EXPECT_FLOAT_EQ(voices[0].pitch, 1.5f);
    EXPECT_TRUE(voices[0].paused);
    EXPECT_FALSE(voices[1].paused);

    // A plain field, unlike the listener's setters, so the backend hears of it at the next frame.
    tick.mute = true;
    run(1);
    EXPECT_FLOAT_EQ(voices[1].gain, 0);
    // Together with the frame above this makes four, exactly the tick's one second; its end must
    // reach the backend as a stop.
    run(3);  // the tick's second is over; the held voice goes on
    EXPECT_FALSE(voices[1].live);
    EXPECT_TRUE(voices[0].live);
    voice.stop();
    EXPECT_FALSE(voices[0].live);
}

}  // namespace
}  // namespace audio_test
