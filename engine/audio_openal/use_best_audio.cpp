/*
 * Tries the default device: on success the audio system takes over the backend, otherwise the
 * reason is logged and the device is marked missing.
 */
#include <fmt/format.h>

#include "engine/audio_openal/openal_backend.h"

namespace engine {

bool use_best_audio(World& w) {
    std::string error;
    auto backend = OpenAlBackend::open(error);
    if (!backend) {
        w.log().warning(fmt::format("sound: {}; playing silently", error));
        audio(w).set_device_missing(true);
        return false;
    }
    w.log().line(fmt::format("sound: playing on \"{}\"", backend->device_name()));
    audio(w).set_backend(std::move(backend));
    return true;
}

}  // namespace engine
