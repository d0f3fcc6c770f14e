#include "game/ads/ad_requests.h"

#include <string>

#include "game/host/host_calls.h"

namespace game::ads {

namespace {
constexpr const char* kMethods[] = {
    "ShowADOnPlay",  "ShowADOnAnyWhere", "ShowADOnStart",   "ShowADOnSetting", "ShowADOnFinish",
    "ShowADOnPause", "ShowADOnBack",     "Show233",         "ShowOPPO",        "ShowVIVO",
    "ShowSanXing",   "ShowTestNative",   "ShowTestChaPing",
};
}  // namespace

void tavo(engine::World& w, Placement p) {
    call_host(w, kMethods[static_cast<int>(p)]);
}

void change_colour(engine::World& w) {
    ad_manager_call(w, "ShowADOnChangeColor");
}

void game_over(engine::World& w) {
    ad_manager_call(w, "ShowGameOver");
}

void unlock_car(engine::World& w, std::string_view car_index) {
    call_host(w, "unlockCar", {std::string(car_index)});
}

}  // namespace game::ads

namespace game::ads {

void exit_app(engine::World& w) {
    if (!call_host(w, "OrvoExit")) w.log().line("游戏中的退出");
}

}  // namespace game::ads
