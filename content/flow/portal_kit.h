#pragma once
// The portals the player drives into, with what shows them: the parking lot's entrance from
// the free-drive city and its exit back, and the gift vehicles hidden in the city.
#include "engine/core/world.h"

namespace content {

/// In the free-drive city: `ParkingEnter` a few metres into the car park beside the east
/// road, under a parking sign facing the traffic, and the two gifts (`CarGift` at the west end of
/// the second cross street, `CarGift_Bike` at the south end of the east road), each a glowing box
/// under a beam of light.
void add_city_portals(engine::World& w);

/// A car's starting place: a position on the ground and a turn (degrees from +Z towards +X).
struct StartPlace {
    engine::Vec3 position;
    float yaw;
};
/// Where a car coming back from the parking lot starts in the city: in the car park's
/// driveway just outside `ParkingEnter`, facing away from it towards the east road.
StartPlace parking_return();

/// In the parking lot: `ParkingExit` along the inside of the gate of `width` metres whose
/// inner face is centred on `gate` (the lot lies towards +z), under an exit sign.
void add_parking_exit(engine::World& w, engine::Vec3 gate, float width);

}  // namespace content
