#pragma once
// Puts a world together: preference store, scenes, resources, host and every engine
// layer that is built in, then loads the first scene.
#include <string>

#include "app/options.h"
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "game/flow/pref_keys.h"

namespace jiakao {

/// The preference holding the picture quality: "low", "medium" or "high".
inline constexpr const char* kQualityPref = game::pref::kQuality;
/// Sets the renderer's quality from `asked` (a checked --quality; kept as the setting) or
/// else the setting; a kept value that is not a quality is a warning and medium.
void apply_quality(engine::World& w, const std::string& asked);
/// Installs every service into `w`. Returns false (with a message) when the start scene
/// is not in the catalogue.
bool set_up_world(engine::World& w, const Options& o, std::string& error);
/// Loads a scene by name; false when the catalogue does not have it.
bool load_scene(engine::World& w, const std::string& name);

}  // namespace jiakao
