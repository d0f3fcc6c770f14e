#pragma once
// What follows from the city's plan (city_layout.h): the runs of each street between its
// junction boxes, where each run's lines are painted, the kerbs, the building plots and the
// lamp posts. The scenery paints these lines, the course lays its line volumes on them, and the
// map draws them.
#include <vector>

#include "content/city/city_layout.h"

namespace content::city {

/// One direction of a street between two junction boxes (or a box and the street's end):
/// from `from` to `to`, metres along the street, the car driving from one to the other.
struct Run {
    int street;
    int dir;
    float from, to;
    int ahead = -1, behind = -1;  ///< the junctions at `to` and `from` (-1: none)
    float length() const { return (to - from) * float(dir); }
};
/// Plan point `dist` metres before the run's end (`to`), `lateral` metres to the right.
Vec2 run_point(const Run& r, float dist, float lateral);

/// A painted line of a run, from `from` to `to` metres before its end.
struct Line {
    float from, to;
    float lateral;
    bool dashed = false;
};
/// Where a run's lines lie.
struct RunMarks {
    Line edge;                      ///< the road edge line by the kerb (888)
    std::vector<Line> lanes;        ///< lane lines, dashed and solid parts
    std::vector<Line> solid;        ///< solid lane lines before a stop line (222)
    std::vector<Line> centre;       ///< the outer line of each double yellow pair (666)
    std::vector<Line> centre_pair;  ///< the inner line of each pair
    std::vector<Line> pocket;       ///< the left-turn pocket's right edge
    /// Our half of the median's island: from the centre of the street to `lateral`.
    std::vector<Line> island;
    bool stop_line = false;
    float stop_at = 0, stop_from = 0;  ///< distance before the end; lateral start
};

/// Both directions of every open span of street `street`.
std::vector<Run> street_runs(int street);
/// Every run of the city.
std::vector<Run> all_runs();
RunMarks run_marks(const Run& r);

/// The spans (metres along the street) where the kerb runs on side `side` of street
/// `street` (0: right of a car driving from a to b).
std::vector<Vec2> kerb_spans(int street, int side);

/// A building: plan centre and size (x, height, z).
struct Plot {
    Vec2 centre;
    engine::Vec3 size;
};
std::vector<Plot> building_plots();
/// Lamp posts on the pavements.
std::vector<Vec2> lamp_spots();
/// The parking lot beyond the parking entrance: centre and size (x, z).
struct Lot {
    Vec2 centre, size;
};
Lot parking_lot();

}  // namespace content::city
