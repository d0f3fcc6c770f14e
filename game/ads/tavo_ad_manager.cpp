/*
 * Turns advert requests into host calls by method name, with the live bridge and reward holder
 * registered in the world's AdState. A plain request ends once the host is called. A rewarded
 * video is a round trip: the action is stored in AdState, the host is given the reward object's
 * name and the name of its callback, and the callback takes the action out and runs it.
 */
#include "game/ads/tavo_ad_manager.h"

#include "engine/store/world_prefs.h"
#include "game/ads/ad_state.h"
#include "game/host/host_callbacks.h"
#include "game/host/host_calls.h"

namespace game::ads {

namespace {

/// The host method of each placement, in the order of `Placement`.
constexpr const char* kMethods[] = {
    "ShowADOnPlay",  "ShowADOnAnyWhere", "ShowADOnStart",   "ShowADOnSetting", "ShowADOnFinish",
    "ShowADOnPause", "ShowADOnBack",     "Show233",         "ShowOPPO",        "ShowVIVO",
    "ShowSanXing",   "ShowTestNative",   "ShowTestChaPing",
};
// Checks the length only: 13 names require ShowTestTable to be 12. Two names in the wrong order
// would still compile, and Show would ask for the wrong advert.
static_assert(std::size(kMethods) == static_cast<size_t>(Placement::ShowTestTable) + 1);

void ask(engine::World& w, const std::string& method, std::vector<std::string> args = {}) {
    request(w, method, std::move(args), Failure::Interface);
}

}  // namespace

void TavoADManager::describe(engine::TypeBuilder<TavoADManager>& t) {
    t.field("_ADList", &TavoADManager::_ADList);
}

void TavoADManager::on_create() {
    AdState& s = ad_state(world());
    // Returning here keeps a duplicate from taking over the slot or loading the button registry
    // again.
    if (TavoADManager* live = s.tavo_instance.get(); live && live != this) {
        object().destroy();
        return;
    }
    s.tavo_instance = Ref<TavoADManager>(this);
    load_button_registry(world(), *this);
}

TavoADManager* TavoADManager::instance(engine::World& w) {
    return ad_state(w).tavo_instance.get();
}

void TavoADManager::Show(engine::World& w, Placement p) {
    ask(w, kMethods[static_cast<size_t>(p)]);
}

void TavoADManager::ShowOV(engine::World& w) {
    Show(w, Placement::ShowOPPO);
    Show(w, Placement::ShowVIVO);
}

// With clickNum 2 and a stored 0, two clicks store 1 and 2; the third makes 3, stores 0 and asks.
// With clickNum 0 every click asks.
void TavoADManager::ShowOV(engine::World& w, std::string_view Key, int clickNum) {
    auto& prefs = engine::store::prefs(w);
    const int count = prefs.get_int(Key) + 1;
    prefs.set_int(Key, count);
    if (count <= clickNum) return;
    prefs.set_int(Key, 0);
    ShowOV(w);
}

void TavoADManager::ShowVideoAD(engine::World& w, const std::string& object,
                                const std::string& method, const std::string& value) {
    ask(w, "ShowVideo", {object, method, value});
}

void TavoADManager::ShowVideo(engine::World& w, std::function<void()> action) {
    // Stored before the host is called, so that an answer arriving during the call already finds
    // it.
    ad_state(w).rewardAction = std::move(action);
    TavoRewardManager& r = TavoRewardManager::instance(w);
    ShowVideoAD(w, r.object().name(), "RewardCallBack", "");
}

void TavoADManager::OrvoExit(engine::World& w) {
    ask(w, "OrvoExit");
}

void TavoRewardManager::describe(engine::TypeBuilder<TavoRewardManager>& t) {
    // ShowVideo sends this name to the host as text, so the two have to change together.
    t.op("RewardCallBack", &TavoRewardManager::RewardCallBack, engine::FromOutside);
}

void TavoRewardManager::on_create() {
    AdState& s = ad_state(world());
    // instance() may have registered this very component before its set-up ran; only a different
    // live one makes it a duplicate.
    if (TavoRewardManager* live = s.reward_instance.get(); live && live != this) {
        object().destroy();
        return;
    }
    s.reward_instance = Ref<TavoRewardManager>(this);
    // A manager placed by a scene gets this only here; for one made by instance() it repeats the
    // call made there.
    object().keep_across_scenes();
}

TavoRewardManager& TavoRewardManager::instance(engine::World& w) {
    if (TavoRewardManager* live = ad_state(w).reward_instance.get()) return *live;
    engine::Object* o = w.create(kRewardManagerObject);
    auto* r = o->add<TavoRewardManager>();
    // Inside a scene build the component's set-up waits for the batch; it is the instance now.
    ad_state(w).reward_instance = Ref<TavoRewardManager>(r);
    o->keep_across_scenes();
    w.log().line("激励管理器已就绪");
    return *r;
}

// A second report with no new ShowVideo finds an empty function and does nothing, so one request
// pays at most once.
void TavoRewardManager::RewardCallBack() {
    // Taken before it runs, so that a reward asking for another video keeps the new one.
    if (auto action = std::exchange(ad_state(world()).rewardAction, {})) action();
}

// Leaves the pending action untouched: the caller names its own receiver for the reward.
void TavoRewardManager::ShowVideoAD(const std::string& object, const std::string& method,
                                    const std::string& value) {
    TavoADManager::ShowVideoAD(world(), object, method, value);
}

}  // namespace game::ads
