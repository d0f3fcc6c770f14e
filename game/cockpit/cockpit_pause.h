#pragma once
// The cockpit's pause menu, camera views and ways out of a driving scene: pause and resume,
// restart the test or the drive, go home to the main menu, leave the application, and the
// four camera views with the interior model of the chosen car. The one writer of
// `SWCameraV`, of the pause menu's children (under the scene object "Panel", found by name
// each time) and of which camera, listener, canvas and interior model shows.
#include <array>

#include "game/cockpit/gear_swich.h"

namespace game {

/// The pause menu's children under "Panel", shown and hidden together.
inline constexpr std::array<const char*, 8> kPauseMenuChildren = {
    "menuback",   "CONTINUEButton", "AGAINButton", "EXITButton",
    "HOMEButton", "HandleControl",  "TiltControl", "SoundControl"};

struct PauseMenu {
    GearSwich& g;

    /// The view from behind the car (its camera and listener alone enabled, `CanvasUP`
    /// shown), with no interior model, as every scene starts.
    void started();
    void pause();
    void continuebtn();
    void playagainbtn();
    void playagainbtnParking();
    void playagainbtnHighway();
    void LoadSceneInParking();
    void LoadSceneHighway();
    void escapebtn();
    void homebtn();
    void LoadSceneIn();
    void LoadSceneIn2();
    void SWCamera();

    /// A penalty panel (the skills test's or the road test's) is up.
    bool penalty_panel_up() const;
    /// The pause menu is open (its resume button shows).
    bool menu_open() const;

  private:
    void show_menu(bool on);
    /// The scene at list position `position` with time running, the menu closed and the
    /// listener on.
    void restart_at(int position);
    void show_interior(bool on);
};

/// One of the controller's object fields.
using ObjField = ObjRef GearSwich::*;
/// The interior model the driver's seat shows for car number `car`.
ObjField interior_of(int car);

}  // namespace game
