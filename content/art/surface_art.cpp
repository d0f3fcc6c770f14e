#include "content/art/surface_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace content::art {
namespace {

using engine::Color;
namespace render = engine::render;

enum class Joints : uint8_t { None, Blocks };

// How each surface is painted: a blotchy mix of two colours, per-texel grain, bright
// specks, worn patches towards a third colour, and joints between blocks of their own shade.
struct Recipe {
    Surface surface;
    const char* name;
    int size;    // texels a side
    float tile;  // metres one picture covers
    Color dark, light;
    int blotches;  // noise cells across the picture for the large patches
    float grain;   // ± brightness of single texels
    float specks;  // share of texels that are bright grit
    Color worn;    // colour of worn patches
    float wear;    // share of the picture worn
    Joints joints;
    int blocks;         // blocks across the picture
    float block_shade;  // ± brightness of a whole block
};

constexpr Recipe kRecipes[] = {
    {Surface::Asphalt,
     "asphalt",
     256,
     4,
     {0.19f, 0.19f, 0.2f, 1},
     {0.3f, 0.3f, 0.31f, 1},
     4,
     0.16f,
     0.05f,
     {0.36f, 0.35f, 0.34f, 1},
     0.18f,
     Joints::None,
     0,
     0},
    {Surface::LanePaint,
     "lane paint",
     128,
     2,
     {0.9f, 0.9f, 0.88f, 1},
     {1, 1, 0.98f, 1},
     4,
     0.05f,
     0,
     {0.55f, 0.55f, 0.54f, 1},
     0.22f,
     Joints::None,
     0,
     0},
    {Surface::Kerb,
     "kerb stones",
     128,
     1,
     {0.6f, 0.6f, 0.58f, 1},
     {0.74f, 0.74f, 0.72f, 1},
     8,
     0.07f,
     0.02f,
     {0.5f, 0.5f, 0.48f, 1},
     0.08f,
     Joints::Blocks,
     2,
     0.07f},
    {Surface::Grass,
     "grass",
     256,
     3,
     {0.17f, 0.34f, 0.11f, 1},
     {0.33f, 0.54f, 0.2f, 1},
     6,
     0.2f,
     0.03f,
     {0.42f, 0.45f, 0.22f, 1},
     0.15f,
     Joints::None,
     0,
     0},
    {Surface::Concrete,
     "concrete",
     256,
     4,
     {0.54f, 0.54f, 0.52f, 1},
     {0.66f, 0.66f, 0.63f, 1},
     5,
     0.05f,
     0.01f,
     {0.47f, 0.47f, 0.45f, 1},
     0.1f,
     Joints::Blocks,
     2,
     0.04f},
    {Surface::Pavement,
     "paving",
     128,
     1.6f,
     {0.52f, 0.48f, 0.45f, 1},
     {0.64f, 0.59f, 0.55f, 1},
     8,
     0.06f,
     0.01f,
     {0.45f, 0.42f, 0.4f, 1},
     0.06f,
     Joints::Blocks,
     4,
     0.08f},
};

const Recipe& recipe(Surface s) {
    for (const Recipe& r : kRecipes)
        if (r.surface == s) return r;
    return kRecipes[0];
}

// A number in [0, 1) for a lattice point and a seed.
float hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0x1000000);
}

// Smooth noise over a lattice of `cells` a side that wraps, so the picture tiles.
float noise(float u, float v, int cells, uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) {
        return hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
    };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Four octaves of noise, each twice as fine and half as strong; about 0 to 1.
float fbm(float u, float v, int cells, uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < 4; ++o, cells *= 2, weight *= 0.5f) {
        sum += noise(u, v, cells, seed + static_cast<uint32_t>(o)) * weight;
        total += weight;
    }
    return sum / total;
}

Color mix(Color a, Color b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Color paint(const Recipe& r, int x, int y) {
    const float n = static_cast<float>(r.size);
    const float u = (static_cast<float>(x) + 0.5f) / n, v = (static_cast<float>(y) + 0.5f) / n;
    Color c = mix(r.dark, r.light, (fbm(u, v, r.blotches, 1) - 0.5f) * 1.6f + 0.5f);
    // Worn patches where a finer noise runs highest.
    const float worn = fbm(u, v, r.blotches * 4, 7);
    if (r.wear > 0) c = mix(c, r.worn, (worn - (1 - r.wear * 1.6f)) * 6);
    c *= 1 + r.grain * (hash(x, y, 3) * 2 - 1);
    if (hash(x, y, 5) < r.specks) c = mix(c, Color(0.8f, 0.8f, 0.78f, 1), 0.45f);
    if (r.joints == Joints::Blocks && r.blocks > 0) {
        const float across = u * static_cast<float>(r.blocks),
                    down = v * static_cast<float>(r.blocks);
        const int bx = static_cast<int>(across), by = static_cast<int>(down);
        c *= 1 + r.block_shade * (hash(bx, by, 11) * 2 - 1);
        const float texels = n / static_cast<float>(r.blocks);
        const float fx = across - static_cast<float>(bx), fy = down - static_cast<float>(by);
        const float edge = std::min({fx, 1 - fx, fy, 1 - fy}) * texels;  // texels to a joint
        c = mix(c * 0.55f, c, edge - 0.5f);
    }
    c.a = 1;
    return c;
}

render::TextureRef make(const Recipe& r) {
    std::vector<uint8_t> rgba(static_cast<size_t>(r.size) * r.size * 4);
    for (int y = 0; y < r.size; ++y)
        for (int x = 0; x < r.size; ++x) {
            const Color c = paint(r, x, y);
            uint8_t* px = &rgba[(static_cast<size_t>(y) * r.size + x) * 4];
            for (int k = 0; k < 4; ++k)
                px[k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255 + 0.5f);
        }
    auto t = std::make_shared<render::Texture>(std::string("surface/") + r.name, r.size, r.size);
    t->set_pixels(r.size, r.size, std::move(rgba));
    t->filter = render::Filter::Linear;
    t->wrap = render::Wrap::Repeat;
    return t;
}

}  // namespace

render::TextureRef surface_texture(Surface s) {
    static std::array<render::TextureRef, std::size(kRecipes)> painted;
    const Recipe& r = recipe(s);
    render::TextureRef& t = painted[static_cast<size_t>(&r - kRecipes)];
    if (!t) t = make(r);
    return t;
}

float surface_tile(Surface s) {
    return recipe(s).tile;
}

}  // namespace content::art
