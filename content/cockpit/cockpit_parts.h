#pragma once
// The small builders `build_cockpit` is made of, each adding one group of the cockpit and
// wiring it to the controller and the car.
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "game/cockpit/gear_swich.h"
#include "game/vehicle/car_controle_script_android.h"

namespace game {
class SteeringWheel;
class Subtitles;
class virtualjoystick;
}  // namespace game

namespace content::cockpit {

/// What every builder adds to: the controller's object, the driver's canvas, the two
/// components they wire.
struct Parts {
    engine::World& w;
    engine::Object& cockpit;
    engine::Object& up;  ///< the controls' canvas
    game::GearSwich& g;
    game::CarControleScriptAndroid& car;
};

/// The cockpit's dark panel colour.
inline constexpr engine::Color kShade{0.05f, 0.07f, 0.1f, 0.72f};

/// A button on `o` calling `op` of `target`.
engine::ui::Button& button(engine::Object& o, engine::Component& target, const char* op);
/// A hidden hint arrow.
engine::Object& hint(engine::Object& parent, const char* name, engine::Vec2 anchor,
                     engine::Vec2 pos, float turn_degrees = 0);

// The controls (cockpit_controls.cpp).
void switch_row(const Parts& p);
game::SteeringWheel& steering_wheel(const Parts& p);
void pedals(const Parts& p);
/// The automatic lever; returns its slider.
engine::ui::Slider& auto_lever(const Parts& p);
game::virtualjoystick& manual_stick(const Parts& p, engine::ui::Slider& lever);

}  // namespace content::cockpit
