#pragma once
// An axis-aligned rectangle. Retained UI uses it with y up (local rects, screen points);
// the immediate-mode GUI with y down (window pixels).
#include "engine/core/math.h"

namespace engine::ui {

struct Rect {
    float x = 0, y = 0;           ///< the corner with the smallest coordinates
    float width = 0, height = 0;  ///< never negative once laid out

    static Rect from_min_max(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
