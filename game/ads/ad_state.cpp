/*
 * Finds the world's AdState, adding it on first use, so callers get a reference.
 */
#include "game/ads/ad_state.h"

#include "game/ads/ad_manager.h"
#include "game/ads/tavo_ad_manager.h"

namespace game::ads {

AdState& ad_state(engine::World& w) {
    if (auto* s = w.system<AdState>()) return *s;
    return *w.add_system<AdState>();
}

}  // namespace game::ads
