// The painted ground surfaces: each tiles without a seam and is not flat, and the scenery
// kit's pieces show them.
#include <gtest/gtest.h>

#include <cmath>

#include "content/art/surface_art.h"
#include "content/kit/scenery.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace {

using content::art::Surface;
namespace render = engine::render;

// Plain mean of the three colour channels, alpha left out. For channels between 0 and 1 the result
// stays in that range, which the start values lo = 1 and hi = 0 in the test below rely on.
float brightness(engine::Color c) {
    return (c.r + c.g + c.b) / 3;
}

TEST(SurfaceArt, EverySurfaceTilesWithoutASeamAndHasGrain) {
    for (Surface s : {Surface::Asphalt, Surface::LanePaint, Surface::Kerb, Surface::Grass,
                      Surface::Concrete, Surface::Pavement}) {
        const render::TextureRef t = content::art::surface_texture(s);
        ASSERT_TRUE(t);
        EXPECT_EQ(t, content::art::surface_texture(s)) << t->name << ": painted once";
        EXPECT_EQ(t->wrap, render::Wrap::Repeat) << t->name;
        EXPECT_EQ(t->filter, render::Filter::Linear) << t->name << ": mipmapped";
        // The width serves for both axes: the loop below also uses n as the number of rows, so it
        // expects a square picture.
        const int n = t->width();
        // Across the wrap, neighbours differ no more than neighbours inside the picture.
        float seam = 0, inside = 0, lo = 1, hi = 0;
        // Each pass compares four pairs of pixels: last against first along a row and along a
        // column, then the middle pair along each. With n = 256 that is 255 against 0, and 127
        // against 128.
        for (int y = 0; y < n; ++y) {
            seam += std::abs(brightness(t->pixel(n - 1, y)) - brightness(t->pixel(0, y)));
            seam += std::abs(brightness(t->pixel(y, n - 1)) - brightness(t->pixel(y, 0)));
            inside += std::abs(brightness(t->pixel(n / 2 - 1, y)) - brightness(t->pixel(n / 2, y)));
            inside += std::abs(brightness(t->pixel(y, n / 2 - 1)) - brightness(t->pixel(y, n / 2)));
            for (int x = 0; x < n; x += 7) {
                lo = std::min(lo, brightness(t->pixel(x, y)));
                hi = std::max(hi, brightness(t->pixel(x, y)));
            }
        }
        // The extra 1 keeps a surface with a nearly even middle from failing over tiny
        // differences. With inside = 4 the seam sum must stay below 7.
        EXPECT_LT(seam, inside * 1.5f + 1) << t->name << ": a seam where it repeats";
        EXPECT_GT(hi - lo, 0.08f) << t->name << ": flat";
        EXPECT_GT(content::art::surface_tile(s), 0) << t->name;
    }
}

struct KitCase {
    const char* what;
    engine::Color colour;
    Surface expected;
};

// The kit calls take no Surface. The choice is read back from the very material handed in, so the
// kit has to dress that material in place.
TEST(SurfaceArt, KitPiecesShowTheSurfaceTheirMaterialStandsFor) {
    engine::World w;
    const KitCase grounds[] = {{"green field", {0.3f, 0.52f, 0.24f, 1}, Surface::Grass},
                               {"dark lot", {0.3f, 0.31f, 0.33f, 1}, Surface::Asphalt},
                               {"pale yard", {0.65f, 0.65f, 0.63f, 1}, Surface::Concrete}};
    for (const KitCase& c : grounds) {
        auto m = render::make_material(c.colour);
        content::kit::ground(w, c.what, {0, 0, 0}, {10, 10}, m);
        EXPECT_EQ(m->texture(), content::art::surface_texture(c.expected)) << c.what;
        EXPECT_NE(m->shader(), "Standard") << c.what;
    }
    auto paint = render::make_material({0.95f, 0.8f, 0.15f, 1}, nullptr, "Unlit");
    content::kit::paint_line(w, nullptr, {0, 0, 0}, {0, 0, 5}, 0.15f, paint);
    EXPECT_EQ(paint->texture(), content::art::surface_texture(Surface::LanePaint));
    EXPECT_FLOAT_EQ(paint->color().g, 0.8f) << "lane paint keeps its colour";
    auto kerb = render::make_material({0.72f, 0.72f, 0.7f, 1});
    content::kit::solid_box(w, nullptr, "Kerb", {0, 0.1f, 0}, {0.3f, 0.2f, 10}, 0, kerb);
    EXPECT_EQ(kerb->texture(), content::art::surface_texture(Surface::Kerb));
    // The same call as for the kerb, but the channels lie far apart (0.8 against 0.1) where the
    // kerb's are almost equal.
    auto red = render::make_material({0.8f, 0.1f, 0.1f, 1});
    content::kit::solid_box(w, nullptr, "Sign", {0, 1, 0}, {1, 2, 1}, 0, red);
    EXPECT_FALSE(red->texture()) << "a coloured box keeps its colour";
}

}  // namespace
