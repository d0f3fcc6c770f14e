/*
 * Turns a menu button into a scene load behind a fade. A numbered handler goes through request(),
 * which shows the fade, stores the mode and leaves its number in Puvar; update() then looks that
 * number up and starts the loading routine. The parking entry starts the routine itself. The
 * routine drives the progress bar frame by frame, or clears the fade and goes idle when the scene
 * name is unknown.
 */
#include "game/flow/loading_screen.h"

#include <optional>

#include <fmt/format.h>

#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"
#include "game/ads/ad_requests.h"
#include "game/flow/pref_keys.h"

namespace game {

namespace {

struct RequestRow {
    LoadRequest request;
    const char* scene;
    std::optional<ads::Placement> advert;  ///< asked of the host before anything else
    pref::SceneCheck mode;                 ///< written to "SceneCheck"
};

// Road and FreeDrive load the same scene, so only the stored mode tells them apart. A nullopt
// advert means none is asked for.
constexpr RequestRow kRequests[] = {
    {LoadRequest::Skills, "MiddleScene_Ginung", std::nullopt, pref::SceneCheck::Skills},
    {LoadRequest::Road, "MiddleScene_Juhang", ads::Placement::Show233, pref::SceneCheck::Road},
    {LoadRequest::Menu, "New_first_Scene", ads::Placement::ShowADOnBack, pref::SceneCheck::Menu},
    {LoadRequest::FreeDrive, "MiddleScene_Juhang", ads::Placement::Show233,
     pref::SceneCheck::FreeDrive},
    {LoadRequest::HighWay, "MiddleScene_HighWay", std::nullopt, pref::SceneCheck::HighWay},
};

// Takes the raw number because Puvar also holds values that are no request: 0 and kStarted (6)
// match no row and give null.
const RequestRow* row_of(int puvar) {
    for (const RequestRow& r : kRequests)
        if (static_cast<int>(r.request) == puvar) return &r;
    return nullptr;
}

/// Progress at which the fade's animator starts.
constexpr float kFadeAt = 0.4f;
/// The decorative bar stops filling here.
constexpr float kDecorativeFull = 0.85f;

}  // namespace

void LoadingScreen::describe(engine::TypeBuilder<LoadingScreen>& t) {
    t.field("ButtonSound", &LoadingScreen::ButtonSound)
        .field("levelToLoad", &LoadingScreen::levelToLoad)
        .field("loadingBar2", &LoadingScreen::loadingBar2)
        .field("Puvar", &LoadingScreen::Puvar)
        .field("BarImg", &LoadingScreen::BarImg)
        .field("FadeScreen", &LoadingScreen::FadeScreen)
        .field("FadeScreenAni", &LoadingScreen::FadeScreenAni)
        .field("FadeOut", &LoadingScreen::FadeOut)
        .field("loadingTime", &LoadingScreen::loadingTime)
        .field("loadingBar", &LoadingScreen::loadingBar)
        .field("FreeJuhangvar1", &LoadingScreen::FreeJuhangvar1)
        .field("FreeJuhangvar2", &LoadingScreen::FreeJuhangvar2)
        .op("Pu1", &LoadingScreen::Pu1, engine::FromOutside)
        .op("Pu2", &LoadingScreen::Pu2, engine::FromOutside)
        .op("Pu3", &LoadingScreen::Pu3, engine::FromOutside)
        .op("Pu4", &LoadingScreen::Pu4, engine::FromOutside)
        .op("Pu5", &LoadingScreen::Pu5, engine::FromOutside)
        .op("PuParking", &LoadingScreen::PuParking, engine::FromOutside)
        .op("DisplayLoadingScreen", &LoadingScreen::DisplayLoadingScreen);
}

void LoadingScreen::on_start() {
    if (auto* bar = loadingBar.get()) bar->fill_amount = 0;
}

void LoadingScreen::request(LoadRequest r) {
    // Dereferenced unchecked: each LoadRequest value has a row in kRequests, and a new value needs
    // one too.
    const RequestRow& row = *row_of(static_cast<int>(r));
    if (row.advert) ads::tavo(world(), *row.advert);
    if (auto* s = ButtonSound.get()) s->play();
    Puvar = static_cast<int>(r);
    if (auto* fade = FadeScreen.get()) fade->set_active(true);
    engine::store::prefs(world()).set_int(pref::kSceneCheck, static_cast<int>(row.mode));
}

// Puvar is not touched, so update() starts no load for this entry.
void LoadingScreen::PuParking() {
    if (auto* s = ButtonSound.get()) s->play();
    if (auto* fade = FadeScreen.get()) fade->set_active(true);
    start_routine("DisplayLoadingScreen", DisplayLoadingScreen("MiddleScene_Parking"));
}

void LoadingScreen::update() {
    // Comes before the request is taken, since that overwrites Puvar. The loadingTime test keeps
    // the division off zero; with loadingTime 2, a 0.02 s frame adds 0.01.
    if (Puvar == static_cast<int>(LoadRequest::Menu) && loadingTime > 0)
        if (auto* bar = loadingBar.get(); bar && bar->fill_amount <= kDecorativeFull)
            bar->fill_amount += world().clock().delta() / loadingTime;
    if (const RequestRow* row = row_of(Puvar)) {
        // Written before the routine starts, so the next update finds no row and a reset to 0
        // inside the routine is not overwritten.
        Puvar = kStarted;
        start_routine("DisplayLoadingScreen", DisplayLoadingScreen(row->scene));
    }
}

// The name is taken by value, so the coroutine keeps its own string after the caller's temporary
// is gone.
engine::Routine LoadingScreen::DisplayLoadingScreen(std::string level) {
    auto* scenes = engine::scenes(world());
    if (!scenes) co_return;
    if (!scenes->catalog().by_name(level)) {
        // Nothing to wait for: the player stays where he is, with the screen clear again.
        world().log().warning(
            fmt::format("the loading screen has no scene named \"{}\" to load; "
                        "staying in {}",
                        level, scenes->active()));
        if (auto* fade = FadeScreen.get()) fade->set_active(false);
        Puvar = 0;
        co_return;
    }
    const auto load = scenes->load_async(world(), level);
    // A load already done on entry skips the loop, leaving the bar and the animator untouched.
    while (!load->done) {
        if (auto* bar = loadingBar2.get()) bar->fill_amount = load->progress;
        if (load->progress >= kFadeAt)
            if (auto* ani = FadeScreenAni.get()) ani->set_enabled(true);
        co_await engine::next_frame();
    }
}

}  // namespace game
