#pragma once
// Sound: clips, sources and the listener. Play positions are tracked here on unscaled
// time, so "is this voice still playing" means the same with or without a sound card;
// a backend only mirrors what this decides.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

struct AudioClip {
    std::string name;
    double length = 0;  ///< seconds at pitch 1
    // Decoded samples for a device backend (empty for silent clips).
    std::vector<int16_t> samples;
    int channels = 1;
    int rate = 22050;  ///< samples per second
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
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> playing_;
    bool paused_ = false;
    bool device_missing_ = false;
    float volume_ = 1;
};

/// The world's audio system, made on first use.
AudioSystem& audio(World& w);

}  // namespace engine
