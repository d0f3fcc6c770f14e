#pragma once
// The highway's plan: a centre line of straights and gentle curves several kilometres long,
// the cross-section measured from it (a grass median, three lanes and a hard shoulder each
// way, barriers), the on-ramps joining it, and the traffic loops along its lanes. Metres;
// x east, z north; s is the distance along the centre line, offsets are to its right
// (positive: the northbound carriageway, driven away from s = 0).
#include <vector>

#include "engine/core/math.h"

namespace content::highway {

using engine::Vec2;

/// One leg of the centre line: a straight (radius 0) or an arc turning right (degrees > 0)
/// or left.
struct Leg {
    float length;  ///< metres; for an arc, along it
    float radius;  ///< metres, 0 for a straight
    float turn;    ///< +1 right, -1 left
};
inline constexpr Leg kLegs[] = {
    {700, 0, 0}, {520, 1200, 1}, {650, 0, 0}, {610, 1000, -1},
    {550, 0, 0}, {300, 1500, 1}, {470, 0, 0},
};

// The cross-section, metres out from the centre line on either side.
inline constexpr float kMedianBarrier = 5.5f;  ///< the median's barrier
inline constexpr float kInnerEdge = 6.5f;      ///< the inner edge of the carriageway
inline constexpr float kLaneWidth = 3.75f;
inline constexpr int kLanes = 3;
inline constexpr float kShoulderFrom = kInnerEdge + kLanes * kLaneWidth;  ///< 17.75
inline constexpr float kShoulderWidth = 3;
inline constexpr float kOuterBarrier = kShoulderFrom + kShoulderWidth + 0.5f;  ///< 21.25
/// The turning plazas at both ends, beyond s = 0 and s = length (metres deep).
inline constexpr float kPlazaDepth = 26;

/// The centre of lane `lane` (0 the inside lane), metres out.
constexpr float lane_offset(int lane) {
    return kInnerEdge + kLaneWidth * (float(lane) + 0.5f);
}

/// A point of the centre line: where, which way along it, and the right-hand side.
struct Station {
    float s;
    Vec2 at, forward, right;
    Vec2 out(float offset) const { return at + right * offset; }
};

class CentreLine {
  public:
    CentreLine();
    float length() const { return length_; }
    /// The station `s` metres along; beyond either end the line runs straight on.
    Station at(float s) const;
    /// Stations every `step` metres from `from` to `to` (both ends included).
    std::vector<Station> stations(float from, float to, float step) const;

  private:
    std::vector<Station> fine_;  // every metre from 0 to length
    float length_ = 0;
};
const CentreLine& centre_line();

/// An on-ramp joining the carriageway on `side` (+1 northbound, -1 southbound): it runs in
/// from `reach` metres out and meets the hard shoulder at `joins`, whose lane then runs on as
/// the merging lane to `merge_end`.
struct OnRamp {
    float joins, merge_end;  ///< s, metres
    float side;              ///< +1 northbound (joining towards larger s), -1 southbound
    float reach = 48;        ///< metres beyond the shoulder at the ramp's start
    float run = 320;         ///< metres of s from the ramp's start to `joins`
    float width = 4.5f;
};
inline constexpr OnRamp kOnRamps[] = {{1000, 1150, 1}, {2500, 2650, 1}, {3300, 3150, -1}};
/// The ramp's centre, metres out (on its side), at `s` (from joins − run on).
float ramp_offset(const OnRamp& r, float s);

/// A traffic loop: up lane `lane` of the northbound carriageway, round the far plaza, down the
/// same lane southbound and round the near plaza.
std::vector<Vec2> lane_loop(int lane);

}  // namespace content::highway
