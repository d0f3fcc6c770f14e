#include "content/art/scenery_art.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::art {

namespace render = engine::render;
using engine::Color;

namespace {

float hash(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xffff) / 65535.0f;
}

/// Paints every pixel by `colour(u, v)` (0..1 across and down the picture).
template <class F>
render::TextureRef paint(const char* name, int w, int h, F colour) {
    auto t = std::make_shared<render::Texture>(name, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->set_pixel(x, y,
                         colour((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h), x, y));
    return t;
}

// Streaks of foam across the strip, thinning towards the sea (v = 1).
render::TextureRef foam() {
    return paint("wave foam", 64, 64, [](float u, float v, int x, int y) {
        const float streak = 0.5f + 0.5f * std::sin(v * 25.0f + std::sin(u * 12.566f) * 1.5f);
        const float a = std::clamp(streak * (1.1f - v) + 0.25f * hash(x, y) - 0.1f, 0.0f, 1.0f);
        return Color{0.92f, 0.96f, 1.0f, a};
    });
}

// The wave's front edge: solid near the beach, fading out seawards, ragged along the shore.
render::TextureRef wave_mask() {
    auto t = paint("wave mask", 64, 64, [](float u, float v, int, int) {
        const float edge = 0.15f + 0.08f * std::sin(u * 18.85f) + 0.05f * std::sin(u * 43.98f);
        const float a =
            std::clamp((v - edge) * 8.0f, 0.0f, 1.0f) * std::clamp(1.6f - v * 1.6f, 0.0f, 1.0f);
        return Color{1, 1, 1, a};
    });
    t->wrap = render::Wrap::Repeat;
    return t;
}

// A broad-leaved tree: trunk below a rounded crown, transparent round it.
render::TextureRef tree(bool palm) {
    return paint(
        palm ? "palm sprite" : "tree sprite", 64, 128, [palm](float u, float v, int x, int y) {
            const float dx = u - 0.5f;
            const bool trunk = std::abs(dx) < (palm ? 0.035f : 0.05f) && v > (palm ? 0.25f : 0.55f);
            if (trunk) return Color{0.36f, 0.25f, 0.15f, 1};
            const float n = hash(x / 3, y / 3);
            if (palm) {
                // Fronds: arcs drooping from the crown at the top.
                const float r = std::sqrt(dx * dx * 4 + (v - 0.22f) * (v - 0.22f) * 9);
                const float frond = std::abs(std::sin(std::atan2(v - 0.22f, dx) * 4));
                if (r < 0.75f && frond > 0.55f + r * 0.4f)
                    return Color{0.2f + 0.1f * n, 0.5f + 0.15f * n, 0.18f, 1};
                return Color{0, 0, 0, 0};
            }
            const float r = std::sqrt(dx * dx * 4.4f + (v - 0.34f) * (v - 0.34f) * 5);
            if (r < 0.62f + 0.08f * n)
                return Color{0.16f + 0.1f * n, 0.38f + 0.18f * n - v * 0.1f, 0.14f + 0.05f * n, 1};
            return Color{0, 0, 0, 0};
        });
}

// A lane line's period along the road (u): the first 40 % painted.
render::TextureRef dash() {
    auto t = paint("lane dash", 32, 4, [](float u, float, int, int) {
        return Color{0.95f, 0.95f, 0.92f, u < 0.4f ? 1.0f : 0.0f};
    });
    t->filter = render::Filter::Nearest;
    return t;
}

// Chevrons pointing along the road (u), on a transparent ground.
render::TextureRef chevrons() {
    return paint("merge chevrons", 64, 32, [](float u, float v, int, int) {
        const float d = std::fmod(u + std::abs(v - 0.5f) * 0.8f, 1.0f);
        return Color{0.98f, 0.85f, 0.2f, d > 0.55f && d < 0.8f ? 1.0f : 0.0f};
    });
}

}  // namespace

render::TextureRef scenery_picture(SceneryPicture p) {
    static std::array<render::TextureRef, 6> painted;
    render::TextureRef& t = painted[size_t(p)];
    if (t) return t;
    switch (p) {
        case SceneryPicture::Foam:
            t = foam();
            break;
        case SceneryPicture::WaveMask:
            t = wave_mask();
            break;
        case SceneryPicture::Tree:
            t = tree(false);
            break;
        case SceneryPicture::Palm:
            t = tree(true);
            break;
        case SceneryPicture::Dash:
            t = dash();
            break;
        case SceneryPicture::Chevrons:
            t = chevrons();
            break;
    }
    return t;
}

}  // namespace content::art
