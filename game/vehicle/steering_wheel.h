#pragma once
// The on-screen steering wheel: grabbed and turned with one finger, or following the
// device's tilt. The car reads `wheelAngle` and writes `wheelReleasedSpeed`.
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace game {

using engine::Ref;

/// Unsigned angle in degrees (0..180) between the screen's up and `from` → `to`.
float angle_from_up(engine::Vec2 from, engine::Vec2 to);

class SteeringWheel : public engine::Component {
    JIAKAO_COMPONENT(SteeringWheel)
  public:
    Ref<engine::ui::Graphic> UI_Element;
    Ref<engine::ui::RectTransform> rectT;
    bool CarControlChk = false;  ///< false: touch wheel, true: tilt
    float centreAngleOffset = 0;
    engine::Vec2 centerPoint{0};  ///< screen points, y up
    float maximumSteeringAngle = 200;
    float wheelReleasedSpeed = 200;
    float wheelAngle = 0;
    float wheelPrevAngle = 0;
    bool wheelBeingHeld = false;

    float GetAngle() const { return wheelAngle; }
    float GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }
    void WheelSelect() { CarControlChk = false; }
    void TiltSelect() { CarControlChk = true; }
    void PressEvent(engine::Vec2 screen_point);
    void DragEvent(engine::Vec2 screen_point);
    void ReleaseEvent(engine::Vec2 screen_point);
    void UpdateRect();

    void on_start() override;
    void update() override;
};

}  // namespace game
