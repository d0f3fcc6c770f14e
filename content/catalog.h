#pragma once
// Every scene of the game under its name and scene-list position.
#include "engine/scenes/scenes.h"

namespace content {

engine::SceneCatalog scene_catalog();
/// Registers the named resources (world sections, data assets, word lists).
void register_resources(engine::World& w);

}  // namespace content
