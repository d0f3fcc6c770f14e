#pragma once
// Marks the object that hears the scene (usually a camera). The game has one global
// listener (AudioSystem); this component only records which camera's ear is switched on.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace engine {

class AudioListener : public Component {
    JIAKAO_COMPONENT(AudioListener)
};
inline void AudioListener::describe(TypeBuilder<AudioListener>&) {}

}  // namespace engine
