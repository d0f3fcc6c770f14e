#pragma once
// Sound on a real device through OpenAL Soft. The audio system still decides what plays
// and for how long; this backend only mirrors its voices onto a small pool of sources.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

class OpenAlBackend : public AudioBackend {
  public:
    /// Opens the default device; null with `error` set when there is none.
    static std::unique_ptr<OpenAlBackend> open(std::string& error);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    const char* name() const override { return "openal"; }
    bool plays_samples() const override { return true; }
    const std::string& device_name() const { return device_name_; }

    int start(const ClipRef& clip, double offset, float gain, float pitch, bool loop) override;
    void stop(int voice) override;
    void update(int voice, float gain, float pitch, bool paused) override;

    /// Seconds into its clip that the device has played a voice; -1 for an unknown voice.
    double device_offset(int voice);
    /// True while the device is mixing the voice (not paused, held or finished).
    bool device_playing(int voice);

    static constexpr int kMaxVoices = 48;  ///< sources mixed at once; more starts stay silent

  private:
    struct Context;
    struct Voice {
        unsigned source = 0;
        ClipRef clip;             // kept alive while the voice exists
        unsigned generation = 0;  // tells a reused slot from the voice it used to carry
        bool busy = false;
        bool running = false;  // asked to be mixing
        float gain = -1, pitch = -1;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };
    explicit OpenAlBackend(std::unique_ptr<Context> ctx);
    void make_current();
    Voice* find(int voice);
    int free_slot();
    unsigned buffer_for(const ClipRef& clip);
    void apply(Voice& v, float gain, float pitch, bool paused);

    std::unique_ptr<Context> ctx_;
    std::string device_name_;
    std::vector<Voice> voices_;
    std::map<const AudioClip*, Buffer> buffers_;
    bool told_full_ = false;
};

/// Moves the world's sound onto the default device, or keeps it silent when there is no
/// device; one log line says which. Only windowed runs call this: headless runs never
/// open a device. Returns true when a device is used.
bool use_best_audio(World& w);

}  // namespace engine
