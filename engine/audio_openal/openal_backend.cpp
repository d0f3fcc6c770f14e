/*
 * Plays clips on OpenAL sources, with a voice number made of a slot in voices_ and that slot's
 * generation. Starting a voice takes a slot, attaches the clip's shared buffer and lets apply set
 * it playing; later calls go through find, which turns stale numbers away. Buffers are kept per
 * clip and freed in buffer_for once the clip has expired. This backend's context is made current
 * before sources are touched, as OpenAL calls act on the current one.
 */
#include "engine/audio_openal/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstdio>

namespace engine {

// Torn down in reverse: the context must stop being current before it is destroyed, and the device
// can close only once its context is gone. The null checks let open give up halfway.
struct OpenAlBackend::Context {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ~Context() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(std::string& error) {
    auto ctx = std::make_unique<Context>();
    ctx->device = alcOpenDevice(nullptr);
    if (!ctx->device) {
        error = "the default sound device could not be opened";
        return nullptr;
    }
    ctx->context = alcCreateContext(ctx->device, nullptr);
    if (!ctx->context || !alcMakeContextCurrent(ctx->context)) {
        error = "the sound device refused a mixing context";
        return nullptr;
    }
    // Every sound is heard as mixed: no distance falloff, no panning by position.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, 1.0f);
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(ctx)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Context> ctx) : ctx_(std::move(ctx)) {
    const ALCchar* n = alcGetString(ctx_->device, ALC_DEVICE_SPECIFIER);
    device_name_ = n ? n : "sound device";
}

// Sources go first, since OpenAL will not delete a buffer still attached to one. ctx_ is destroyed
// after this body, so the context is still there for these calls.
OpenAlBackend::~OpenAlBackend() {
    make_current();
    for (auto& v : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
}

void OpenAlBackend::make_current() {
    if (alcGetCurrentContext() != ctx_->context) alcMakeContextCurrent(ctx_->context);
}

// Undoes the sum made in start: voice 101 is slot 5 of generation 2, as 101 = 5 + 48 * 2. A slot
// stopped or reused since then gives null.
OpenAlBackend::Voice* OpenAlBackend::find(int voice) {
    if (voice < 0) return nullptr;
    const auto slot = static_cast<size_t>(voice % kMaxVoices);
    const auto generation = static_cast<unsigned>(voice / kMaxVoices);
    if (slot >= voices_.size()) return nullptr;
    Voice& v = voices_[slot];
    return v.busy && v.generation == generation ? &v : nullptr;
}

int OpenAlBackend::free_slot() {
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].busy) return static_cast<int>(i);
    if (voices_.size() < kMaxVoices) {
        // Clears an older error so the check below sees only the one from alGenSources.
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() == AL_NO_ERROR) {
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            voices_.push_back(Voice{s});
            return static_cast<int>(voices_.size() - 1);
        }
    }
    // A voice the device has played to its end can be taken before its owner notices.
    for (size_t i = 0; i < voices_.size(); ++i) {
        ALint state = 0;
        alGetSourcei(voices_[i].source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) return static_cast<int>(i);
    }
    return -1;
}

// Returns 0, OpenAL's empty buffer, when the clip cannot be played. Expired entries must go before
// the lookup: the map is keyed by address, and a new clip could sit where a dead one was and be
// given its samples.
ALuint OpenAlBackend::buffer_for(const ClipRef& clip) {
    // Clips nobody holds any more free their buffers; no voice can still use them.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
    const std::vector<int16_t>& samples = clip->samples();
    if (samples.empty() || (clip->channels != 1 && clip->channels != 2)) return 0;
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.id;
    const size_t bytes = samples.size() * sizeof(int16_t);
    if (bytes > static_cast<size_t>(INT_MAX)) return 0;
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(id, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(bytes), clip->rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_.emplace(clip.get(), Buffer{clip, id});
    return id;
}

int OpenAlBackend::start(const ClipRef& clip, double offset, float gain, float pitch, bool loop) {
    if (!clip) return -1;
    make_current();
    const int slot = free_slot();
    if (slot < 0) {
        if (!told_full_)
            fmt::print(stderr, "sound: all {} voices are busy; new sounds stay silent\n",
                       kMaxVoices);
        told_full_ = true;
        return -1;
    }
    Voice& v = voices_[slot];
    // A playing or paused source refuses a new buffer, so it is stopped first. Detaching before
    // v.clip is replaced lets buffer_for delete the old clip's buffer.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    // Wrapping here keeps the returned number within int: the highest is 47 + 48 * 44739241 =
    // 2147483615.
    v.generation = (v.generation + 1) % (INT_MAX / kMaxVoices);
    v.busy = true;
    v.running = false;
    // Neither can equal a value apply sends, so the first gain and the first usable pitch go out.
    v.gain = v.pitch = -1;
    v.clip = clip;
    if (const ALuint buffer = buffer_for(clip)) {
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourceRewind(v.source);  // back to the initial state, where an offset waits for play
        alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // A loop wraps its offset: 7.5 s into a 3 s clip starts at 1.5 s.
        const double at = loop ? std::fmod(std::max(offset, 0.0), clip->length) : offset;
        // A voice started past its end stays silent; the audio system ends it.
        if (at < clip->length) {
            alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(std::max(at, 0.0)));
            apply(v, gain, pitch, false);
        }
    }
    return slot + kMaxVoices * static_cast<int>(v.generation);
}

void OpenAlBackend::stop(int voice) {
    Voice* v = find(voice);
    if (!v) return;
    make_current();
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    v->clip.reset();
    v->busy = false;
    v->running = false;
}

void OpenAlBackend::update(int voice, float gain, float pitch, bool paused) {
    Voice* v = find(voice);
    if (!v) return;
    ALint buffer = 0;
    make_current();
    alGetSourcei(v->source, AL_BUFFER, &buffer);
    if (buffer != 0) apply(*v, gain, pitch, paused);
}

// A pitch that is zero, negative or not finite holds the voice paused, as OpenAL wants a positive
// one; a gain that is not finite becomes silence.
void OpenAlBackend::apply(Voice& v, float gain, float pitch, bool paused) {
    gain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
    if (gain != v.gain) alSourcef(v.source, AL_GAIN, gain);
    v.gain = gain;
    const bool held = !(pitch > 0) || !std::isfinite(pitch);
    if (!held && pitch != v.pitch) alSourcef(v.source, AL_PITCH, pitch);
    if (!held) v.pitch = pitch;
    const bool run = !paused && !held;
    // Playing a source that already plays would start it over, so play and pause are considered
    // only on a change.
    if (run == v.running) return;
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (run && state != AL_STOPPED)  // a voice the device finished must not start over
        alSourcePlay(v.source);
    else if (!run && state == AL_PLAYING)
        alSourcePause(v.source);
    v.running = run;
}

double OpenAlBackend::device_offset(int voice) {
    Voice* v = find(voice);
    if (!v) return -1;
    make_current();
    ALfloat at = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &at);
    return at;
}

bool OpenAlBackend::device_playing(int voice) {
    Voice* v = find(voice);
    if (!v) return false;
    make_current();
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace engine
