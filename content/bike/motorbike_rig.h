#pragma once
// The rideable motorbike of a free-driving scene: "Motorbike1" (body, two suspended wheels,
// the model, lamps, engine loop, the marker "CarDistanceObj_Car") inside `BikePack`, its
// chase camera `BikeCamera` and its canvas `CanvasBike`, handed to the cockpit, which shows
// them for car 12 and the car, its view and canvas for every other car. The skills and road
// tests keep the car: their scenes build no bike.
#include "content/car/car_rig.h"
#include "content/cockpit/cockpit_kit.h"

namespace game {
class MotorbikeController;
}

namespace content {

struct MotorbikeRig {
    engine::Object* pack = nullptr;  ///< "BikePack"
    engine::Object* bike = nullptr;  ///< "Motorbike1"
    game::MotorbikeController* controller = nullptr;
    engine::Object* camera = nullptr;  ///< "BikeCamera"
    engine::Object* canvas = nullptr;  ///< "CanvasBike"
};

/// Builds the bike at `position` facing `yaw` degrees, tagged `tag`, with its camera and canvas.
MotorbikeRig build_motorbike_rig(engine::World& w, engine::Vec3 position, float yaw,
                                 const std::string& tag);

/// Builds the bike at the car's place and wires it to the cockpit. Returns what the player
/// drives: "Motorbike1" when car 12 is chosen, else the car. Call it once the car is complete
/// (its fall guard is copied).
engine::Object* add_motorbike(engine::World& w, CarRig& car, Cockpit& cockpit);

}  // namespace content
