#pragma once
// The main menu's camera: a tour of waypoints for ever, a fade as each one is reached, the
// licence cards the player has earned, and the back key quitting. The garage stops it while
// a vehicle is chosen and starts it again when the choice is confirmed.
#include <vector>

#include "engine/time/routine.h"
#include "engine/ui/text.h"
#include "game/names.h"

namespace game {

class cameraMoveTest : public engine::Component {
    JIAKAO_COMPONENT(cameraMoveTest)
  public:
    Ref<engine::ui::Text> ButtonText;  ///< the garage's confirm caption
    std::vector<ObjRef> ToCamera;      ///< the waypoints, in order
    int i = 0;                         ///< the current waypoint
    float currentLerptime = 0;         ///< seconds on the current leg, at most LerpTime
    float LerpTime = 100;              ///< seconds of a leg's easing clock
    float Perc = 0;
    float Camdistance = 0;  ///< metres to the current waypoint
    ObjRef FadeShowAni;
    int SWvar = 0;  ///< 1 once the fade of this approach has started
    ObjRef Driverlicense1, Driverlicense2;
    int FreeJuhangvar1 = 0, FreeJuhangvar2 = 0;

    void on_start() override;
    void update() override;
    /// Restarts the tour when a confirmed choice closes the garage.
    void startCouR();
    void StartCoInvo();
    void CamFade();
    /// The tour: never ends by itself; stopped with the component's routines.
    engine::Routine Tour();

  private:
    /// Waypoint `i`, or null when there is none.
    engine::Object* waypoint() const;
};

}  // namespace game
