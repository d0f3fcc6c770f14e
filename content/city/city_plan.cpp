/*
 * Works out runs, painted lines, kerbs, building plots and lamp posts from the constant tables of
 * the layout. Junction spans cut each street into runs, and run_marks places the lines of one run;
 * kerb_spans makes its own cuts, which lamp_spots then follows. Two measures are in use: metres
 * along the street from its point a, and metres back from a run's end, with run_point turning the
 * second into plan points. Nothing is cached, so each call gives the same result in the same
 * order.
 */
#include "content/city/city_plan.h"

namespace content::city {

namespace {

/// Whether the turn into junction `junction` from `street` driving `dir` is the U-turn.
bool is_uturn(int street, int dir, int junction) {
    // Only the second entry of kTurns has navi 4, so this holds just for street 0, direction +1,
    // junction 1.
    for (const Turn& t : kTurns)
        if (t.navi == 4 && t.junction == junction && t.stop.street == street && t.stop.dir == dir)
            return true;
    return false;
}

}  // namespace

Vec2 run_point(const Run& r, float dist, float lateral) {
    return on_street(kStreets[r.street], r.dir, r.to - float(r.dir) * dist, lateral);
}

std::vector<Run> street_runs(int street) {
    std::vector<Run> out;
    const float len = length(kStreets[street]);
    float at = 0;
    int before = -1;
    // `a` and `b` grow along the street, so the run back swaps its ends and also which junction is
    // ahead.
    auto add = [&](float a, float b, int ja, int jb) {
        // Also drops negative spans: the first cross street is 460 m long, but junction 3's box
        // reaches to 494, which leaves nothing after it.
        if (b - a < 1) return;
        out.push_back({street, +1, a, b, jb, ja});
        out.push_back({street, -1, b, a, ja, jb});
    };
    for (const JunctionSpan& j : junction_spans(street)) {
        add(at, std::max(at, j.from), before, j.junction);
        at = std::max(at, j.to);
        before = j.junction;
    }
    add(at, len, before, -1);
    return out;
}

std::vector<Run> all_runs() {
    std::vector<Run> out;
    for (int i = 0; i < int(std::size(kStreets)); ++i)
        for (const Run& r : street_runs(i)) out.push_back(r);
    return out;
}

// Every distance counts back from the run's end, so L marks its start. Nothing is clamped: a run
// with a pocket must be longer than 65.5 m or its median lines would turn round. The shortest one
// now is 77.5 m.
RunMarks run_marks(const Run& r) {
    const Section& sec = kStreets[r.street].section;
    const float L = r.length(), hw = sec.half_width();
    const bool ahead = r.ahead >= 0, behind = r.behind >= 0;
    const float stop = kArm.stop_line, depth = kArm.line_depth;
    RunMarks m;
    m.edge = {0.5f, L - 0.5f, hw - 0.3f};
    // With a junction ahead the dashes end 35.5 m before the box, and solid lines take over from
    // there to 5.9 m.
    const float dash_from = ahead ? stop + kArm.no_change : 0;
    const float dash_to = behind ? L - kArm.crosswalk_to - 1 : L;
    for (int lane = 1; lane < sec.lanes; ++lane) {
        const float lat = sec.median / 2 + lane * kLane;
        m.lanes.push_back({dash_from, dash_to, lat, true});
        if (ahead) {
            m.lanes.push_back({stop + depth, stop + kArm.no_change, lat});
            m.solid.push_back(m.lanes.back());
        }
    }
    if (has_pocket(sec)) {
        // The median: our half of its island and the double yellow along it; before the
        // junction ahead the pocket takes a lane of it, the line and island stepping aside; the
        // U-turn opens the whole median before its stop line.
        const bool uturn_here = ahead && is_uturn(r.street, r.dir, r.ahead);
        // The junction behind us is the one oncoming cars approach, hence the reversed direction.
        // Both halves of the median must open at the same place: 694 m along the avenue, 18 m
        // before the stop line at 712.
        const bool uturn_there = behind && is_uturn(r.street, -r.dir, r.behind);
        // On the avenues the median's edge lies 11.5 m from the centre and the pocket's inner side
        // at 8 m.
        const float edge = sec.median / 2, inner = edge - kLane;
        const float c0 = ahead ? stop + kArm.pocket : 0;
        const float c1 = behind ? L - stop - (uturn_there ? kUturnGap : 0) : L;
        auto yellow = [&](float from, float to, float lateral) {
            m.centre.push_back({from, to, lateral - 0.1f});
            m.centre_pair.push_back({from, to, lateral - 0.35f});
        };
        yellow(c0, c1, edge);
        m.island.push_back({c0, c1, edge - 0.5f});
        if (ahead) {
            const float p0 = stop + (uturn_here ? kUturnGap : depth);
            yellow(p0, stop + kArm.pocket, inner);
            m.island.push_back({p0, stop + kArm.pocket, inner - 0.5f});
            m.pocket.push_back({stop + kArm.no_change, stop + kArm.pocket, edge, true});
            m.pocket.push_back({stop + depth, stop + kArm.no_change, edge});
        }
    } else {
        // The opposite run paints its own line at the same offset, so the two make a pair 0.3 m
        // apart.
        m.centre.push_back({ahead ? stop : 0, behind ? L - stop : L, 0.15f});
    }
    if (ahead) {
        m.stop_line = true;
        m.stop_at = stop + depth / 2;
        // Where there is a pocket the stop line starts at its inner side, 8.1 m out, so it covers
        // the pocket as well as the lanes.
        m.stop_from = (has_pocket(sec) ? sec.median / 2 - kLane : 0) + 0.1f;
    }
    return m;
}

std::vector<Vec2> kerb_spans(int street, int side) {
    std::vector<Vec2> spans;
    float at = 0;
    const float len = length(kStreets[street]);
    std::vector<Vec2> gaps;
    for (const JunctionSpan& j : junction_spans(street))
        if (j.arm_on_side[side]) gaps.push_back({j.from, j.to});
    // The parking entrance on the east road, on the right of a car going south.
    if (street == 1 && side == 1)
        gaps.push_back({kParkingAt - kParkingWidth / 2, kParkingAt + kParkingWidth / 2});
    // The parking gap is appended last but may come first. Unsorted, the east road's junction gap
    // at 257.5 would be handled before the entrance at 111, and the kerb would run across the
    // entrance.
    std::sort(gaps.begin(), gaps.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    for (Vec2 g : gaps) {
        if (g.x > at) spans.push_back({at, std::min(g.x, len)});
        // The maximum keeps overlapping gaps from moving the position back.
        at = std::max(at, g.y);
    }
    if (len > at) spans.push_back({at, len});
    return spans;
}

Lot parking_lot() {
    const Street& east = kStreets[1];
    const float hw = east.section.half_width();
    // Half the lot's 24 m width is added, so its near edge meets the outer edge of the footway.
    // The centre comes to (302, -165).
    const Vec2 c = on_street(east, -1, kParkingAt, hw + kPavement + 12);
    return {c, {24, 30}};
}

std::vector<Plot> building_plots() {
    std::vector<Plot> out;
    const float depth = 14, width = 18, spacing = 32, setback = kPavement + 3;
    const Lot lot = parking_lot();
    // Treats the plot as a square of half size `half`, whichever way the building faces.
    auto clear = [&](Vec2 c, float half) {
        if (c.x - half < kWallWest + 2 || c.x + half > kWallEast - 2) return false;
        if (c.y - half < kWallSouth + 2 || c.y + half > kWallNorth - 2) return false;
        for (const Street& s : kStreets) {
            const Vec2 d = direction(s), q = c - s.a;
            const float along = glm::dot(q, d), off = std::abs(d.x * q.y - d.y * q.x);
            if (along > -half - kPavement && along < length(s) + half + kPavement &&
                off < s.section.half_width() + kPavement + half)
                return false;
        }
        for (const Junction& j : kJunctions) {
            // The box is tested along the world axes without the junction's yaw, which holds while
            // every yaw in kJunctions is 0.
            const Vec2 h = j.half();
            if (std::abs(c.x - j.centre.x) < h.x + half + kPavement &&
                std::abs(c.y - j.centre.y) < h.y + half + kPavement)
                return false;
        }
        if (std::abs(c.x - lot.centre.x) < lot.size.x / 2 + half &&
            std::abs(c.y - lot.centre.y) < lot.size.y / 2 + half)
            return false;
        return true;
    };
    int n = 0;
    for (int si = 0; si < int(std::size(kStreets)); ++si) {
        const Street& s = kStreets[si];
        const Vec2 d = direction(s);
        const float hw = s.section.half_width();
        for (int side = 0; side < 2; ++side)
            for (float along = 12; along < length(s) - 12; along += spacing) {
                const float lat = (hw + setback + depth / 2) * (side == 0 ? 1.0f : -1.0f);
                const Vec2 c = s.a + d * along + right_of(d) * lat;
                if (!clear(c, std::max(width, depth) / 2 - 0.5f)) continue;
                // The heights go 8, 16, 24, 12, 20 and repeat. `n` counts only kept plots, so
                // losing one shifts the heights of all that follow.
                const float height = 8 + float((n * 7) % 5) * 4;
                // Keeps the 18 m side along the street and the 14 m side across it; this relies on
                // streets running along an axis.
                const bool along_x = std::abs(d.x) > 0.5f;
                out.push_back({c, along_x ? engine::Vec3(width, height, depth)
                                          : engine::Vec3(depth, height, width)});
                ++n;
            }
    }
    return out;
}

std::vector<Vec2> lamp_spots() {
    std::vector<Vec2> out;
    for (int si = 0; si < int(std::size(kStreets)); ++si) {
        const Street& s = kStreets[si];
        const float hw = s.section.half_width();
        int k = 0;
        // Lamps start 15 m into each kerb span and stand 90 m apart, none within the last 10 m.
        // The avenue's first span of 377.5 m gets four, at 15, 105, 195 and 285; a span of 25 m or
        // less gets none.
        for (int side = 0; side < 2; ++side)
            for (Vec2 span : kerb_spans(si, side))
                for (float along = span.x + 15; along < span.y - 10; along += 90, ++k) {
                    const float lat = (hw + 0.8f) * (side == 0 ? 1.0f : -1.0f);
                    out.push_back(on_street(s, 1, along, lat));
                }
    }
    return out;
}

}  // namespace content::city
