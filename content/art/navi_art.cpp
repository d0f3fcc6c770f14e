#include "content/art/navi_art.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/art/picture.h"

namespace content::art {

using engine::Color;
using engine::Vec2;

namespace {

const Color kWhite{1, 1, 1, 1};

/// A path of points in a unit box (y down) ending in an arrow head.
using Path = std::vector<Vec2>;

/// Points along a circle's arc from `from` to `to` degrees (0 pointing right, 90 down).
void arc(Path& p, Vec2 centre, float radius, float from, float to, int steps = 12) {
    for (int k = 0; k <= steps; ++k) {
        const float a = (from + (to - from) * k / steps) * std::numbers::pi_v<float> / 180;
        p.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
    }
}

Path shape_of(NaviTurn turn) {
    switch (turn) {
        case NaviTurn::Straight:
            return {{0.5f, 0.92f}, {0.5f, 0.08f}};
        case NaviTurn::Left:
            return {{0.62f, 0.92f}, {0.62f, 0.5f}, {0.1f, 0.5f}};
        case NaviTurn::Right:
            return {{0.38f, 0.92f}, {0.38f, 0.5f}, {0.9f, 0.5f}};
        case NaviTurn::UTurn: {
            Path p{{0.68f, 0.92f}};
            arc(p, {0.5f, 0.36f}, 0.18f, 0, -180);
            p.push_back({0.32f, 0.8f});
            return p;
        }
    }
    return {};
}

/// Paints `path` mapped into the box `min`..`max` as a shaft `thick` wide (of the box's
/// width) with a head at its end.
void arrow(Picture& pic, const Path& path, Vec2 min, Vec2 max, float thick, Color c) {
    const Vec2 size = max - min;
    auto at = [&](Vec2 u) { return min + u * size; };
    const float t = thick * size.x, head = t * 2.2f;
    const Vec2 tip = at(path.back()), dir = glm::normalize(tip - at(path[path.size() - 2]));
    const Vec2 base = tip - dir * head, side(-dir.y, dir.x);
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        const bool last = k + 2 == path.size();
        pic.line(at(path[k]), last ? base : at(path[k + 1]), t, c);
    }
    pic.triangle(tip, base + side * (head * 0.75f), base - side * (head * 0.75f), c);
}

/// One cell of the strip: the picture set's ground, then its arrows.
struct Cell {
    float bottom;   ///< y of the cell's lower edge, from the strip's bottom (0..1)
    bool markings;  ///< set 4: arrows painted on a lane; set 3: a road sign
    std::vector<Path> arrows;
};

/// Left turn and U-turn from one lane: the U-turn bends back above the left branch.
const std::vector<Path>& left_or_u_turn() {
    static const std::vector<Path> paths = [] {
        Path u{{0.62f, 0.66f}};
        arc(u, {0.45f, 0.3f}, 0.17f, 0, -180);
        u.push_back({0.28f, 0.5f});
        return std::vector<Path>{{{0.62f, 0.92f}, {0.62f, 0.66f}, {0.1f, 0.66f}}, u};
    }();
    return paths;
}

}  // namespace

engine::ui::TextureRef navi_strip() {
    static const engine::ui::TextureRef made = [] {
        constexpr int kW = 200, kH = 1000;
        constexpr float kCell = 0.15f;
        const Cell cells[] = {
            {0.83f, true, {shape_of(NaviTurn::Right)}},
            {0.67f, true, {shape_of(NaviTurn::Straight)}},
            {0.51f, true, left_or_u_turn()},
            {0.35f, false, {shape_of(NaviTurn::Right)}},
            {0.19f, false, {shape_of(NaviTurn::Straight)}},
            {0.03f, false, {shape_of(NaviTurn::Left)}},
        };
        Picture p(kW, kH);
        for (const Cell& cell : cells) {
            const float top = (1 - cell.bottom - kCell) * kH, bottom = top + kCell * kH;
            const Vec2 min{4, top + 4}, max{kW - 4.0f, bottom - 4};
            if (cell.markings) {
                // A lane from above: asphalt between dashed white lines, the arrows on it.
                p.rounded_rect(min, max, 10, {0.22f, 0.23f, 0.25f, 1});
                for (float x : {min.x + 14, max.x - 14})
                    for (float y = min.y + 8; y < max.y - 8; y += 34)
                        p.line({x, y}, {x, std::min(y + 18, max.y - 8)}, 5, kWhite);
                const Vec2 lo{min.x + 44, min.y + 8}, hi{max.x - 44, max.y - 8};
                for (const Path& a : cell.arrows) arrow(p, a, lo, hi, 0.11f, kWhite);
            } else {
                // A blue sign with a white rim.
                const Vec2 centre = (min + max) * 0.5f, half{64, 64};
                p.rounded_rect(centre - half, centre + half, 14, kWhite);
                p.rounded_rect(centre - half + Vec2(5), centre + half - Vec2(5), 10,
                               {0.1f, 0.3f, 0.75f, 1});
                for (const Path& a : cell.arrows)
                    arrow(p, a, centre - half + Vec2(16), centre + half - Vec2(16), 0.12f, kWhite);
            }
        }
        return p.texture("navi_strip");
    }();
    return made;
}

engine::ui::SpriteRef navi_arrow(NaviTurn turn) {
    static const std::vector<engine::ui::SpriteRef> made = [] {
        std::vector<engine::ui::SpriteRef> out;
        const char* names[] = {"navi_left", "navi_right", "navi_straight", "navi_uturn"};
        for (int k = 0; k < 4; ++k) {
            Picture p(128, 128);
            arrow(p, shape_of(static_cast<NaviTurn>(k)), {10, 10}, {118, 118}, 0.13f, kWhite);
            out.push_back(p.sprite(names[k]));
        }
        return out;
    }();
    return made[static_cast<size_t>(turn)];
}

}  // namespace content::art
