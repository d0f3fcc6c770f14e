#pragma once
// The codes of the road course's line and zone volumes (`CollName`) and the road-test
// penalties the road volumes raise. The volumes carry the line code as a plain number, the
// way scripts and the inspector read it; the content that lays them and the rules that judge
// them speak these names.

namespace game {

/// What a line or zone volume marks.
enum class RoadLine : int {
    None = 0,
    CrossHint = 40,       ///< before a crossroads where a right turn on red is allowed
    ForbiddenWay = 41,    ///< a way the course does not take
    SchoolSign = 30,      ///< the school zone's sign, both ends
    CourseEnd = 153,      ///< the end of the course
    NoLaneChange = 222,   ///< a section where lanes must not be changed
    ForbiddenLane = 555,  ///< a lane that must not be driven in
    CentreLine = 666,
    UturnLine = 701,
    RoadEdge = 888,
    FootPath = 999,
    WaitingPlace = 1000,  ///< where the car may stand only in N with the brake held
};

/// The road-test penalties raised by the road volumes (`SceneJuhang::Gamjum`).
enum class RoadPenalty : int {
    RoadEdge = 14,
    FootPath = 15,
    CentreLine = 16,
    ForbiddenLane = 17,
    NoLaneChange = 20,
    Standstill = 22,
    UturnNoSignal = 31,
    LaneChangeNoSignal = 32,
    LaneChangeSignalLate = 33,  ///< the signal came on less than 4 s before the change
    SignalLeftOn = 34,
    TwoLanesAtOnce = 35,
    WrongWay = 36,
    ParkingArea = 41,
    UturnOnGreen = 47,
};

constexpr int code(RoadLine c) {
    return static_cast<int>(c);
}
constexpr int code(RoadPenalty c) {
    return static_cast<int>(c);
}

}  // namespace game
