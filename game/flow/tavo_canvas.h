#pragma once
// The publisher's start canvas, which lives across scenes once made: the start button, a
// loading bar held up for a minimum time while the main menu loads, and a panel with a line
// of information. Scene elements reach it through two overlay-wide events.
#include <string>

#include "engine/time/routine.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/names.h"

namespace game {

class Tavo_CanvasController;

/// The overlay's events, one set per world: any element raises them, whoever subscribed
/// answers.
struct TavoEvents : engine::System {
    engine::ui::UiEvent<> ALL_Tavo_Panel_Close;       ///< every overlay panel closes
    engine::ui::UiEvent<std::string> ShowPausePanel;  ///< the information panel with a line
    Ref<Tavo_CanvasController> canvas;                ///< the start canvas kept across scenes

    /// The start button belongs to the start scene: leaving it by any way hides it.
    void scene_unloading(engine::World& w) override;
};

/// The world's overlay events, made on first use.
TavoEvents& tavo_events(engine::World& w);

class Tavo_CanvasController : public engine::Component {
    JIAKAO_COMPONENT(Tavo_CanvasController)
  public:
    /// Seconds of real time the loading panel stays up at least, with time frozen.
    static constexpr float MINI_LOADING_TIME = 2;

    ObjRef HomePanel, LoadingPanel, PausePanel;
    Ref<ui::Button> StartButton;
    Ref<ui::Slider> LoadingSlider;  ///< the load's progress, 0..1; the player cannot move it
    Ref<ui::Text> _infoText;        ///< the information panel's line
    float progressValue = 0;        ///< what the slider shows

    /// The start button: closes every panel, shows the loading panel and loads the menu.
    void StartGame();
    /// Loads scene-list position 1, keeping the loading panel up for MINI_LOADING_TIME.
    engine::Routine LoadFirstScene();
    /// Asks the host for its vendor adverts and shows `str` on the information panel.
    void ShowPauseInfo(std::string str);
    void closeallPanel();

    void on_start() override;
    void on_destroy() override;

  private:
    int close_sub_ = 0, pause_sub_ = 0;
};

}  // namespace game
