#pragma once
// The advert bridges' class-wide members, one set per world: each class's own, kept here so
// that two worlds (tests, tools) never share them.
#include <functional>

#include "engine/core/world.h"
#include "game/names.h"

namespace game::ads {

class ADManager;
class TavoADManager;
class TavoRewardManager;

struct AdState : engine::System {
    Ref<ADManager> Interself;                ///< ADManager's class-wide instance
    Ref<TavoADManager> tavo_instance;        ///< TavoADManager._instance
    Ref<TavoRewardManager> reward_instance;  ///< TavoRewardManager.instance
    std::function<void()> rewardAction;      ///< the pending reward; empty: none
    /// The garage's colour listeners, called with the vehicle it shows; empty: none.
    std::function<void()> colour_refresh;
};

AdState& ad_state(engine::World& w);

}  // namespace game::ads
