#pragma once
// The interior models seen from the driver's seat, one per kind of car: the dashboard with
// its speedometer and rev counter, the steering column, the windscreen pillars and the
// rear-view mirror's frame. Hung under the driver's camera, so that they keep their place
// before the driver's eyes wherever a car puts the camera; all hidden until the
// driver's-seat view shows the one for the chosen car. Each is loaded from
// assets/models/interior<N>.glb (tools/models/cars.py; N its place in the list below) or,
// when its file cannot be used, built in code. Each gauge's needle is
// "<gauge>_frame/<gauge>_needle", turning about its up axis; a model's "steering_wheel"
// turns with the car's steering wheel.
#include "content/car/car_rig.h"
#include "game/cockpit/gear_swich.h"

namespace content {

/// Builds the five interior models and wires them to the controller's `InsideView`,
/// `InsideViewSuperCar`, `InsideViewK9`, `InsideViewFerrari` and `InsideViewBugatti`.
void build_interiors(engine::World& w, CarRig& rig, game::GearSwich& g);

}  // namespace content
