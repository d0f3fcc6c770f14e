#pragma once
// The advert requests the game makes of the host, by placement. Each is one host call; a
// request never waits and never changes game state (only the unlock fallbacks do).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace game::ads {

/// The publisher bridge's class-wide requests; each names the host method it calls.
enum class Placement {
    ShowADOnPlay,
    ShowADOnAnyWhere,
    ShowADOnStart,
    ShowADOnSetting,
    ShowADOnFinish,
    ShowADOnPause,
    ShowADOnBack,
    Show233,
    ShowOPPO,
    ShowVIVO,
    ShowSanXing,
    ShowTestNative,
    ShowTestTable,  ///< host method "ShowTestChaPing"
};

/// A request through the publisher's bridge (TavoADManager).
void tavo(engine::World& w, Placement p);
/// The host method `method`, named by the publisher's overlay; a host without it is not
/// mentioned.
void tavo_quiet(engine::World& w, const std::string& method);

/// The game's own bridge: a colour button in the garage.
void change_colour(engine::World& w);
/// The game's own bridge: an examiner's end or disqualification message.
void game_over(engine::World& w);
/// The game's own bridge: a rewarded unlock of vehicle `car_index` (decimal text). Without a
/// host the vehicle unlocks at once.
void unlock_car(engine::World& w, std::string_view car_index);
/// The game's own bridge: a rewarded unlock of the colour key `colour_key` ("Color_...").
/// Without a host the colour unlocks at once.
void unlock_colour(engine::World& w, std::string_view colour_key);
/// A rewarded video through the publisher's bridge: `action` runs once the host reports the
/// video watched (a later request replaces it).
void rewarded(engine::World& w, std::function<void()> action);
/// The garage's colour listeners: `refresh` runs after each colour unlock (empty: none).
void set_colour_refresh(engine::World& w, std::function<void()> refresh);

}  // namespace game::ads

namespace game::ads {

/// The pause menu's exit: asks the host to leave; without a host the application quits at
/// once with the line "游戏中的退出".
void exit_app(engine::World& w);

}  // namespace game::ads
