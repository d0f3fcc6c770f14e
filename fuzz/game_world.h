#pragma once
// The game world the fuzz targets that play share: one for the whole run (making one
// decodes every sound clip); each input starts from a fresh load of a catalogue scene, an
// empty store and the normal time scale.
#include <string>

#include "app/game.h"
#include "content/catalog.h"
#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"
#include "fuzz/target.h"

namespace fuzz {

/// The world with the scene `name` freshly loaded.
inline engine::World& fresh_scene(const std::string& name) {
    static engine::World* w = [] {
        auto* made = new engine::World;
        jiakao::Options o;
        o.headless = true;
        o.prefs = ":memory:";
        std::string error;
        if (!jiakao::set_up_world(*made, o, error)) broken("the world does not set up");
        return made;
    }();
    engine::store::prefs(*w).clear_all();
    w->clock().set_scale(1);
    if (!jiakao::load_scene(*w, name)) broken("a catalogue scene does not load");
    return *w;
}

/// The world with scene `pick` of the catalogue (modulo its size) freshly loaded.
inline engine::World& fresh_scene(unsigned pick) {
    const engine::SceneCatalog catalog = content::scene_catalog();
    return fresh_scene(catalog.entries()[pick % catalog.entries().size()].name);
}

}  // namespace fuzz
