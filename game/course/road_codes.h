#pragma once
// The codes of the road course's junction volumes. A volume carries them as plain numbers
// (`InColl`, `OutColl`, `CollName`, `CollName2`), the way scripts and the inspector read them
// and `SceneJuhang` remembers the last lane and exit (`GvarIn`, `GvarOut`); the content that
// lays the volumes and the rules that judge them speak these names.
//
// A junction has four arms. Arms 1 and 3 stand under an ordinary head (left-turn lane, two
// straight lanes, right-turn lane), arms 2 and 4 under a head whose green carries the left
// arrow (a lane for left and straight, a straight lane, a right-turn lane). Right turns
// everywhere wait for the pedestrian head of the crosswalk they cross.
//
// The line and zone volumes carry their line code (`CollName`) the same way; the road-test
// penalties the road volumes raise are named here too.

namespace game {

/// What entering a stop-line or crosswalk volume marks (`InColl`).
enum class RoadLane : int {
    None = 0,
    Crosswalk1 = 1,  ///< the crosswalk in front of arm 1
    Crosswalk2 = 2,
    Crosswalk3 = 3,
    Crosswalk4 = 4,
    Arm1Left = 11,
    Arm1Straight = 12,
    Arm1Straight2 = 13,
    Arm1Right = 14,
    Arm2LeftStraight = 21,
    Arm2Straight = 22,
    Arm2Right = 23,
    Arm3Left = 31,
    Arm3Straight = 32,
    Arm3Straight2 = 33,
    Arm3Right = 34,
    Arm4LeftStraight = 41,
    Arm4Straight = 42,
    Arm4Right = 43,
};

/// What crossing a junction's exit line marks (`OutColl`): the arm left by, then the lane
/// from the centre outwards.
enum class RoadExit : int {
    None = 0,
    Arm1Lane1 = 11,
    Arm1Lane2 = 12,
    Arm1Lane3 = 13,
    Arm2Lane1 = 21,
    Arm2Lane2 = 22,
    Arm2Lane3 = 23,
    Arm3Lane1 = 31,
    Arm3Lane2 = 32,
    Arm3Lane3 = 33,
    Arm4Lane1 = 41,
    Arm4Lane2 = 42,
    Arm4Lane3 = 43,
};

/// What a volume inside the junction marks (`StopLinecollider1.InColl`).
enum class JunctionPath : int {
    Turning = 0,       ///< a turning path: the turning speed is judged
    LeftGuide1 = 111,  ///< the left-turn guide line cut by a turn from arm 4
    LeftGuide2 = 112,  ///< ... from arm 1
    LeftGuide3 = 113,  ///< ... from arm 2
    LeftGuide4 = 114,  ///< ... from arm 3
    RightEdge1 = 211,  ///< the right edge missed by a right turn from arm 1
    RightEdge2 = 212,  ///< ... from arm 2
    RightEdge3 = 213,  ///< ... from arm 3
    RightEdge4 = 214,  ///< ... from arm 4
};

/// `CollName2` of a waiting volume: which code of its head or lamp means go.
enum class WaitingGo : int {
    None = 0,
    Lamp = 1,       ///< the lamp's texture a band up (1.345)
    LeftArrow = 2,  ///< red with the left arrow (0.415)
    Green = 3,      ///< green (0.21)
};

constexpr int code(RoadLane c) {
    return static_cast<int>(c);
}
constexpr int code(RoadExit c) {
    return static_cast<int>(c);
}
constexpr int code(JunctionPath c) {
    return static_cast<int>(c);
}
constexpr int code(WaitingGo c) {
    return static_cast<int>(c);
}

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
enum class RoadFault : int {
    StopLine = 1,         ///< a stop line crossed against the signal
    WrongExit = 5,        ///< a junction left by an exit its lane does not lead to
    PedestrianWalk = 12,  ///< a crosswalk entered while pedestrians have walk
    RoadEdge = 14,
    FootPath = 15,
    CentreLine = 16,
    ForbiddenLane = 17,
    NoLaneChange = 20,
    Standstill = 22,
    SlowToDepart = 23,     ///< still waiting on go after the departure allowance
    TurnTooFast = 24,      ///< above 30 km/h on a turning path
    LeftGuideLine = 25,    ///< a left turn cut across its guide line
    RightEdgeMissed = 26,  ///< a right turn not kept to the right edge
    TopSpeed = 28,         ///< above 70 km/h in the junction
    NoTurnSignal = 29,     ///< a turn or the start without its indicator
    UturnNoSignal = 31,
    LaneChangeNoSignal = 32,
    LaneChangeSignalLate = 33,  ///< the signal came on less than 4 s before the change
    SignalLeftOn = 34,
    TwoLanesAtOnce = 35,
    WrongWay = 36,
    SlowZoneSpeed = 37,      ///< above 30 km/h in a slow zone
    NoStartSignal = 39,      ///< the start volume left without only the left indicator on
    StartSignalLeftOn = 40,  ///< the left indicator still on after the start
    ParkingArea = 41,
    SignalViolation = 47,  ///< driving on against the signal
    UturnOnGreen = 47,     ///< the same code, raised by a U-turn on green
};

constexpr int code(RoadLine c) {
    return static_cast<int>(c);
}
constexpr int code(RoadFault c) {
    return static_cast<int>(c);
}

}  // namespace game
