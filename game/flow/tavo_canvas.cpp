/*
 * Runs one start canvas that outlives its scene, with the per-world TavoEvents as the meeting
 * point. The first canvas to start subscribes to the events and records itself there; a later one
 * finds that record, destroys itself and reopens the first one's start button. StartGame launches
 * a routine that loads the menu behind the loading panel and finishes by raising the information
 * panel.
 */
#include "game/flow/tavo_canvas.h"

#include "engine/scenes/scenes.h"
#include "game/ads/ad_requests.h"

namespace game {

namespace {
/// The main menu's place in the scene list.
constexpr int kMenuPosition = 1;
/// From this progress on the slider shows a full bar.
constexpr float kShownFull = 0.9f;

void show(const ObjRef& o, bool on) {
    if (auto* p = o.get()) p->set_active(on);
}
}  // namespace

TavoEvents& tavo_events(engine::World& w) {
    if (auto* e = w.system<TavoEvents>()) return *e;
    return *w.add_system<TavoEvents>();
}

void TavoEvents::scene_unloading(engine::World&) {
    if (auto* c = canvas.get()) show(c->HomePanel, false);
}

void Tavo_CanvasController::describe(engine::TypeBuilder<Tavo_CanvasController>& t) {
    t.field("HomePanel", &Tavo_CanvasController::HomePanel)
        .field("LoadingPanel", &Tavo_CanvasController::LoadingPanel)
        .field("PausePanel", &Tavo_CanvasController::PausePanel)
        .field("StartButton", &Tavo_CanvasController::StartButton)
        .field("LoadingSlider", &Tavo_CanvasController::LoadingSlider)
        .field("_infoText", &Tavo_CanvasController::_infoText)
        .field("progressValue", &Tavo_CanvasController::progressValue)
        .op("StartGame", &Tavo_CanvasController::StartGame, engine::FromOutside)
        .op("LoadFirstScene", &Tavo_CanvasController::LoadFirstScene)
        .op("ShowPauseInfo", &Tavo_CanvasController::ShowPauseInfo, engine::FromOutside)
        .op("closeallPanel", &Tavo_CanvasController::closeallPanel, engine::FromOutside);
}

void Tavo_CanvasController::on_start() {
    TavoEvents& events = tavo_events(world());
    // A duplicate returns before subscribing, so its subscription ids stay 0 and on_destroy
    // removes nothing on its behalf.
    if (Tavo_CanvasController* first = events.canvas.get(); first && first != this) {
        // The start scene again: the kept canvas shows its start button once more.
        object().destroy();
        first->closeallPanel();
        show(first->HomePanel, true);
        return;
    }
    close_sub_ = events.ALL_Tavo_Panel_Close.add([this] { closeallPanel(); });
    pause_sub_ = events.ShowPausePanel.add([this](std::string s) { ShowPauseInfo(std::move(s)); });
    events.canvas = this;
    object().keep_across_scenes();
    if (auto* s = LoadingSlider.get()) s->interactable = false;
    // Raised after subscribing, so this canvas closes its own panels too; HomePanel has to be
    // shown afterwards or it would be hidden again.
    events.ALL_Tavo_Panel_Close.invoke();
    if (auto* b = StartButton.get()) b->on_click.bind(*this, "StartGame");
    show(HomePanel, true);
}

void Tavo_CanvasController::on_destroy() {
    // Looks the system up without tavo_events(), which would create one during teardown.
    if (auto* events = world().system<TavoEvents>()) {
        if (close_sub_) events->ALL_Tavo_Panel_Close.remove(close_sub_);
        if (pause_sub_) events->ShowPausePanel.remove(pause_sub_);
    }
}

void Tavo_CanvasController::StartGame() {
    tavo_events(world()).ALL_Tavo_Panel_Close.invoke();
    show(LoadingPanel, true);
    start_routine("LoadFirstScene", LoadFirstScene());
}

engine::Routine Tavo_CanvasController::LoadFirstScene() {
    auto* scenes = engine::scenes(world());
    if (!scenes) co_return;
    double t = 0;  // seconds of real time since the load began
    const auto load = scenes->load_async(world(), kMenuPosition);
    if (!load) co_return;  // logged by the scene manager
    while (!load->done) {
        // Progress 0.45 shows as 0.45, but 0.9 already shows as 1, while the loop still waits for
        // `done`.
        progressValue = load->progress < kShownFull ? load->progress : 1;
        if (auto* s = LoadingSlider.get()) s->set_value(progressValue);
        co_await engine::next_frame();
        t += world().clock().unscaled_delta();
    }
    // Only the remainder is waited: a load of 0.5 s leaves 1.5 s, one of 3 s leaves none. The wait
    // counts real time because the clock is stopped meanwhile.
    if (t < MINI_LOADING_TIME) {
        world().clock().set_scale(0);
        co_await engine::realtime_seconds(MINI_LOADING_TIME - t);
    }
    world().clock().set_scale(1);
    TavoEvents& events = tavo_events(world());
    // Closing comes first, since this event also hides PausePanel, which the next one shows.
    events.ALL_Tavo_Panel_Close.invoke();
    events.ShowPausePanel.invoke("进入游戏");
}

void Tavo_CanvasController::ShowPauseInfo(std::string str) {
    ads::tavo(world(), ads::Placement::ShowOPPO);
    ads::tavo(world(), ads::Placement::ShowVIVO);
    show(PausePanel, true);
    if (auto* t = _infoText.get()) t->text = std::move(str);
}

void Tavo_CanvasController::closeallPanel() {
    show(HomePanel, false);
    show(LoadingPanel, false);
    show(PausePanel, false);
}

}  // namespace game
