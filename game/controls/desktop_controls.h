#pragma once
// Keyboard, mouse and game controller for desktop play. They work the same on-screen controls
// a touch player uses: the pedals' press and release, the switch buttons, the lever, the
// stick, the wheel. Which key or controller input works which action is the player's
// (game/settings/bindings.h), the steering mode and sensitivity too. While a panel owns the
// keys (engine/ui/focus.h) they change nothing.
#include "engine/core/world.h"

namespace game {

namespace settings {
class Bindings;
}

class GearSwich;
class Subtitles;
class CarControleScriptAndroid;
class SteeringWheel;
class virtualjoystick;

class DesktopControls : public engine::Component {
    JIAKAO_COMPONENT(DesktopControls)
  public:
    engine::Ref<GearSwich> cockpit;
    engine::Ref<CarControleScriptAndroid> car;
    engine::Ref<SteeringWheel> wheel;
    engine::Ref<virtualjoystick> stick;
    engine::Ref<engine::Object> help_panel;
    engine::Ref<Subtitles> subtitles;
    float wheel_turn_speed = 420;  ///< degrees of wheel per second while a key is held

    void update() override;

  private:
    void go_back();
    void pedal(bool held, bool& was, void (CarControleScriptAndroid::*press)(),
               void (CarControleScriptAndroid::*release)());
    void steer(const settings::Bindings& keys);
    void switches(const settings::Bindings& keys);
    void gears(const settings::Bindings& keys);
    bool accel_ = false, brake_ = false, clutch_ = false, steering_ = false;
    float mouse_x_ = 0;  ///< window pixels, last frame (steering by mouse drag)
};

}  // namespace game
