/*
 * Passes the player's controls both ways: pedal() and car_chosen() set what the cockpit shows,
 * while steer(), wheel_angle() and stick_gear() read the wheel and stick. The controls arrive with
 * the call as PlayerControls, and a missing one is skipped or gives a neutral result.
 */
#include "game/vehicle/car_input.h"

#include "engine/ui/selectable.h"
#include "game/vehicle/steering_wheel.h"
#include "game/vehicle/virtualjoystick.h"

namespace game {

void CarInput::describe(engine::TypeBuilder<CarInput>& t) {
    t.field("BTN", &CarInput::BTN);
}

void CarInput::pedal(Pedal p, bool held, const PlayerControls& c) {
    ui::Graphic* picture = p == Pedal::Accelerator ? c.accelerator
                           : p == Pedal::Brake     ? c.brake
                                                   : c.clutch;
    if (picture) picture->color.r = held ? 0.3f : 1.0f;
    if (p == Pedal::Brake) {
        if (auto* button = BTN.get())
            for (auto* s : button->get_all<ui::Selectable>()) s->interactable = !held;
        // Letting go of the brake does not disable the lever again.
        if (held && c.lever) c.lever->set_enabled(true);
    }
    if (p == Pedal::Clutch && c.stick_cover) c.stick_cover->set_active(!held);
}

void CarInput::car_chosen(const CarInfo& car, const PlayerControls& c) const {
    if (c.stick_cover) c.stick_cover->set_active(car.manual());
}

std::optional<float> CarInput::steer(const PlayerControls& c, float speed_unrounded,
                                     bool braking) const {
    if (!c.wheel) return std::nullopt;
    // Braking stops the return only at speeds up to 5; above that it stays 350. Speed 4 without
    // the brake gives 200.
    c.wheel->wheelReleasedSpeed =
        speed_unrounded > 5 ? 350.0f : (braking ? 0.0f : speed_unrounded * 50.0f);
    // A wheel turned 220 degrees steers by 12.
    return c.wheel->wheelAngle * 6.0f / 110.0f;
}

float CarInput::wheel_angle(const PlayerControls& c) const {
    return c.wheel ? c.wheel->wheelAngle : 0;
}

int CarInput::stick_gear(const PlayerControls& c) const {
    return c.stick ? c.stick->GearNum : 0;
}

}  // namespace game
