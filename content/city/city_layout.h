#pragma once
// The road-test city's plan: its streets, junctions, the route with its navigation prompts and
// every zone of the course, in metres (x east, z north, world axes). The scenery, the walls,
// the course volumes and the map in docs/city_course.svg all read these numbers, so what the
// learner sees is what the examiner judges. Traffic keeps right; lanes are numbered from the
// centre of the road outwards, so a larger number lies further right.
//
// The route: from the start place on the avenue's northbound kerb lane, over to lane 2 and
// straight over junction 1; through the school zone; into the left-turn pocket of junction 2
// and round the U-turn on its arrow; back south through the school zone, into the pocket of
// junction 1 and left into the first cross street; two lanes to the right past the bus lane;
// right on the free right-turn lane of the three-way junction 3 onto the east road; down its
// rightmost lane past the parking entrance to the end.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/math.h"

namespace content::city {

using engine::Vec2;

inline constexpr float kLane = 3.5f;  ///< metres, every lane

/// A street's section: lanes each way and the median between the directions (metres). A
/// median is a green island between double yellow lines; before a junction the approach
/// takes a lane's width of it beside its lane 1 as the left-turn pocket. The avenues' median
/// is wide enough for the car to U-turn across it in one sweep (its turning circle is some
/// 27 m across).
struct Section {
    int lanes;
    float median;
    constexpr float half_width() const { return median / 2 + lanes * kLane; }
};
inline constexpr Section kAvenue{3, 23};
inline constexpr Section kStreet{3, 0};

/// A street between two plan points along its centre line.
struct Street {
    const char* name;
    Vec2 a, b;
    Section section;
};
inline constexpr float kAvenueSouth = -400, kAvenueNorth = 440;
inline constexpr float kEastX = 340;  ///< the east road
inline constexpr float kEastSouth = -280, kEastNorth = 120;
inline constexpr float kCross1Z = 0, kCross2Z = 340;
inline constexpr float kCrossWest = -120, kCross2East = 120;
inline constexpr Street kStreets[] = {
    {"Avenue", {0, kAvenueSouth}, {0, kAvenueNorth}, kAvenue},
    {"EastRoad", {kEastX, kEastSouth}, {kEastX, kEastNorth}, kAvenue},
    {"Cross1", {kCrossWest, kCross1Z}, {kEastX, kCross1Z}, kStreet},
    {"Cross2", {kCrossWest, kCross2Z}, {kCross2East, kCross2Z}, kStreet},
};

/// A signalled junction. Its arms are numbered round it: arm 3 comes in from the junction's
/// -Z (driving towards +Z), arm 1 from +Z, arm 2 from +X (the right of a car from arm 3) and
/// arm 4 from -X; from arm 3 straight on leads to arm 1, left to 4 and right to 2. Arms 1 and 3
/// run on the street `through`, arms 2 and 4 on `cross`. A three-way junction has no arm
/// `missing` (0: every arm).
struct Junction {
    const char* name;
    Vec2 centre;
    float yaw;  ///< degrees about +Y of the junction's +Z (arm 3 to arm 1)
    Section through, cross;
    int missing = 0;
    /// Half sizes of the box inside the crosswalks: across arms 1/3, across arms 2/4. The box
    /// reaches `kCorner` beyond the roads' kerb lines, so that the car turns within it.
    constexpr Vec2 half() const;
};
/// How far a junction's box reaches beyond the kerb lines of the roads crossing (metres): the
/// car's turning circle needs it for a right turn from the kerb lane.
inline constexpr float kCorner = 12;
constexpr Vec2 Junction::half() const {
    return {through.half_width() + kCorner, cross.half_width() + kCorner};
}
inline constexpr Junction kJunctions[] = {
    {"Junction1", {0, kCross1Z}, 0, kAvenue, kStreet},
    {"Junction2", {0, kCross2Z}, 0, kAvenue, kStreet},
    {"Junction3", {kEastX, kCross1Z}, 0, kAvenue, kStreet, 2},
};

/// Distances along an arm outwards from the junction box's edge (metres).
struct ArmSizes {
    float crosswalk_from = 0.5f, crosswalk_to = 4.5f;
    float stop_line = 5.5f;  ///< the stop line's junction-side edge
    float line_depth = 0.4f;
    float waiting = 14;    ///< the waiting place before the stop line
    float pocket = 60;     ///< the left-turn pocket's length from the stop line
    float no_change = 30;  ///< solid lane lines before the stop line
};
inline constexpr ArmSizes kArm{};

/// The U-turn at junction 2 from its arm 3 pocket: the median opens this far back from the
/// stop line, and the car sweeps across it before the line.
inline constexpr float kUturnGap = 18;

// ---- the route -------------------------------------------------------------------------

/// Where the road test starts: the avenue's northbound kerb lane (40 m along it), facing
/// north.
inline constexpr Vec2 kStart{kAvenue.median / 2 + 2.5f * kLane, -360};
/// The start volumes: the car leaves the first (the start place), the second reminds it to
/// switch the left signal off, the third checks that it is.
inline constexpr float kStartChecks[] = {40, 70, 100};  ///< metres along the avenue

/// A place across the lanes of one direction of a street: `along` metres from the street's
/// point a along its centre line, for cars driving `dir` (+1 from a to b, -1 back).
struct Across {
    int street;  ///< index in kStreets
    int dir;
    float along;
};
/// A turn of the route: the junction, the arm the car comes in on, what the examiner asks
/// (`NaviNum`: 1 left, 2 right, 3 straight on, 4 U-turn), the stop line it comes to, how far
/// before it the first prompt lies (300 m where the road allows), and where the prompt ends
/// after the turn (`Navi2onoff`).
struct Turn {
    int junction;  ///< index in kJunctions
    int arm;
    int navi;
    Across stop;
    float first_prompt;
    Across after;
};
inline constexpr Turn kTurns[] = {
    {0, 3, 3, {0, +1, 372}, 300, {0, +1, 426}},  // junction 1 from the south, straight on
    {1, 3, 4, {0, +1, 712}, 280, {0, -1, 695}},  // junction 2, the U-turn
    // junction 1 from the north, left; its first prompt comes 10 m after the U-turn's exit
    {0, 1, 1, {0, -1, 428}, 250, {2, +1, 156}},
    {2, 4, 2, {2, +1, 422}, 260, {1, -1, 254}},  // junction 3 from the west, right
};
/// Prompt distance codes (`CollN`): the first prompt, then 150 (which announces 100) and 10
/// metres before the stop line.
inline constexpr int kPromptCodes[] = {300, 150, 10};
/// Where prompt `code` of `t` lies.
inline Across prompt_at(const Turn& t, int code) {
    const float d = code == 300 ? t.first_prompt : float(code);
    return {t.stop.street, t.stop.dir, t.stop.along - t.stop.dir * d};
}
/// The navigation picture set the prompts show (`Navi2Var`).
inline constexpr int kNaviPictures = 4;

/// A stretch of lanes along a street, from `from` to `to` (metres along the street's
/// centre line from its point a) in the direction of travel `dir`.
struct Stretch {
    int street;  ///< index in kStreets
    int dir;
    float from, to;
};
/// Lane strips (`CharoChange`) on the multi-lane stretches the route drives.
inline constexpr Stretch kLaneStrips[] = {
    {0, +1, 60, 330},   // avenue north, the start to junction 1's solid lines
    {0, +1, 440, 645},  // avenue north, junction 1 to junction 2's pocket
    {0, -1, 690, 495},  // avenue south, the U-turn to junction 1's pocket
    {1, -1, 250, 65},   // east road south, the finish stretch
    {2, +1, 160, 388},  // first cross street east, junction 1 to junction 3
};
/// The bus lane (555) of the first cross street: its kerb lane, going east.
inline constexpr Stretch kBusLane{2, +1, 170, 260};
/// The school zone on the avenue, both ways (metres along it).
inline constexpr float kSchoolFrom = 460, kSchoolTo = 580;
/// The crossroads hint (40) before junction 3, on the first cross street.
inline constexpr float kCrossHintAt = 380;
/// The finish stretch on the east road going south: the end volume (153), the parking
/// entrance on the kerb side, the end of the road test.
inline constexpr float kEndVolumeAt = 160;  ///< metres along the east road
inline constexpr float kParkingAt = 115;
inline constexpr float kEndOfTestAt = 45;
inline constexpr float kParkingWidth = 8;

// ---- buildings and walls ---------------------------------------------------------------

/// The wall round the city's drivable area: its inner faces this far beyond the kerbs.
inline constexpr float kPavement = 4;  ///< metres of footway beside every kerb
inline constexpr float kWallSouth = kAvenueSouth - 6, kWallNorth = kAvenueNorth + 6;
inline constexpr float kWallWest = kCrossWest - 6, kWallEast = kEastX + kAvenue.half_width() + 6;
/// Free driving leaves the city through gaps in its wall at both ends of the avenue and the
/// west end of the first cross street: half their widths, metres.
inline constexpr float kAvenueExitHalf = kAvenue.half_width() + 2;
inline constexpr float kCrossExitHalf = kStreet.half_width() + 1.5f;

// ---- helpers read by every reader of the plan ------------------------------------------

/// Unit direction of a street from a to b.
inline Vec2 direction(const Street& s) {
    return glm::normalize(s.b - s.a);
}
/// The right of a car heading along `d`.
inline Vec2 right_of(Vec2 d) {
    return {d.y, -d.x};
}
/// Plan point `along` metres from the street's point a, `lateral` metres to the right of a
/// car driving in direction `dir`.
inline Vec2 on_street(const Street& s, int dir, float along, float lateral) {
    const Vec2 d = direction(s) * float(dir);
    return s.a + direction(s) * along + right_of(d) * lateral;
}
/// Lateral offset of the centre of lane `lane` (1 next to the centre, 0 the left-turn pocket)
/// of a section.
inline float lane_centre(const Section& s, int lane) {
    return s.median / 2 + (lane - 0.5f) * kLane;
}
/// Whether a section's approaches have a left-turn pocket.
inline bool has_pocket(const Section& s) {
    return s.median >= kLane;
}
/// Plan point of a junction, in its own axes (x to arm 2, z to arm 1).
inline Vec2 junction_point(const Junction& j, Vec2 local) {
    const float r = glm::radians(j.yaw), c = std::cos(r), s = std::sin(r);
    return j.centre + Vec2(local.x * c + local.y * s, -local.x * s + local.y * c);
}
/// The direction out of the junction along arm `arm`, in its own axes.
inline Vec2 arm_out(int arm) {
    constexpr Vec2 out[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    return out[(arm - 1) & 3];
}
/// The section of arm `arm`.
inline const Section& arm_section(const Junction& j, int arm) {
    return arm % 2 == 1 ? j.through : j.cross;
}
/// How far the box reaches along arm `arm` from the centre.
inline float arm_reach(const Junction& j, int arm) {
    return arm % 2 == 1 ? j.half().y : j.half().x;
}

/// Length of a street.
inline float length(const Street& s) {
    return glm::length(s.b - s.a);
}
/// Plan point of a place across a street, `lateral` metres to the right of its lanes' start
/// at the centre line.
inline Vec2 across_point(const Across& a, float lateral) {
    return on_street(kStreets[a.street], a.dir, a.along, lateral);
}
/// Where a junction's box lies along a street it is on: the span (metres along the street)
/// and, for each side of the street (0 right of a to b, 1 left), whether an arm leaves it.
struct JunctionSpan {
    int junction;
    float from, to;
    bool arm_on_side[2];
};
/// The junctions on street `street`, in order along it.
inline std::vector<JunctionSpan> junction_spans(int street) {
    const Street& s = kStreets[street];
    const Vec2 d = direction(s);
    std::vector<JunctionSpan> out;
    for (int i = 0; i < int(std::size(kJunctions)); ++i) {
        const Junction& j = kJunctions[i];
        const Vec2 q = j.centre - s.a;
        const float along = glm::dot(q, d), off = d.x * q.y - d.y * q.x;
        if (std::abs(off) > 0.5f || along < -1 || along > length(s) + 1) continue;
        // Arms 1 and 3 run along the junction's +Z.
        const Vec2 z = junction_point(j, {0, 1}) - j.centre;
        const bool through = std::abs(glm::dot(z, d)) > 0.7f;
        const float reach = through ? j.half().y : j.half().x;
        JunctionSpan span{i, along - reach, along + reach, {true, true}};
        if (through && j.missing != 0) {
            // The side the missing cross arm would leave by: arm 2 lies at the junction's +X.
            const Vec2 x = junction_point(j, arm_out(j.missing)) - j.centre;
            const Vec2 right = right_of(d);
            span.arm_on_side[glm::dot(x, right) > 0 ? 0 : 1] = false;
        }
        out.push_back(span);
    }
    std::sort(out.begin(), out.end(),
              [](const JunctionSpan& a, const JunctionSpan& b) { return a.from < b.from; });
    return out;
}

}  // namespace content::city
