#pragma once
// The manual gear stick: a knob dragged over an H-gate picture, five gears and reverse.
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/link/cockpit_link.h"

namespace game {

using engine::Ref;

class virtualjoystick : public StickLink {
    JIAKAO_COMPONENT(virtualjoystick)
  public:
    Ref<engine::ui::Graphic> bgImg;
    Ref<engine::ui::Graphic> joystickImg;
    engine::Vec3 InputDirection{0};  ///< gate units: x -0.7..0.7 column, z -0.7..0.7 row
    int GearNum = 0;                 ///< 0 neutral, 1..5 forward gears, 6 reverse
    Ref<engine::ui::Slider> AutoSlider;

    /// One drag of a pointer that went down on the gate, at a screen point.
    void OnDrag(engine::Vec2 screen_point);
    void OnPointerDown(engine::Vec2) {}
    void OnPointerUp(engine::Vec2 screen_point);
    /// Moves the knob through neutral into `slot` and lets go, as a finger would.
    void shift_to(int slot);
    /// The slot chosen for a normalised gate position (-1..1 each way) from slot `current`.
    static int choose_slot(float x, float y, int current);
    int stick_gear() const override { return GearNum; }

    void on_start() override;

  private:
    /// One drag at a normalised gate position (-1..1 across the picture each way).
    void drag_to(float x, float y, engine::Vec2 picture_size);
};

}  // namespace game
