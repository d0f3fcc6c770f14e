#pragma once
// The loading screen of the menus and the end-of-test panels: a handler per mode writes the
// mode and starts loading its scene behind a fade and a progress bar.
#include "engine/anim/animator.h"
#include "engine/time/routine.h"
#include "engine/ui/graphic.h"
#include "game/names.h"

namespace game {

/// A request of the loading screen: the handler's number, the scene it loads, its advert
/// request and the mode it writes.
enum class LoadRequest : int { Skills = 1, Road = 2, Menu = 3, FreeDrive = 4, HighWay = 5 };

class LoadingScreen : public engine::Component {
    JIAKAO_COMPONENT(LoadingScreen)
  public:
    /// `Puvar` once the load of the pending request has started.
    static constexpr int kStarted = 6;

    SoundRef ButtonSound;                        ///< click of the handlers
    std::string levelToLoad;                     ///< kept for the scene's data; not read
    Ref<ui::Image> loadingBar2;                  ///< the load's progress as its fill, 0..1
    int Puvar = 0;                               ///< pending request 1..5, kStarted, else idle
    ObjRef BarImg;                               ///< kept for the scene's data; not read
    ObjRef FadeScreen;                           ///< shown when a request is made
    Ref<engine::Animator> FadeScreenAni;         ///< enabled once the progress reaches 0.4
    ObjRef FadeOut;                              ///< kept for the scene's data; not read
    float loadingTime = 1;                       ///< seconds: rate of the decorative bar
    Ref<ui::Image> loadingBar;                   ///< the decorative bar, emptied at scene start
    int FreeJuhangvar1 = 0, FreeJuhangvar2 = 0;  ///< kept for the scene's data; not read

    void Pu1() { request(LoadRequest::Skills); }
    void Pu2() { request(LoadRequest::Road); }
    void Pu3() { request(LoadRequest::Menu); }
    void Pu4() { request(LoadRequest::FreeDrive); }
    void Pu5() { request(LoadRequest::HighWay); }
    /// The parking lot's entry of the menu: the click and the fade, then
    /// "MiddleScene_Parking" behind the bar at once; the mode is left as it is.
    void PuParking();

    /// Loads `level` asynchronously, showing its progress on `loadingBar2` each frame.
    engine::Routine DisplayLoadingScreen(std::string level);

    void on_start() override;
    void update() override;

  private:
    void request(LoadRequest r);
};

}  // namespace game
