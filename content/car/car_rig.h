#pragma once
// The player's car built in code: body, wheels, lamps, lenses, wipers, seat belts,
// cameras and the controller, wired together. The cockpit kit wires the rest.
#include <string>

#include "content/car/car_tuning.h"
#include "engine/core/world.h"
#include "game/vehicle/car_controle_script_android.h"

namespace engine {
class WheelCollider;
}
namespace engine::render {
class Camera;
class Light;
class MeshRenderer;
}  // namespace engine::render

namespace content {

struct CarRig {
    engine::Object* car = nullptr;  ///< named "Car"
    game::CarControleScriptAndroid* controller = nullptr;
    engine::Object *headlight_aim_l = nullptr, *headlight_aim_r = nullptr;
    engine::render::Light *headlight_l = nullptr, *headlight_r = nullptr;
    engine::render::MeshRenderer *lens_fl = nullptr, *lens_rl = nullptr, *lens_fr = nullptr,
                                 *lens_rr = nullptr;
    engine::Object *wiper1 = nullptr, *wiper2 = nullptr;
    engine::Object *belt_l = nullptr, *belt_r = nullptr, *belt_l2 = nullptr, *belt_r2 = nullptr;
    engine::Animator *belt_l_ani = nullptr, *belt_r_ani = nullptr, *belt_l2_ani = nullptr,
                     *belt_r2_ani = nullptr;
    engine::render::Camera* inside_camera = nullptr;   ///< the driver's view
    engine::render::Camera* outside_camera = nullptr;  ///< behind and above the car
    engine::render::Camera* top_camera = nullptr;      ///< looking down on the car
    engine::Object* inside_view = nullptr;             ///< dashboard and pillars
};

/// Builds the car at `position` facing `yaw` degrees, tagged `tag`.
CarRig build_car(engine::World& w, const CarTuning& t, engine::Vec3 position, float yaw,
                 const char* tag);

/// A wheel of family `f` (radius, suspension, spring, damper) named `name` under `car`, at
/// `mount` in the car's frame.
engine::WheelCollider* add_wheel(engine::World& w, engine::Object* car, const WheelFamily& f,
                                 const std::string& name, engine::Vec3 mount);

/// Another starting place of the car's (`PositionPark`, `Position_Bus`): a marker named
/// `name` at `position` facing `yaw` degrees.
engine::Object* start_marker(engine::World& w, const char* name, engine::Vec3 position, float yaw);

}  // namespace content
