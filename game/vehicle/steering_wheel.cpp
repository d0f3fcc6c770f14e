/*
 * Turns a UI image into a steering wheel whose angle, in degrees and positive clockwise, comes
 * from pointer drags or from the tilt of the device. The pointer handlers add up changes of angle
 * about centerPoint; each frame the angle is then replaced by the tilt, or run back to zero if
 * nobody holds the wheel, and shown as the image's rotation. UpdateRect has to run again whenever
 * the image moves on the screen, since drags are measured from the centre it stored.
 */
#include "game/vehicle/steering_wheel.h"

#include <cmath>

namespace game {

// Gives 0 to 180 degrees without telling left from right; DragEvent settles the side. The clamp
// keeps rounding from pushing acos outside its domain.
float angle_from_up(engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 d = to - from;
    const float len = glm::length(d);
    if (len < 1e-6f) return 0;
    return glm::degrees(std::acos(std::clamp(d.y / len, -1.0f, 1.0f)));
}

void SteeringWheel::describe(engine::TypeBuilder<SteeringWheel>& t) {
    t.field("UI_Element", &SteeringWheel::UI_Element)
        .field("rectT", &SteeringWheel::rectT)
        .field("CarControlChk", &SteeringWheel::CarControlChk)
        .field("centreAngleOffset", &SteeringWheel::centreAngleOffset)
        .field("centerPoint", &SteeringWheel::centerPoint)
        .field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle)
        .field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed)
        .field("wheelAngle", &SteeringWheel::wheelAngle)
        .field("wheelPrevAngle", &SteeringWheel::wheelPrevAngle)
        .field("wheelBeingHeld", &SteeringWheel::wheelBeingHeld)
        .op("WheelSelect", &SteeringWheel::WheelSelect, engine::FromOutside)
        .op("TiltSelect", &SteeringWheel::TiltSelect, engine::FromOutside)
        .op("UpdateRect", &SteeringWheel::UpdateRect);
}

void SteeringWheel::on_start() {
    auto* image = UI_Element.get();
    if (!image) return;
    rectT = &engine::ui::rect_of(image->object());
    auto* trigger = image->object().get<engine::ui::EventTrigger>();
    if (!trigger) trigger = image->object().add<engine::ui::EventTrigger>();
    using Kind = engine::ui::PointerEventKind;
    // The listeners hold a reference they test at each event instead of a bare pointer to this
    // component.
    Ref<SteeringWheel> self(this);
    trigger->on(Kind::Down).add([self](const engine::ui::PointerEvent& e) {
        if (auto* s = self.get()) s->PressEvent(e.position);
    });
    trigger->on(Kind::Drag).add([self](const engine::ui::PointerEvent& e) {
        if (auto* s = self.get()) s->DragEvent(e.position);
    });
    trigger->on(Kind::Up).add([self](const engine::ui::PointerEvent& e) {
        if (auto* s = self.get()) s->ReleaseEvent(e.position);
    });
    UpdateRect();
}

void SteeringWheel::UpdateRect() {
    auto* r = rectT.get();
    if (!r) return;
    const auto corners = r->screen_corners();
    engine::Vec2 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    centerPoint = {lo.x + (hi.x - lo.x) / 2, hi.y - (hi.y - lo.y) / 2};
}

void SteeringWheel::PressEvent(engine::Vec2 p) {
    wheelBeingHeld = true;
    // Taking the angle at the grip makes the first drag add only the movement since, so the wheel
    // does not jump to the finger.
    wheelPrevAngle = angle_from_up(centerPoint, p);
}

void SteeringWheel::DragEvent(engine::Vec2 p) {
    const float a = angle_from_up(centerPoint, p);
    // Close to the centre a tiny movement swings the angle widely, so it is not added; the
    // previous angle is still updated below, which avoids a jump on leaving this zone.
    if (glm::distance(p, centerPoint) > 20) {
        // The angle from up grows clockwise on the right and anticlockwise on the left. Going from
        // 30 to 50 on the right adds 20, and so does going from 50 to 30 on the left.
        wheelAngle += p.x > centerPoint.x ? a - wheelPrevAngle : -(a - wheelPrevAngle);
    }
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(engine::Vec2 p) {
    DragEvent(p);
    wheelBeingHeld = false;
}

void SteeringWheel::update() {
    if (CarControlChk) {
        const engine::Vec3 acc = world().input().acceleration();
        // 0 - y keeps a flat phone at +0, so it reads as no roll rather than half a turn.
        wheelAngle = (std::atan2(acc.x, 0.0f - acc.y) * 57.29578f + centreAngleOffset) * 3;
    } else if (!wheelBeingHeld && std::fabs(wheelAngle) > 1e-5f) {
        const float step = wheelReleasedSpeed * world().clock().delta();
        // A step larger than what is left would overshoot and swing about zero. With steps of 6,
        // an angle of 10 goes to 4 and then to 0.
        if (std::fabs(step) > std::fabs(wheelAngle)) {
            wheelAngle = 0;
        } else {
            wheelAngle += wheelAngle > 0 ? -step : step;
        }
    }
    if (auto* image = UI_Element.get()) image->object().set_local_euler_angles({0, 0, -wheelAngle});
}

}  // namespace game
