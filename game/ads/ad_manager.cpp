/*
 * Sends advert requests to the host by method name and applies the results that come back as
 * callbacks. unlockCar and ColorAD first try request(); when it returns false they deliver the
 * matching callback themselves, so an unlock takes the same path with or without a host. The
 * class-wide instance and the garage's colour listener are kept in the world's AdState, not in
 * statics.
 */
#include "game/ads/ad_manager.h"

#include <fmt/format.h>

#include "engine/store/world_prefs.h"
#include "game/ads/ad_state.h"
#include "game/host/host_callbacks.h"
#include "game/host/host_calls.h"

namespace game::ads {

void ADManager::describe(engine::TypeBuilder<ADManager>& t) {
    t.field("_title", &ADManager::_title);
    t.op("ShowADOnAnyWhere", &ADManager::ShowADOnAnyWhere);
    t.op("ShowADOnSelectCar", &ADManager::ShowADOnSelectCar);
    t.op("ShowADOnChangeColor", &ADManager::ShowADOnChangeColor);
    t.op("ShowADOnStart", &ADManager::ShowADOnStart);
    t.op("ShowADOnSetting", &ADManager::ShowADOnSetting);
    t.op("ShowADOnPause", &ADManager::ShowADOnPause);
    t.op("ShowADOnPlay", &ADManager::ShowADOnPlay);
    t.op("ShowGameOver", &ADManager::ShowGameOver);
    t.op("AskTitle", &ADManager::AskTitle);
    t.op("AskEmsil", &ADManager::AskEmsil);
    t.op("OrvoExit", &ADManager::OrvoExit);
    t.op("unlockCar", &ADManager::unlockCar);
    t.op("ColorAD", &ADManager::ColorAD);
    t.op("UnlockColor", &ADManager::UnlockColor, engine::FromOutside);
    t.op("SetTitle", &ADManager::SetTitle, engine::FromOutside);
}

ADManager& ADManager::Interself(engine::World& w) {
    AdState& s = ad_state(w);
    if (ADManager* m = s.Interself.get()) return *m;
    // The object is switched off before the component is added, so this instance's on_start does
    // not ask for the title and e-mail again.
    engine::Object* o = w.create("ADManager(Interself)");
    o->keep_across_scenes();
    o->set_active(false);
    ADManager* m = o->add<ADManager>();
    s.Interself = Ref<ADManager>(m);
    return *m;
}

void ADManager::on_start() {
    AskTitle();
    AskEmsil();
}

void ADManager::ask(const char* method) {
    ad_manager_call(world(), method);
}

void ADManager::unlockCar(std::string CarNum) {
    engine::World& w = world();
    // Checked before both routes, so a bad index reaches neither the host nor the garage callback.
    if (!vehicle_index(CarNum)) {
        w.log().warning(
            fmt::format("unlockCar: \"{}\" is not a vehicle index; nothing asked", CarNum));
        return;
    }
    // True means the host has the request; going on would unlock the car without waiting for its
    // answer.
    if (request(w, "unlockCar", {CarNum}, Failure::Silent)) return;
    w.log().line("unlockCar" + CarNum);
    deliver_host_callback(w, {kGarageObject, "CarSelectokCallBack", CarNum});
}

void ADManager::ColorAD(std::string ColorType) {
    engine::World& w = world();
    if (request(w, "UnlockColor", {kAdManagerObject, "UnlockColor", ColorType}, Failure::Silent))
        return;
    w.log().line("编辑器回调");
    // Same object and method as the host was given above, so UnlockColor does the storing either
    // way.
    deliver_host_callback(w, {kAdManagerObject, "UnlockColor", ColorType});
}

void ADManager::UnlockColor(std::string ColorType) {
    engine::World& w = world();
    // The text becomes a preferences key below, so it must pass as a colour key before anything is
    // written.
    if (std::string why = value_problem(CallbackValue::ColourKey, ColorType); !why.empty()) {
        w.log().warning(fmt::format("UnlockColor: {}; nothing stored", why));
        return;
    }
    // Stored before the refresh, so listeners that read the preferences find the colour already
    // unlocked.
    engine::store::prefs(w).set_text(ColorType, UnLockType);
    if (const auto& refresh = ad_state(w).colour_refresh) refresh();
}

void ADManager::SetTitle(std::string title) {
    if (ui::Text* t = _title.get())
        t->text = std::move(title);
    else
        world().log().line(fmt::format("ADManager has no title element for \"{}\"", title));
}

}  // namespace game::ads
