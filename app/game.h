#pragma once
// Puts a world together: preference store, scenes, resources, host and every engine
// layer that is built in, then loads the first scene.
#include <string>

#include "app/options.h"
#include "engine/core/world.h"

namespace jiakao {

/// Installs every service into `w`. Returns false (with a message) when the start scene
/// is not in the catalogue.
bool set_up_world(engine::World& w, const Options& o, std::string& error);
/// Loads a scene by name; false when the catalogue does not have it.
bool load_scene(engine::World& w, const std::string& name);

}  // namespace jiakao
