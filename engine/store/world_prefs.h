#pragma once
// The preference store of a running game, held by its world.
#include <memory>

#include "engine/core/world.h"
#include "engine/store/prefs.h"

namespace engine::store {

class PrefsLink : public System {
  public:
    explicit PrefsLink(Prefs p) : prefs(std::move(p)) {}
    Prefs prefs;
};

/// Opens the store at `path` for this world, printing any recovery message to the event
/// log, and logs every write as a `pref` event.
Prefs& install_prefs(World& w, const std::string& path);
/// The world's store; an in-memory one is made if none was installed.
Prefs& prefs(World& w);

}  // namespace engine::store
