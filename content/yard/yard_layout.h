#pragma once
// The skills yard's plan: its roads, the wall round it and where each station lies, in metres
// from the yard's centre (x east, z north). The scenery, the walls, the station volumes and
// the minimap picture all read these numbers, so what the learner sees is what the examiner
// judges.
//
// The course: a central road runs north from the start box over the hill to the signalled
// crossroads; a ring road goes round the yard, and a cross road joins it to the crossroads
// from east and west. The car turns right at the crossroads, goes up the east ring to the
// garage on the north ring, backs in, leaves by the east ring and round the south and west
// rings, turns in from the west and left at the crossroads, accelerates on the central
// road north, and turns down the west ring through the emergency zones to the finish.
#include "content/yard/yard_frame.h"

namespace content::yard {

/// World position of a point of the plan on the road surface.
inline engine::Vec3 at(float x, float z, float y = 0) {
    return kCentre + engine::Vec3(x, y, z);
}

inline constexpr float kLane = 3.5f;  ///< metres; every road has one lane each way
inline constexpr float kRoad = 2 * kLane;

/// A straight road between two plan points along its centre line.
struct Road {
    engine::Vec2 a, b;
};
inline constexpr float kRingX = 36;       ///< east and west rings
inline constexpr float kRingSouth = -56;  ///< south ring
inline constexpr float kRingNorth = 54;   ///< north ring
inline constexpr float kCrossZ = 10;      ///< the cross road and the crossroads' centre
inline constexpr Road kRoads[] = {
    {{-kRingX, kRingSouth}, {kRingX, kRingSouth}},
    {{kRingX, kRingSouth}, {kRingX, kRingNorth}},
    {{kRingX, kRingNorth}, {-kRingX, kRingNorth}},
    {{-kRingX, kRingNorth}, {-kRingX, kRingSouth}},
    {{0, kRingSouth}, {0, kRingNorth}},
    {{-kRingX, kCrossZ}, {kRingX, kCrossZ}},
};
/// The wall round the yard: its inner faces stand this far beyond the ring roads' outer edges.
inline constexpr float kVerge = 2;
inline constexpr float kFenceX = kRingX + kLane + kVerge;  ///< east and west walls
inline constexpr float kFenceSouth = kRingSouth - kLane - kVerge;
inline constexpr float kFenceNorth = kRingNorth + kLane + kVerge;

// Station poses (plan x, z; the station's own +Z heading in degrees about +Y).
inline constexpr float kStartZ = -48;  ///< painted start box centre, central road northbound
/// The start volumes lie ahead of the painted box, so that a car taken from the box to a
/// practice station never leaves them.
inline constexpr float kStartVolumeZ = kStartZ + 4;
inline constexpr float kHillFootZ = -28;  ///< foot of the ramp
inline constexpr float kHillRun = 10;     ///< climb length
inline constexpr float kHillRise = 1;     ///< height of the top
inline constexpr float kHillTop = 4;      ///< flat top length
inline constexpr float kBayX = 18;        ///< garage mouth centre, south side of the north ring
inline constexpr float kBayMouthZ = kRingNorth - kLane;
inline constexpr float kAccelStartZ = 20;  ///< acceleration section, central road north
inline constexpr float kAccelLength = 26;
inline constexpr float kDrillZ = 40;  ///< first emergency zone, west ring southbound
inline constexpr float kDrillSpacing = 15;
inline constexpr float kFinishZ = -10;  ///< finish box entrance, west ring southbound

}  // namespace content::yard
