/*
 * Attaches a preference store to a world through one link system: installing again replaces the
 * store in place, and asking before any install opens one in memory.
 */
#include "engine/store/world_prefs.h"

#include <fmt/format.h>

namespace engine::store {

Prefs& install_prefs(World& w, const std::string& path) {
    OpenResult r = Prefs::open(path);
    if (!r.message.empty()) w.log().warning(r.message);
    auto* link = w.system<PrefsLink>();
    if (link) {
        link->prefs = std::move(r.prefs);
    } else {
        link = w.add_system<PrefsLink>(std::move(r.prefs));
    }
    // Registered after the move, so the hook sits on the store the link keeps.
    link->prefs.on_write([&w](const std::string& key, const std::string& shown) {
        w.log().event("pref", fmt::format("{} = {}", key, shown));
    });
    return link->prefs;
}

Prefs& prefs(World& w) {
    if (auto* link = w.system<PrefsLink>()) return link->prefs;
    return install_prefs(w, ":memory:");
}

}  // namespace engine::store
