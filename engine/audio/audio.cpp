/*
 * Keeps the play state of sound sources and mirrors it to a backend. AudioSource's methods hand
 * over to the world's AudioSystem, which lists playing sources in playing_ and moves their
 * position_ on in begin_frame(), so the end of a clip is found without asking the backend. voice_
 * is the backend's id for a source, or -1 when it has none. A voice starts at gain 0 and needs
 * refresh() afterwards to be heard.
 */
#include "engine/audio/audio.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

void AudioClip::set_samples(std::vector<int16_t> samples) {
    samples_ = std::move(samples);
    // A pending decoder would overwrite these samples on the next decode().
    decoder_ = nullptr;
}

void AudioClip::set_decoder(std::function<ClipSamples()> decoder) {
    samples_.clear();
    decoder_ = std::move(decoder);
}

std::string AudioClip::decode() const {
    if (!decoder_) return {};
    ClipSamples decoded = decoder_();
    decoder_ = nullptr;  // one try: a failure is not repeated every play
    samples_ = std::move(decoded.samples);
    if (samples_.empty() && decoded.error.empty()) decoded.error = "no sound decoded";
    // A failed decode may still have given some samples; dropping them keeps the clip wholly
    // silent.
    if (!decoded.error.empty()) samples_.clear();
    return decoded.error;
}

const std::vector<int16_t>& AudioClip::samples() const {
    // The error text is dropped here, so start_voice() calls decode() itself to be able to log it.
    decode();
    return samples_;
}

ClipRef silent_clip(std::string name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = std::max(0.0, seconds);
    return c;
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("ignoreListenerPause", &AudioSource::ignore_listener_pause)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

void AudioSource::play() {
    audio(world()).play(*this);
}
void AudioSource::stop() {
    audio(world()).stop(*this);
}
void AudioSource::pause() {
    // An explicit pause is a stop that keeps the position.
    const double at = position_;
    audio(world()).stop(*this);
    position_ = at;
}
void AudioSource::on_enable() {
    if (play_on_awake) play();
}
void AudioSource::on_disable() {
    stop();
}

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentBackend>()) {}

void AudioSystem::set_backend(std::unique_ptr<AudioBackend> b) {
    // Voice ids belong to the backend that gave them, so the old voices end before it is replaced.
    for (auto& r : playing_)
        if (auto* s = r.get(); s && s->voice_ >= 0) backend_->stop(s->voice_);
    backend_ = std::move(b);
    for (auto& r : playing_)
        if (auto* s = r.get(); s && s->clip) s->voice_ = start_voice(*s);
    for (auto& r : playing_)
        if (auto* s = r.get()) refresh(*s);
}

void AudioSystem::set_listener_paused(bool p) {
    paused_ = p;
    for (auto& r : playing_)
        if (auto* s = r.get()) refresh(*s);
}

void AudioSystem::set_listener_volume(float v) {
    // NaN or infinity leaves the volume as it was.
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : volume_;
    for (auto& r : playing_)
        if (auto* s = r.get()) refresh(*s);
}

void AudioSystem::refresh(AudioSource& s) {
    if (s.voice_ < 0) return;
    // A volume of 0.5 under a listener volume of 0.5 gives gain 0.25.
    const float gain = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * volume_;
    backend_->update(s.voice_, gain, std::max(s.pitch, 0.0f), paused_ && !s.ignore_listener_pause);
}

void AudioSystem::play(AudioSource& s) {
    if (!s.active_and_enabled()) return;
    // Ending an earlier play first keeps the source from being listed twice or leaving its old
    // voice behind; this happens even when there is no clip to start.
    stop(s);
    if (!s.clip) return;
    s.playing_ = true;
    s.position_ = 0;
    s.voice_ = start_voice(s);
    refresh(s);
    playing_.push_back(&s);
    s.world().log().event("sound", s.clip->name);
}

// Starts the source's voice silent, where it is in its clip; refresh() then sets its gain.
int AudioSystem::start_voice(AudioSource& s) {
    // decode() reports a failure only on the call that ran the decoder, so replaying a broken clip
    // adds no further line.
    if (backend_->plays_samples())
        if (const std::string why = s.clip->decode(); !why.empty())
            s.world().log().error(
                fmt::format("sound clip \"{}\": {}; playing it as silence", s.clip->name, why));
    // Starting at position_ lets set_backend() carry a half-played sound over.
    return backend_->start(s.clip, s.position_, 0, std::max(s.pitch, 0.0f), s.loop);
}

void AudioSystem::stop(AudioSource& s) {
    if (s.voice_ >= 0) backend_->stop(s.voice_);
    s.voice_ = -1;
    s.playing_ = false;
    s.position_ = 0;
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                  [&](const Ref<AudioSource>& r) { return !r || r.get() == &s; }),
                   playing_.end());
}

void AudioSystem::begin_frame(World& w) {
    const double dt = w.clock().unscaled_delta();
    for (size_t i = 0; i < playing_.size();) {
        AudioSource* s = playing_[i].get();
        if (!s) {
            playing_.erase(playing_.begin() + i);
            continue;
        }
        // Volume, pitch and mute are plain fields that can change without a call, so they are sent
        // again each frame.
        refresh(*s);
        if (!(paused_ && !s->ignore_listener_pause)) s->position_ += dt * std::max(s->pitch, 0.0f);
        const double len = s->clip ? s->clip->length : 0;
        if (s->position_ >= len) {
            // With a length of 2, position 2.05 wraps to 0.05. A length of 0 ends at once even
            // when looping, since fmod by 0 gives NaN.
            if (s->loop && len > 0) {
                s->position_ = std::fmod(s->position_, len);
            } else {
                if (s->voice_ >= 0) backend_->stop(s->voice_);
                s->voice_ = -1;
                s->playing_ = false;
                s->position_ = 0;
                // The next entry moves into slot i, so i must not advance.
                playing_.erase(playing_.begin() + i);
                continue;
            }
        }
        ++i;
    }
}

AudioSystem& audio(World& w) {
    if (auto* a = w.system<AudioSystem>()) return *a;
    return *w.add_system<AudioSystem>();
}

}  // namespace engine
