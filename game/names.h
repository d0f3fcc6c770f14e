#pragma once
// Short names the game's behaviours share for engine types.
#include "engine/audio/audio.h"
#include "engine/core/object.h"

namespace engine::ui {}
namespace engine::render {}

namespace game {

namespace ui = engine::ui;
namespace render = engine::render;
using engine::Ref;
using ObjRef = engine::Ref<engine::Object>;
using SoundRef = engine::Ref<engine::AudioSource>;

}  // namespace game
