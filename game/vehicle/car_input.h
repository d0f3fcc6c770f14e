#pragma once
// The player's hands on the car: the cockpit's pedal pictures, steering wheel, lever and gear
// stick read into what the drive-train runs on (a steer angle, a stick gear), and what a held
// pedal shows and locks. The cockpit kit wires those controls on the car's controller, where
// the scene, the desktop keys and the scripts reach them; the controller hands them over here
// as PlayerControls. A car without a CarInput has no player: something else drives it.
#include <optional>

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "game/names.h"
#include "game/vehicle/car_catalogue.h"

namespace game {

class SteeringWheel;
class virtualjoystick;

/// The controls the player drives with; any may be missing.
struct PlayerControls {
    ui::Graphic *accelerator = nullptr, *brake = nullptr, *clutch = nullptr;  ///< pedal pictures
    ui::Slider* lever = nullptr;            ///< the automatic gear lever
    engine::Object* stick_cover = nullptr;  ///< over the manual stick unless the clutch is held
    SteeringWheel* wheel = nullptr;
    virtualjoystick* stick = nullptr;
};

class CarInput : public engine::Component {
    JIAKAO_COMPONENT(CarInput)
  public:
    ObjRef BTN;  ///< a cockpit button that is unclickable while the brake is held

    enum class Pedal { Accelerator, Brake, Clutch };
    /// What pressing (`held`) or letting go of a pedal shows: its picture darkened while held;
    /// a held brake makes BTN unclickable and, pressed, enables the lever; a held clutch
    /// uncovers the manual stick.
    void pedal(Pedal p, bool held, const PlayerControls& c);
    /// The car chosen: the manual stick is covered on a car with a manual gearbox.
    void car_chosen(const CarInfo& car, const PlayerControls& c) const;

    /// The front wheels' steer angle in degrees from the steering wheel (none without one), which
    /// is given its return speed: fast above a speed figure of 5, else slowing with the speed
    /// (`speed_unrounded`), and none while `braking`.
    std::optional<float> steer(const PlayerControls& c, float speed_unrounded, bool braking) const;
    /// Degrees the steering wheel is turned (0 without one).
    float wheel_angle(const PlayerControls& c) const;
    /// The manual stick's slot, 0 (neutral) without a stick.
    int stick_gear(const PlayerControls& c) const;
};

}  // namespace game
