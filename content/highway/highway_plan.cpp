/*
 * Works out the highway's centre line and what is measured from it. The constructor walks the legs
 * once in one-metre steps, `at` interpolates between those samples, and `stations`, `ramp_offset`
 * and `lane_loop` build on that. `centre_line` keeps a single shared instance.
 */
#include "content/highway/highway_plan.h"

#include <algorithm>
#include <cmath>

namespace content::highway {

namespace {
Vec2 right_of(Vec2 forward) {
    return {forward.y, -forward.x};
}
}  // namespace

CentreLine::CentreLine() {
    Vec2 at{0, 0}, fwd{0, 1};
    fine_.push_back({0, at, fwd, right_of(fwd)});
    for (const Leg& leg : kLegs) {
        // Whole steps only, which keeps a sample's index equal to its distance in metres; `at`
        // relies on this.
        const int n = int(std::round(leg.length));
        const float turn_per_m = leg.radius > 0 ? leg.turn / leg.radius : 0;  // radians
        for (int i = 0; i < n; ++i) {
            // Half a metre's turn before and after the step keeps the arc on its circle.
            const auto rot = [](Vec2 v, float a) {
                const float c = std::cos(a), s = std::sin(a);
                return Vec2{v.x * c + v.y * s, -v.x * s + v.y * c};  // positive a: to the right
            };
            fwd = rot(fwd, turn_per_m * 0.5f);
            at += fwd;
            fwd = glm::normalize(rot(fwd, turn_per_m * 0.5f));
            length_ += 1;
            fine_.push_back({length_, at, fwd, right_of(fwd)});
        }
    }
}

Station CentreLine::at(float s) const {
    if (s <= 0) {
        Station st = fine_.front();
        st.at += st.forward * s;
        st.s = s;
        return st;
    }
    if (s >= length_) {
        Station st = fine_.back();
        st.at += st.forward * (s - length_);
        st.s = s;
        return st;
    }
    const size_t i = size_t(s);
    const float f = s - float(i);
    // For s = 12.25 this mixes samples 12 and 13 with f = 0.25.
    const Station &a = fine_[i], &b = fine_[std::min(i + 1, fine_.size() - 1)];
    const Vec2 fwd = glm::normalize(glm::mix(a.forward, b.forward, f));
    return {s, glm::mix(a.at, b.at, f), fwd, right_of(fwd)};
}

std::vector<Station> CentreLine::stations(float from, float to, float step) const {
    std::vector<Station> out;
    // The step shrinks to fit the ends exactly: 0 to 25 by 10 gives three steps of 8.33.
    const int n = std::max(1, int(std::ceil((to - from) / step)));
    for (int i = 0; i <= n; ++i) out.push_back(at(from + (to - from) * float(i) / float(n)));
    return out;
}

const CentreLine& centre_line() {
    static const CentreLine line;
    return line;
}

float ramp_offset(const OnRamp& r, float s) {
    const float base = kShoulderFrom + r.width / 2 - 0.5f;
    // For the ramp joining at 1000, s = 680 gives t = 1 and 67.5 m out, 840 gives 43.5, and 1000
    // or beyond stays at 19.5. Multiplying by `side` mirrors this for southbound ramps.
    const float t = std::clamp((r.joins - s) * r.side / r.run, 0.0f, 1.0f);
    return base + r.reach * t * t * (3 - 2 * t);
}

std::vector<Vec2> lane_loop(int lane) {
    const CentreLine& line = centre_line();
    const float r = lane_offset(lane);
    constexpr float kStep = 20;
    std::vector<Vec2> pts;
    for (const Station& st : line.stations(0, line.length(), kStep)) pts.push_back(st.out(r));
    const auto round = [&](float s, float sign) {
        // Half a circle about the centre line's end, to the left, seen driving.
        const Station st = line.at(s);
        const int n = std::max(4, int(3.14159f * r / 6));
        // Both end points are left out because the lanes already supply them.
        for (int i = 1; i < n; ++i) {
            const float a = 3.14159f * float(i) / float(n);
            pts.push_back(st.at +
                          sign * (st.right * (r * std::cos(a)) + st.forward * (r * std::sin(a))));
        }
    };
    round(line.length(), 1);
    const std::vector<Station> back = line.stations(0, line.length(), kStep);
    for (auto it = back.rbegin(); it != back.rend(); ++it) pts.push_back(it->out(-r));
    round(0, -1);
    return pts;
}

}  // namespace content::highway
