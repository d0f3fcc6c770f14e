#pragma once
// The steps of the cockpit's road-test instructions at the start and the end of the road
// test. Kept, like the skills test's, as a plain number in `GearSwich::audiovar`.

namespace game {

enum class RoadStep : int {
    Begin = 0,
    Seated = 1,               ///< waiting for the belt, the key off
    StartEngine = 2,          ///< asked to start the engine
    ReleaseParkingBrake = 3,  ///< asked to release the parking brake
    ShiftToDrive = 4,         ///< asked for D (first gear in a manual car)
    LeftSignal = 5,           ///< asked for the left signal
    Driving = 6,              ///< the drive, judged by the road-course volumes
    ToRightmostLane = 28,     ///< set by the finish volume: stop in the rightmost lane
    Stopping = 29,            ///< the right signal, then parking brake and P
    Over = 30,
};

}  // namespace game
