#pragma once
// The menu's sound switch: a toggle "声音" that mutes the whole game ("AudioActive").
#include "engine/core/world.h"
#include "game/flow/flow_controls.h"

namespace content::kit {

/// Adds the toggle "SoundToggle" at `pos` from `anchor` of `canvas`, with its `MainSetting`.
game::MainSetting& add_sound_switch(engine::World& w, engine::Object& canvas, engine::Vec2 anchor,
                                    engine::Vec2 pos);

}  // namespace content::kit
