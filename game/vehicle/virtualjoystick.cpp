/*
 * Turns drags on a gate picture into a slot number, a knob position and, on release, a slider
 * value. A screen point is normalised to -1..1, the slot is chosen, and the knob is held to that
 * slot's column; letting go snaps it to a fixed rest position. The slot also depends on the
 * previous one, kept in GearNum, so the order of drags matters. shift_to runs the same steps
 * without a pointer.
 */
#include "game/vehicle/virtualjoystick.h"

#include <cmath>

namespace game {

namespace {
struct ReleaseSlot {
    engine::Vec2 knob;  // anchored position, pixels
    int lever;          // 1 R, 2 N, 3 D
};
// Indexed by GearNum: slot 0 gives lever 2, slots 1 to 5 give 3 and slot 6 gives 1.
constexpr ReleaseSlot kRelease[7] = {{{0, 0}, 2},   {{-80, 80}, 3}, {{-80, -80}, 3}, {{0, 80}, 3},
                                     {{0, -80}, 3}, {{80, 80}, 3},  {{80, -80}, 1}};
}  // namespace

void virtualjoystick::describe(engine::TypeBuilder<virtualjoystick>& t) {
    t.field("bgImg", &virtualjoystick::bgImg)
        .field("joystickImg", &virtualjoystick::joystickImg)
        .field("InputDirection", &virtualjoystick::InputDirection)
        .field("GearNum", &virtualjoystick::GearNum)
        .field("AutoSlider", &virtualjoystick::AutoSlider);
}

void virtualjoystick::on_start() {
    if (!bgImg) bgImg = object().get<engine::ui::Graphic>();
    auto* bg = bgImg.get();
    if (!bg) return;
    auto* trigger = bg->object().get<engine::ui::EventTrigger>();
    if (!trigger) trigger = bg->object().add<engine::ui::EventTrigger>();
    using Kind = engine::ui::PointerEventKind;
    Ref<virtualjoystick> self(this);
    trigger->on(Kind::Down).add([self](const engine::ui::PointerEvent& e) {
        if (auto* s = self.get()) s->OnPointerDown(e.position);
    });
    trigger->on(Kind::Drag).add([self](const engine::ui::PointerEvent& e) {
        if (auto* s = self.get()) s->OnDrag(e.position);
    });
    trigger->on(Kind::Up).add([self](const engine::ui::PointerEvent& e) {
        if (auto* s = self.get()) s->OnPointerUp(e.position);
    });
}

// Changing column within a row has to go through the neutral band, |y| below 0.25; until then the
// tests on g keep the old slot. From slot 1, (0, 0.8) still gives 1, but (0, 0.1) gives 0 and (0,
// 0.8) then gives 3.
int virtualjoystick::choose_slot(float x, float y, int g) {
    if (std::fabs(y) < 0.25f) return 0;
    if (std::fabs(x) < 0.25f && y > 0.25f && g != 1 && g != 5) return 3;
    if (std::fabs(x) < 0.25f && y < -0.25f && g != 2 && g != 6) return 4;
    if (x >= 0.7f && y > 0.25f && g != 1 && g != 3) return 5;
    if (x >= 0.7f && y < -0.25f && g != 2 && g != 4) return 6;
    if (x <= -0.7f && y > 0.25f && g != 3 && g != 5) return 1;
    if (x <= -0.7f && y < -0.25f && g != 4 && g != 6) return 2;
    return g;
}

void virtualjoystick::OnDrag(engine::Vec2 screen_point) {
    auto* bg = bgImg.get();
    if (!bg) return;
    auto& rect = engine::ui::rect_of(bg->object());
    const auto local = rect.screen_to_local(screen_point);
    if (!local) return;
    const engine::ui::Rect r = rect.rect();
    if (r.width <= 0 || r.height <= 0) return;
    // With pivot 1 and width 200, a local x of -50 gives -0.5 + 1 = 0.5; with pivot 0, 150 gives
    // 1.5 - 1 = 0.5.
    const float x = 2 * local->x / r.width + (rect.pivot.x == 1 ? 1.0f : -1.0f);
    const float y = 2 * local->y / r.height + (rect.pivot.y == 1 ? 1.0f : -1.0f);
    drag_to(x, y, r.size());
}

void virtualjoystick::drag_to(float x, float y, engine::Vec2 size) {
    // The slot is settled first because it decides how the knob is held. From neutral, (0.9, 0.9)
    // picks slot 5, which limits both to 0.7, so a 200 by 200 picture puts the knob at (70, 70).
    GearNum = choose_slot(x, y, GearNum);
    float X = x, Z = y;
    const int g = GearNum;
    if (g == 3 && y > 0.25f) {
        X = 0, Z = std::min(y, 0.7f);
    } else if (g == 4 && y < -0.25f) {
        X = 0, Z = std::max(y, -0.7f);
    } else if (g == 5 && y > 0.2f) {
        X = 0.7f, Z = std::min(y, 0.7f);
    } else if (g == 6 && y < -0.25f) {
        X = 0.7f, Z = std::max(y, -0.7f);
    } else if (g == 1 && y > 0.25f) {
        X = -0.7f, Z = std::min(y, 0.7f);
    } else if (g == 2 && y < -0.25f) {
        X = -0.7f, Z = std::max(y, -0.7f);
    } else if (g == 0) {
        X = std::clamp(x, -0.7f, 0.7f), Z = 0;
    }
    InputDirection = {X, 0, Z};
    if (auto* knob = joystickImg.get())
        engine::ui::rect_of(knob->object()).set_anchored_position({X * size.x / 2, Z * size.y / 2});
}

void virtualjoystick::shift_to(int slot) {
    static constexpr engine::Vec2 kSlotPoint[7] = {
        {0, 0}, {-0.9f, 0.8f}, {-0.9f, -0.8f}, {0, 0.8f}, {0, -0.8f}, {0.9f, 0.8f}, {0.9f, -0.8f}};
    if (slot < 0 || slot > 6) return;
    auto* bg = bgImg.get();
    const engine::Vec2 size =
        bg ? engine::ui::rect_of(bg->object()).rect().size() : engine::Vec2(200);
    // Going through neutral sets GearNum to 0; without it choose_slot would refuse a move such as
    // 1 to 3.
    drag_to(0, 0, size);
    drag_to(kSlotPoint[slot].x, kSlotPoint[slot].y, size);
    OnPointerUp({});
}

void virtualjoystick::OnPointerUp(engine::Vec2) {
    // GearNum is a public field, so a value outside 0..6 uses the neutral entry instead of
    // indexing past the table.
    const ReleaseSlot& slot = kRelease[GearNum >= 0 && GearNum <= 6 ? GearNum : 0];
    if (auto* knob = joystickImg.get())
        engine::ui::rect_of(knob->object()).set_anchored_position(slot.knob);
    if (auto* s = AutoSlider.get()) s->set_value(static_cast<float>(slot.lever));
}

}  // namespace game
