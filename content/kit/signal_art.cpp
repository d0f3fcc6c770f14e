#include "content/kit/signal_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace content::kit {

using engine::Color;
using engine::Vec2;
namespace render = engine::render;

namespace {

constexpr Color kHousing{0.04f, 0.04f, 0.045f, 1};
constexpr Color kRedLit{1, 0.12f, 0.08f, 1};
constexpr Color kYellowLit{1, 0.72f, 0.05f, 1};
constexpr Color kGreenLit{0.1f, 1, 0.45f, 1};

Color dim(Color lit) {
    return {0.1f + lit.r * 0.12f, 0.1f + lit.g * 0.12f, 0.1f + lit.b * 0.12f, 1};
}

/// 0..1: how much of a pixel lies inside a shape whose signed distance is `d` pixels
/// (negative inside).
float coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

Color mix(Color a, Color b, float t) {
    return a + (b - a) * t;
}

float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

/// A colour channel as a texture byte, rounded as textures round what they are given.
uint8_t to_byte(float v) {
    const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    const int whole = static_cast<int>(x);
    return static_cast<uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f));
}

/// Paints every pixel of a `w` × `h` picture from `shade(x, y)`, x and y in pixels from the
/// bottom-left corner (texture coordinates times the size).
template <class Shade>
render::TextureRef paint(const char* name, int w, int h, Shade shade) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = &rgba[static_cast<size_t>(h - 1 - y) * w * 4];
        for (int x = 0; x < w; ++x) {
            const Color c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            for (int k = 0; k < 4; ++k) row[x * 4 + k] = to_byte(c[k]);
        }
    }
    auto t = std::make_shared<render::Texture>(name, w, h);
    t->set_pixels(w, h, std::move(rgba));
    return t;
}

/// A lamp `radius` px round at `centre`: lit ones glow from a pale core; the arrow variant
/// carries a left arrow in the lamp's colour on a dark disc.
Color lamp_pixel(Vec2 p, Vec2 centre, float radius, Color colour, bool lit, bool arrow) {
    const Vec2 q = (p - centre) / radius;               // -1..1 across the lamp, y up
    if (glm::dot(q, q) > 1.2f * 1.2f) return kHousing;  // beyond the lens and its halo
    const float d = glm::length(q);
    const float disc = coverage((d - 1) * radius);
    Color face = lit && !arrow
                     ? mix(colour, mix(colour, Color(1), 0.3f), std::max(0.0f, 1 - d * 1.6f))
                     : Color(0.08f, 0.08f, 0.09f, 1);
    if (!lit && !arrow) face = dim(colour);
    if (arrow) {
        // Head from the tip at x -0.72 to its base at -0.1; shaft on to x 0.6.
        const float head_half = 0.5f * (q.x + 0.72f) / 0.62f;
        const bool in_head = q.x >= -0.72f && q.x <= -0.1f && std::fabs(q.y) <= head_half;
        const bool in_shaft = q.x > -0.12f && q.x <= 0.6f && std::fabs(q.y) <= 0.17f;
        if (in_head || in_shaft) face = lit ? colour : dim(colour);
    }
    Color c = mix(kHousing, face, disc);
    if (lit) {  // a soft halo just outside the lens
        const float halo = std::clamp(1 - (d - 1) / 0.12f, 0.0f, 1.0f) * (d > 1 ? 0.35f : 0);
        c = mix(c, colour, halo);
    }
    c.a = 1;
    return c;
}

}  // namespace

render::TextureRef lamp_atlas() {
    static const render::TextureRef atlas = [] {
        constexpr int kW = 512, kH = 640;
        constexpr float kBands[] = {0, 0.345f, 0.56f, 0.78f};
        const Color colours[] = {kRedLit, kYellowLit, kGreenLit};
        return paint("signal lamps", kW, kH, [&](float x, float y) {
            const float u = x / kW, v = y / kH;
            for (int band = 0; band < 4; ++band) {
                const float v0 = kBands[band];
                if (v < v0 || v >= v0 + kLampCell.y) continue;
                const int col = std::min(static_cast<int>(u / kLampCell.x), 3);
                const Vec2 centre{(static_cast<float>(col) + 0.5f) * kLampCell.x * kW,
                                  (v0 + kLampCell.y / 2) * kH};
                const float radius = 0.4f * kLampCell.x * kW;
                // Band 1 lights green, 2 yellow, 3 red; band 0 lights nothing.
                const int lit_col = band == 0 ? -1 : 3 - band;
                if (col == 3) {
                    const Color c = band == 0 ? kGreenLit : colours[lit_col];
                    return lamp_pixel({x, y}, centre, radius, c, band != 0, true);
                }
                return lamp_pixel({x, y}, centre, radius, colours[col], col == lit_col, false);
            }
            return kHousing;
        });
    }();
    return atlas;
}

render::TextureRef crossing_atlas() {
    static const render::TextureRef atlas = [] {
        constexpr int kW = 256, kH = 128;
        struct Figure {
            Color colour;
            Vec2 head;
            Vec2 limbs[5][2];  // torso, legs, arms, in cell units (-1..1, y up)
        };
        const Figure figures[2] = {
            {kGreenLit,
             {0.12f, 0.62f},
             {{{0.06f, 0.44f}, {0, -0.02f}},
              {{0, -0.02f}, {0.32f, -0.62f}},
              {{0, -0.02f}, {-0.28f, -0.6f}},
              {{0.05f, 0.36f}, {0.32f, 0.06f}},
              {{0.05f, 0.36f}, {-0.26f, 0.14f}}}},
            {kRedLit,
             {0, 0.62f},
             {{{0, 0.44f}, {0, -0.02f}},
              {{0, -0.02f}, {0.1f, -0.64f}},
              {{0, -0.02f}, {-0.1f, -0.64f}},
              {{0, 0.38f}, {0.2f, -0.02f}},
              {{0, 0.38f}, {-0.2f, -0.02f}}}},
        };
        return paint("signal crossing", kW, kH, [&](float x, float y) {
            const int cell = x < kW / 2 ? 0 : 1;
            const float half = kH / 2.0f;  // pixels per cell unit
            const Vec2 p{(x - (static_cast<float>(cell) + 0.5f) * kH) / half, (y - half) / half};
            const Figure& f = figures[cell];
            float d = glm::length(p - f.head) - 0.13f;
            for (const auto& limb : f.limbs)
                d = std::min(d, segment_distance(p, limb[0], limb[1]) - 0.085f);
            Color c = mix(kHousing, f.colour, coverage(d * half));
            c.a = 1;
            return c;
        });
    }();
    return atlas;
}

render::MaterialRef atlas_material(const render::TextureRef& texture, Vec2 scale, Vec2 offset,
                                   const char* name) {
    auto m = render::make_material(Color(1), texture, "Unlit", name);
    m->set_texture_scale(scale);
    m->set_texture_offset(offset);
    return m;
}

}  // namespace content::kit
