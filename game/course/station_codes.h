#pragma once
// The codes of the skills yard's station volumes. A volume carries an entry code (`InColl`)
// and a line code (`OutColl`) as plain numbers, the way scripts and the inspector read them
// and `SceneGinung` remembers the last of each (`GvarIn`, `GvarOut`); the content that lays
// the volumes and the rules that judge them speak these names.

namespace game {

/// What entering a volume marks.
enum class EntryCode : int {
    None = 0,
    TurnLine1 = 1,
    TurnLine2 = 2,
    ParkingEnter = 3,  ///< the T-parking's lane, before the bay
    ParkingPass = 4,   ///< past the bay, where the car backs from
    ParkingMouth = 5,  ///< the bay's front part
    ParkingBay = 6,    ///< the bay's back part
    HillStopFront = 7,
    HillStopRear = 8,
    TurnLine9 = 9,  ///< after the hill, on the way to the crossroads
    TurnLine10 = 10,
    Acceleration = 11,
    StopSouth = 111,  ///< the crossroads' stop lines, by the arm the car comes in on
    StopWest = 222,
    StopNorth = 333,
    StopEast = 444,
    CrossBox = 888,  ///< the crossroads box
};

/// What crossing a volume's line marks.
enum class LineCode : int {
    None = 0,
    TurnLine1 = 1,
    TurnLine2 = 2,
    TurnLine3 = 3,  ///< beyond the T-parking
    HillOverrun = 4,
    HillRollback = 5,
    HillSlideback = 6,
    TurnLine7 = 7,
    TurnLine8 = 8,
    TurnLine9 = 9,
    TurnLine10 = 10,
    TurnLine11 = 11,
    EndLine = 12,
    ParkingZone = 44,  ///< the lane before the bay's mouth
    ExitNorth = 111,   ///< the crossroads' exits, by the arm the car leaves on
    ExitWest = 222,
    ExitEast = 333,
    ExitSouth = 444,
};

constexpr int code(EntryCode c) {
    return static_cast<int>(c);
}
constexpr int code(LineCode c) {
    return static_cast<int>(c);
}

}  // namespace game
