/*
 * Routes each advert request to the publisher's TavoADManager, to the game's own ADManager
 * instance, or straight to the host by method name. Callers therefore need to know neither bridge
 * class. ADManager's instance is fetched for each call and made by the first one that needs it.
 */
#include "game/ads/ad_requests.h"

#include "engine/core/application.h"

#include <string>

#include "engine/host/host.h"
#include "game/ads/ad_manager.h"
#include "game/ads/ad_state.h"
#include "game/ads/tavo_ad_manager.h"
#include "game/host/host_calls.h"

namespace game::ads {

void tavo(engine::World& w, Placement p) {
    TavoADManager::Show(w, p);
}

void tavo_quiet(engine::World& w, const std::string& method) {
    request(w, method, {}, Failure::Silent);
}

void change_colour(engine::World& w) {
    ADManager::Interself(w).ShowADOnChangeColor();
}

void game_over(engine::World& w) {
    ADManager::Interself(w).ShowGameOver();
}

void unlock_car(engine::World& w, std::string_view car_index) {
    ADManager::Interself(w).unlockCar(std::string(car_index));
}

void unlock_colour(engine::World& w, std::string_view colour_key) {
    ADManager::Interself(w).ColorAD(std::string(colour_key));
}

void rewarded(engine::World& w, std::function<void()> action) {
    TavoADManager::ShowVideo(w, std::move(action));
}

void set_colour_refresh(engine::World& w, std::function<void()> refresh) {
    // Replaces the earlier function, so a world has one colour listener at a time; UnlockColor
    // skips an empty one.
    ad_state(w).colour_refresh = std::move(refresh);
}

}  // namespace game::ads

namespace game::ads {

void exit_app(engine::World& w) {
    // True leaves the exit to the host, so the application must not quit here as well.
    if (request(w, "OrvoExit", {}, Failure::Silent)) return;
    w.log().line("游戏中的退出");
    engine::application(w).quit(w);
}

}  // namespace game::ads
