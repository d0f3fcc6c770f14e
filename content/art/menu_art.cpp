/*
 * Paints the menu's pictures: a scene for each mode, a padlock, a licence card and a shaded band.
 * The public functions pass a slot and a callback to once(), which runs the callback on first use
 * and shares the sprite afterwards. Mode scenes are built from back to front, backdrop before
 * details, out of helpers for sky, road, cones, buildings and cars. Positions are pixels with y
 * growing downwards, so a larger y is lower and reads as nearer.
 */
#include "content/art/menu_art.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "content/art/picture.h"

namespace content::art {

using engine::Color;
using engine::Vec2;

namespace {

constexpr int kW = 256, kH = 160;  // pixels of a mode picture
const Color kWhite{1, 1, 1, 1};

/// Sky from `top` to `bottom` down to the horizon at `horizon` pixels.
void sky(Picture& p, Color top, Color bottom, float horizon) {
    constexpr int kBands = 24;
    for (int k = 0; k < kBands; ++k) {
        // Each band runs 1 pixel into the next, so rounding leaves no gaps. With the horizon at 60
        // the bands are 2.5 pixels apart, and the first covers y 0 to 3.5.
        const float y0 = horizon * k / kBands, y1 = horizon * (k + 1) / kBands + 1;
        p.rounded_rect({0, y0}, {float(p.width()), y1}, 0,
                       glm::mix(top, bottom, k / (kBands - 1.0f)));
    }
}

/// A convex four-sided shape through `q` in order.
void quad(Picture& p, std::array<Vec2, 4> q, Color c) {
    // The bounding box limits the area to be painted; it is widened by 1 pixel below to keep the
    // edges whole.
    Vec2 lo = q[0], hi = q[0];
    for (Vec2 v : q) lo = glm::min(lo, v), hi = glm::max(hi, v);
    // The turn at the first three corners tells which way round `q` goes, so either order works.
    // Those three must not lie on one line.
    const float winding =
        (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[1].y - q[0].y) * (q[2].x - q[0].x) >= 0 ? 1.0f
                                                                                           : -1.0f;
    std::array<Vec2, 4> n;
    for (int k = 0; k < 4; ++k) {
        const Vec2 e = q[(k + 1) % 4] - q[k];
        // (e.y, -e.x) is at right angles to the edge, and `winding` makes it point outwards.
        // Neighbouring corners must differ, as a zero-length edge has no direction to normalise.
        n[k] = glm::normalize(Vec2(e.y, -e.x)) * winding;
    }
    p.shape(
        c,
        [=](float x, float y) {
            // The largest distance beyond an edge line is negative only when the point is inside
            // all four. For the tarmac in paint_skills, (128, 100) lies 28 below the top edge and
            // farther from the others, giving -28.
            float d = -1e9f;
            for (int k = 0; k < 4; ++k) d = std::max(d, glm::dot(Vec2(x, y) - q[k], n[k]));
            return d;
        },
        lo - Vec2(1), hi + Vec2(1));
}

/// A road running from the bottom edge to a vanishing point on the horizon.
void road(Picture& p, float horizon, float bottom_half, float far_half, int lanes) {
    const float cx = kW / 2.0f;
    quad(p,
         {Vec2(cx - far_half, horizon), Vec2(cx + far_half, horizon), Vec2(cx + bottom_half, kH),
          Vec2(cx - bottom_half, kH)},
         {0.22f, 0.23f, 0.25f, 1});
    // edge lines and dashed lane lines, narrowing with the distance
    auto at = [&](float lateral, float s) {  // s 0 far, 1 near
        // `lateral` runs from -1 to 1 across the road, and both width and height change linearly
        // with `s`. With horizon 64, bottom_half 150 and far_half 8, at(0, 0.5) has a half width
        // of 79 and lands on (128, 112).
        const float half = far_half + (bottom_half - far_half) * s;
        return Vec2(cx + lateral * half, horizon + (kH - horizon) * s);
    };
    for (float side : {-0.94f, 0.94f}) p.line(at(side, 0.02f), at(side, 1), 2, kWhite);
    for (int l = 1; l < lanes; ++l) {
        // Splits the width between the edge lines evenly: two lanes give one line at 0, four give
        // -0.47, 0 and 0.47.
        const float lateral = -0.94f + 1.88f * l / lanes;
        // Five dashes start at s = 0.05 to 0.85, and their width grows from about 1.1 to 3.1
        // pixels.
        for (float s = 0.05f; s < 1; s += 0.2f)
            p.line(at(lateral, s), at(lateral, s + 0.08f), 1 + 2.5f * s, {1, 1, 1, 0.9f});
    }
}

// `foot` is the middle of the base and every size scales with `h`. The stripe and the base plate
// go over the body, so they are drawn after it.
void cone(Picture& p, Vec2 foot, float h) {
    p.triangle({foot.x, foot.y - h}, {foot.x - h * 0.32f, foot.y}, {foot.x + h * 0.32f, foot.y},
               {1, 0.45f, 0.05f, 1});
    p.line({foot.x - h * 0.2f, foot.y - h * 0.45f}, {foot.x + h * 0.2f, foot.y - h * 0.45f},
           h * 0.12f, kWhite);
    p.rounded_rect({foot.x - h * 0.42f, foot.y - h * 0.08f}, {foot.x + h * 0.42f, foot.y + 1}, 1,
                   {0.9f, 0.4f, 0.05f, 1});
}

void building(Picture& p, float x0, float x1, float top, float base, Color c, bool lit) {
    p.rounded_rect({x0, top}, {x1, base}, 1, c);
    // Windows sit on a 7 by 8 pixel grid, and those whose sum divides by 5 stay dark. The pattern
    // depends on position alone, so it is the same on every run: at (4, 33) the sum is 127 and the
    // window is lit, at (4, 49) it is 175 and dark. Without `lit` the wall stays bare.
    for (float y = top + 5; y < base - 6; y += 8)
        for (float x = x0 + 4; x < x1 - 5; x += 7)
            if (lit && static_cast<int>(x * 7 + y * 3) % 5 != 0)
                p.rounded_rect({x, y}, {x + 3, y + 4}, 0.5f, {1, 0.85f, 0.45f, 0.9f});
}

// `c` is the middle of the car's bottom edge and `w` its full width; the height is 0.62 of `w`.
// The body is drawn after the cabin and overlaps its lower part, so the two join without a gap.
void car_from_behind(Picture& p, Vec2 c, float w, Color paint) {
    p.rounded_rect({c.x - w * 0.42f, c.y - w * 0.62f}, {c.x + w * 0.42f, c.y - w * 0.28f},
                   w * 0.14f, paint * Color(0.8f, 0.8f, 0.8f, 1));
    p.rounded_rect({c.x - w * 0.34f, c.y - w * 0.58f}, {c.x + w * 0.34f, c.y - w * 0.36f},
                   w * 0.08f, {0.35f, 0.5f, 0.6f, 1});
    p.rounded_rect({c.x - w / 2, c.y - w * 0.34f}, {c.x + w / 2, c.y}, w * 0.1f, paint);
    for (float s : {-1.0f, 1.0f})
        p.rounded_rect({c.x + s * w * 0.42f - w * 0.08f, c.y - w * 0.24f},
                       {c.x + s * w * 0.42f + w * 0.08f, c.y - w * 0.14f}, 1, {1, 0.2f, 0.15f, 1});
}

void paint_skills(Picture& p) {
    sky(p, {0.35f, 0.62f, 0.92f, 1}, {0.78f, 0.88f, 0.97f, 1}, 60);
    p.rounded_rect({0, 60}, {kW, kH}, 0, {0.36f, 0.62f, 0.3f, 1});
    // The tarmac narrows with distance, and the box drawn on it follows the same slant.
    quad(p, {Vec2(30, 72), Vec2(226, 72), Vec2(256, 160), Vec2(0, 160)}, {0.3f, 0.31f, 0.33f, 1});
    // the right-angle parking box in yellow
    const Color yellow{1, 0.82f, 0.1f, 1};
    p.line({96, 96}, {160, 96}, 3, yellow);
    p.line({96, 96}, {84, 140}, 3, yellow);
    p.line({160, 96}, {172, 140}, 3, yellow);
    // These two lines flank the mouth of the box, which stays open between x = 84 and 172.
    p.line({40, 140}, {84, 140}, 3, yellow);
    p.line({172, 140}, {216, 140}, 3, yellow);
    for (float x : {48.0f, 70.0f, 190.0f, 212.0f}) cone(p, {x, 128}, 18);
    cone(p, {128, 86}, 12);
}

void paint_road(Picture& p) {
    sky(p, {0.3f, 0.55f, 0.9f, 1}, {0.85f, 0.9f, 0.96f, 1}, 64);
    p.rounded_rect({0, 64}, {kW, kH}, 0, {0.42f, 0.6f, 0.34f, 1});
    // The buildings' feet reach y = 66, 2 pixels below the top of the grass, so no sky shows under
    // them.
    for (float x : {20.0f, 210.0f}) building(p, x, x + 30, 30, 66, {0.62f, 0.64f, 0.7f, 1}, false);
    road(p, 64, 150, 8, 2);
    // a signal head on its pole
    p.line({214, 150}, {214, 70}, 3, {0.25f, 0.25f, 0.28f, 1});
    p.rounded_rect({206, 52}, {222, 90}, 3, {0.12f, 0.12f, 0.14f, 1});
    p.circle({214, 60}, 4.5f, {0.35f, 0.1f, 0.1f, 1});
    p.circle({214, 71}, 4.5f, {0.35f, 0.3f, 0.1f, 1});
    // Only the bottom lamp has a bright colour; the two above it are dim.
    p.circle({214, 82}, 4.5f, {0.2f, 1, 0.35f, 1});
    car_from_behind(p, {118, 134}, 46, {0.85f, 0.1f, 0.12f, 1});
}

void paint_free_drive(Picture& p) {
    sky(p, {0.16f, 0.18f, 0.42f, 1}, {0.98f, 0.55f, 0.3f, 1}, 92);
    p.circle({60, 88}, 14, {1, 0.82f, 0.5f, 1});
    const Color towers[] = {{0.22f, 0.22f, 0.32f, 1}, {0.28f, 0.26f, 0.36f, 1}};
    float x = 0;
    // The loop goes on until the towers reach the right edge, so their number follows from their
    // widths. The remainders vary them repeatably, with widths of 22 to 38 and tops from 28 to 77:
    // tower 1 starts at x = 25, is 25 wide and has its top at 31.
    for (int k = 0; x < kW; ++k) {
        const float w = 22.0f + (k * 37 % 17), top = 28.0f + (k * 53 % 50);
        building(p, x, x + w, top, 100, towers[k % 2], true);
        x += w + 3;
    }
    // Painted after the towers, the ground covers their last 2 pixels.
    p.rounded_rect({0, 98}, {kW, kH}, 0, {0.14f, 0.14f, 0.17f, 1});
    road(p, 100, 170, 60, 3);
    car_from_behind(p, {150, 146}, 40, {0.95f, 0.95f, 0.97f, 1});
}

void paint_parking(Picture& p) {
    p.rounded_rect({0, 0}, {kW, kH}, 0, {0.3f, 0.31f, 0.33f, 1});
    // bays seen from above, cars in some
    const Color bay{1, 1, 1, 0.85f};
    const Color paints[] = {
        {0.85f, 0.1f, 0.12f, 1}, {0.15f, 0.35f, 0.75f, 1}, {0.9f, 0.9f, 0.9f, 1}};
    for (int row = 0; row < 2; ++row) {
        const float y0 = row == 0 ? 8.0f : 104.0f, y1 = y0 + 48;
        // Eight lines bound seven bays, each 32 pixels wide.
        for (int k = 0; k <= 7; ++k) p.line({16.0f + k * 32, y0}, {16.0f + k * 32, y1}, 2, bay);
        // Leaves bays 1 and 4 empty in the top row and 0, 3 and 6 in the bottom one. A car is 20
        // pixels wide, which leaves 6 on either side of it.
        for (int k = 0; k < 7; ++k)
            if ((k + row) % 3 != 1)
                p.rounded_rect({22.0f + k * 32, y0 + 5}, {42.0f + k * 32, y1 - 5}, 5,
                               paints[(k + row * 2) % 3]);
    }
    // the sign
    p.rounded_rect({100, 50}, {156, 106}, 10, {0.1f, 0.35f, 0.85f, 1});
    p.shape(kWhite,
            [](float x, float y) {  // a ring's rim inside the sign's edge
                // The outline has half size 24 and corner radius 8, which puts it 4 pixels inside
                // the sign's edge; the stroke reaches 1.2 pixels to each side of it.
                const Vec2 q = glm::abs(Vec2(x, y) - Vec2(128, 78)) - Vec2(24 - 8);
                return std::fabs(box_distance(q) - 8) - 1.2f;
            },
            {96, 46}, {160, 110});
    p.rounded_rect({117, 60}, {125, 96}, 1, kWhite);
    p.shape(kWhite,
            [](float x, float y) {  // the bowl of the P
                const Vec2 c(128, 71);
                // Cuts the ring off left of x = 121. The cut falls within the stem, which spans
                // 117 to 125, so it does not show.
                if (x < 121) return 121 - x;
                return std::fabs(glm::distance(Vec2(x, y), c) - 8) - 3.5f;
            },
            {118, 56}, {142, 86});
}

void paint_highway(Picture& p) {
    sky(p, {0.4f, 0.65f, 0.95f, 1}, {0.88f, 0.93f, 0.98f, 1}, 70);
    p.triangle({0, 70}, {60, 34}, {130, 70}, {0.45f, 0.55f, 0.62f, 1});
    p.triangle({90, 70}, {170, 26}, {256, 70}, {0.5f, 0.6f, 0.68f, 1});
    // The ground starts 2 pixels above the hills' base line and hides it.
    p.rounded_rect({0, 68}, {kW, kH}, 0, {0.4f, 0.58f, 0.32f, 1});
    road(p, 70, 200, 14, 4);
    // the gantry with its green sign
    p.line({34, 150}, {34, 40}, 4, {0.55f, 0.57f, 0.6f, 1});
    p.line({222, 150}, {222, 40}, 4, {0.55f, 0.57f, 0.6f, 1});
    p.line({30, 42}, {226, 42}, 4, {0.55f, 0.57f, 0.6f, 1});
    p.rounded_rect({70, 26}, {186, 58}, 3, {0.05f, 0.45f, 0.22f, 1});
    p.line({82, 42}, {120, 42}, 3, kWhite);
    p.line({136, 36}, {174, 36}, 3, kWhite);
    p.line({136, 48}, {162, 48}, 3, kWhite);
    car_from_behind(p, {90, 140}, 36, {0.95f, 0.75f, 0.1f, 1});
    // This car is smaller and higher up than the other, so it looks farther ahead.
    car_from_behind(p, {176, 122}, 24, {0.2f, 0.2f, 0.24f, 1});
}

/// Paints each picture once a process.
template <class Paint>
engine::ui::SpriteRef once(int slot, Paint paint) {
    // Statics in a template belong to each instantiation, so every callback type has its own lock
    // and array.
    static std::mutex guard;
    static std::array<engine::ui::SpriteRef, 8> made;
    const std::lock_guard lock(guard);
    // The index is not checked: slots must stay from 0 to 7, and the highest used here is
    // kMenuModes + 2.
    auto& s = made[static_cast<size_t>(slot)];
    if (!s) s = paint();
    return s;
}

}  // namespace

// The mode's number is its slot. A new mode needs a case in the switch, or its picture stays
// unpainted and is kept that way.
engine::ui::SpriteRef mode_picture(MenuMode mode) {
    const int m = static_cast<int>(mode);
    return once(m, [mode] {
        Picture p(kW, kH);
        switch (mode) {
            case MenuMode::Skills:
                paint_skills(p);
                break;
            case MenuMode::Road:
                paint_road(p);
                break;
            case MenuMode::FreeDrive:
                paint_free_drive(p);
                break;
            case MenuMode::Parking:
                paint_parking(p);
                break;
            case MenuMode::HighWay:
                paint_highway(p);
                break;
        }
        return p.sprite("menu_mode");
    });
}

engine::ui::SpriteRef padlock() {
    return once(kMenuModes, [] {
        Picture p(96, 112);
        p.ring({48, 42}, 24, 9, {0.85f, 0.87f, 0.9f, 1});
        // The body covers the lower part of the ring, leaving only the shackle's arch in view.
        p.rounded_rect({14, 48}, {82, 108}, 10, {0.95f, 0.75f, 0.2f, 1});
        p.circle({48, 72}, 8, {0.3f, 0.22f, 0.05f, 1});
        p.rounded_rect({45, 74}, {51, 94}, 2, {0.3f, 0.22f, 0.05f, 1});
        return p.sprite("menu_padlock");
    });
}

engine::ui::SpriteRef licence_card() {
    return once(kMenuModes + 1, [] {
        constexpr int w = 320, h = 200;
        Picture p(w, h);
        p.rounded_rect({0, 0}, {w, h}, 16, {0.93f, 0.95f, 0.97f, 1});
        p.rounded_rect({0, 0}, {w, 52}, 16, {0.12f, 0.36f, 0.7f, 1});
        // Squares off the header's lower corners, so only the card's top corners look round.
        p.rounded_rect({0, 30}, {w, 52}, 0, {0.12f, 0.36f, 0.7f, 1});
        // the photo
        p.rounded_rect({18, 66}, {98, 172}, 6, {0.72f, 0.8f, 0.9f, 1});
        p.circle({58, 104}, 18, {0.4f, 0.45f, 0.55f, 1});
        p.rounded_rect({28, 128}, {88, 172}, 18, {0.4f, 0.45f, 0.55f, 1});
        // Repaints the foot of the photo in its background colour, which cuts the shoulders off
        // straight at y = 160.
        p.rounded_rect({18, 160}, {98, 172}, 0, {0.72f, 0.8f, 0.9f, 1});
        // lines of print
        for (int k = 0; k < 4; ++k)
            p.rounded_rect({116, 118.0f + k * 16}, {k == 3 ? 220.0f : 290.0f, 124.0f + k * 16}, 3,
                           {0.55f, 0.6f, 0.68f, 1});
        // the seal
        p.ring({270, 160}, 22, 4, {0.85f, 0.15f, 0.12f, 0.85f});
        p.circle({270, 160}, 6, {0.85f, 0.15f, 0.12f, 0.85f});
        return p.sprite("menu_licence");
    });
}

engine::ui::SpriteRef shade_band() {
    return once(kMenuModes + 2, [] {
        Picture p(8, 64);
        for (int y = 0; y < 64; ++y) {
            // Opacity is 0 down to row 4, rises evenly to 0.78 at row 56 and then holds; row 30
            // gets 0.39.
            const float a = 0.78f * std::clamp((y - 4) / 52.0f, 0.0f, 1.0f);
            p.rounded_rect({0, float(y)}, {8, float(y + 1)}, 0, {0.02f, 0.03f, 0.06f, a});
        }
        return p.sprite("menu_shade");
    });
}

}  // namespace content::art
