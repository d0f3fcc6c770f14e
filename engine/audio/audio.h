#pragma once
// Sound: clips, sources and the listener. Play positions are tracked here on unscaled
// time, so "is this voice still playing" means the same with or without a sound card;
// a backend only mirrors what this decides.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

/// What decoding a clip's sound gives.
struct ClipSamples {
    std::vector<int16_t> samples;  ///< interleaved frames
    std::string error;             ///< why there are none, when decoding failed
};

/// A sound. Its name, length, channels and rate are known from the start; its samples only
/// matter to a device, so a clip may hold a decoder instead, run the first time they are asked
/// for (headless runs never decode).
class AudioClip {
  public:
    std::string name;
    double length = 0;  ///< seconds at pitch 1
    int channels = 1;   ///< 1 or 2 once decoded
    int rate = 22050;   ///< frames per second

    void set_samples(std::vector<int16_t> samples);
    void set_decoder(std::function<ClipSamples()> decoder);
    bool is_decoded() const { return !decoder_; }
    /// Runs a pending decoder. Returns why it failed, on the call that ran it; empty otherwise
    /// and on every later call. A clip whose decoding failed stays silent.
    std::string decode() const;
    /// The interleaved samples for a device, decoded first if need be; empty: silence.
    const std::vector<int16_t>& samples() const;

  private:
    // Decoding fills these in once; the clip is otherwise never changed after it is shared.
    mutable std::vector<int16_t> samples_;
    mutable std::function<ClipSamples()> decoder_;
};
using ClipRef = std::shared_ptr<const AudioClip>;

/// A silent clip of a given length, for tests and missing files.
ClipRef silent_clip(std::string name, double seconds);

class AudioSource : public Component {
    JIAKAO_COMPONENT(AudioSource)
  public:
    ClipRef clip;
    float volume = 1;  ///< 0..1
    float pitch = 1;   ///< playback rate
    bool loop = false;
    bool mute = false;
    bool play_on_awake = false;
    bool ignore_listener_pause = false;

    void play();
    void stop();
    void pause();
    /// True from play() until stop() or the end of a clip that does not loop; a source
    /// held by the listener's pause still counts as playing.
    bool is_playing() const { return playing_; }
    double time() const { return position_; }  ///< seconds into the clip

    void on_enable() override;
    void on_disable() override;

  private:
    friend class AudioSystem;
    bool playing_ = false;
    double position_ = 0;
    int voice_ = -1;
};

/// The device side: the OpenAL backend or the silent one.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    /// Whether voices play the clips' samples (so clips are decoded before they start).
    virtual bool plays_samples() const { return false; }
    /// Starts a voice `offset` seconds into the clip and keeps the clip alive while the
    /// voice exists; returns its id or -1 when no voice is free.
    virtual int start(const ClipRef& clip, double offset, float gain, float pitch, bool loop) = 0;
    /// Ends a voice; unknown or ended ids are ignored.
    virtual void stop(int voice) = 0;
    /// Gain 0..1, pitch as a playback rate (0 holds the voice like a pause).
    virtual void update(int voice, float gain, float pitch, bool paused) = 0;
};

class SilentBackend : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }
    int start(const ClipRef&, double, float, float, bool) override { return next_++; }
    void stop(int) override {}
    void update(int, float, float, bool) override {}

  private:
    int next_ = 0;
};

class AudioSystem : public System {
  public:
    AudioSystem();
    void set_backend(std::unique_ptr<AudioBackend> b);
    const AudioBackend& backend() const { return *backend_; }

    /// Set when a sound device was looked for and none could be opened: sound goes on
    /// silently and the game may tell the player.
    bool device_missing() const { return device_missing_; }
    void set_device_missing(bool missing) { device_missing_ = missing; }

    bool listener_paused() const { return paused_; }
    void set_listener_paused(bool p);
    float listener_volume() const { return volume_; }
    void set_listener_volume(float v);

    void play(AudioSource& s);
    void stop(AudioSource& s);
    void begin_frame(World& w) override;

  private:
    void refresh(AudioSource& s);
    int start_voice(AudioSource& s);
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> playing_;
    bool paused_ = false;
    bool device_missing_ = false;
    float volume_ = 1;
};

/// The world's audio system, made on first use.
AudioSystem& audio(World& w);

}  // namespace engine
