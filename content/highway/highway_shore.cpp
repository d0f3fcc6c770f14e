/*
 * Builds the scenery beside the highway: beach, sea, waves and palms on one side, a belt of trees
 * on the other. `lay_shore` lays sand and sea as two long ribbons, then hands over to `lay_waves`
 * and `lay_trees`. Everything is placed by metres along the shared centre line and a signed offset
 * from it. Negative offsets are the sea side, so the distances below, kept positive, are negated
 * where they are used.
 */
#include "content/highway/highway_shore.h"

#include <cmath>

#include <fmt/format.h>

#include "content/art/scenery_art.h"
#include "content/highway/highway_mesh.h"
#include "content/highway/highway_plan.h"
#include "engine/core/random.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenery/tree_billboard.h"
#include "game/scenery/wave_animation.h"

namespace content {

namespace render = engine::render;
using engine::Object;
using engine::Vec3;
using highway::Station;
using highway::Vec2;

namespace {

// Metres out from the centre line, on the southbound side.
constexpr float kSandFrom = highway::kOuterBarrier + 1, kSandTo = highway::kOuterBarrier + 40;
constexpr float kWaterline = highway::kOuterBarrier + 36;
constexpr float kSeaTo = highway::kOuterBarrier + 900;
constexpr float kWaveWidth = 14;   ///< metres of beach a wave strip covers
constexpr float kWavePiece = 500;  ///< metres of shore one wave strip runs along

/// A sprite standing on its foot, `size` metres (width, height), facing +z.
render::MeshRef sprite_mesh(engine::Vec2 size) {
    const float h = size.x / 2;
    // The foot is at y = 0, and v runs from 1 there to 0 at the top.
    return render::indexed_mesh({{-h, 0, 0}, {h, 0, 0}, {h, size.y, 0}, {-h, size.y, 0}},
                                {0, 2, 1, 0, 3, 2}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}},
                                {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
}

void lay_trees(engine::World& w, Object* root) {
    const highway::CentreLine& line = highway::centre_line();
    engine::Random rng;  // its own, so that the trees stand the same in every run
    rng.seed(7);
    const auto tree_m = render::make_material(
        {1, 1, 1, 1}, art::scenery_picture(art::SceneryPicture::Tree), "Unlit/Cutout", "tree");
    const auto palm_m = render::make_material(
        {1, 1, 1, 1}, art::scenery_picture(art::SceneryPicture::Palm), "Unlit/Cutout", "palm");
    const auto tree_mesh = sprite_mesh({7, 12}), palm_mesh = sprite_mesh({6, 10});
    // `s` is metres along the road; `offset` is positive on the land side and negative on the
    // beach.
    const auto plant = [&](float s, float offset, bool palm) {
        const Vec2 p = line.at(s).out(offset);
        Object* o = w.create(palm ? "Palm" : "Tree", root);
        o->set_position({p.x, 0, p.y});
        // One factor for all axes keeps the proportions: a 7 x 12 tree comes out between 5.6 x 9.6
        // and 8.75 x 15. The mesh scales about its foot, so it stays on the ground.
        const float k = rng.range(0.8f, 1.25f);
        o->set_local_scale({k, k, k});
        o->add<render::MeshRenderer>(palm ? palm_mesh : tree_mesh, palm ? palm_m : tree_m);
        o->add<game::TreeBillboard>();
    };
    // The land side: a belt of trees, kept clear of the on-ramps.
    for (float s = -20; s < line.length() + 20; s += 28) {
        const float off = highway::kOuterBarrier + rng.range(9.0f, 40.0f);
        bool clear = true;
        for (const highway::OnRamp& r : highway::kOnRamps) {
            const float start = r.joins - r.side * r.run;
            // Only ramps on the land side matter. A tree is dropped within 15 m of the ramp's
            // stretch along the road, unless it stands at least 12 m further out than the ramp.
            if (r.side > 0 && s > std::min(start, r.merge_end) - 15 &&
                s < std::max(start, r.merge_end) + 15 && off < highway::ramp_offset(r, s) + 12)
                clear = false;
        }
        // The check used the unshifted `s`; its 15 m margin still leaves 9 m after a shift of up
        // to 6 m.
        if (clear) plant(s + rng.range(-6.0f, 6.0f), off, false);
    }
    // Palms on the beach.
    for (float s = kShoreFrom + 10; s < kShoreTo - 10; s += 45)
        plant(s + rng.range(-8.0f, 8.0f), -(kSandFrom + rng.range(5.0f, 12.0f)), true);
}

void lay_waves(engine::World& w, Object* root) {
    game::add_wave_shader();
    const highway::CentreLine& line = highway::centre_line();
    const auto foam = art::scenery_picture(art::SceneryPicture::Foam);
    const auto mask = art::scenery_picture(art::SceneryPicture::WaveMask);
    const auto wet = render::make_material({0.62f, 0.56f, 0.42f, 0.55f}, nullptr,
                                           "Unlit/Transparent", "wet sand");
    int n = 0;
    // From -26 to 2950 this makes six pieces, the last starting at 2474 and cut to 476 m by the
    // `std::min`.
    for (float s = kShoreFrom; s < kShoreTo; s += kWavePiece) {
        const std::vector<Station> st = line.stations(s, std::min(s + kWavePiece, kShoreTo), 10);
        // The wet band the waves leave: shown only with them.
        Object* band = w.create("WetSand", root);
        // Covers the 7.7 m of beach above the waterline, at a height between the sea and the
        // lowest wave.
        band->add<render::MeshRenderer>(
            highway::along_strip(st, -(kWaterline - kWaveWidth * 0.55f), -kWaterline, 0.028f, 20),
            wet);
        // Three waves share each piece, at heights 0.03, 0.034 and 0.038 so that they don't
        // coincide, with offsets 0, 0.66 and 1.32.
        for (int i = 0; i < 3; ++i) {
            auto m = render::make_material({1, 1, 1, 0.85f}, foam, game::kWaveShader, "waves");
            m->set_texture("_Cutout", mask);
            m->set_texture_scale({1, 1});
            Object* o = w.create(fmt::format("Waves{}", ++n), root);
            // From the sea (v = 1) up the beach (v = 0).
            o->add<render::MeshRenderer>(
                highway::along_strip(st, -(kWaterline - kWaveWidth), -(kWaterline + 2),
                                     0.03f + 0.004f * float(i), 24),
                m);
            auto* wave = o->add<game::WaveAnimation>();
            wave->index = i;
            wave->offset = 0.66f * float(i);
            wave->fadeSpeed = 1.5f;
            // One band serves all three waves, so only the first holds it.
            if (i == 0) wave->siblings.push_back(band);
        }
    }
}

}  // namespace

void lay_shore(engine::World& w) {
    const highway::CentreLine& line = highway::centre_line();
    Object* shore = w.create("Shore");
    const std::vector<Station> st = line.stations(kShoreFrom, kShoreTo, 10);
    // The sand reaches 4 m past the waterline, and the sea, laid higher (0.02 against 0.006),
    // covers that overlap, so no gap shows between them.
    highway::ribbon(w, shore, "Sand", st, -kSandTo, -kSandFrom, 0.006f,
                    render::make_material({0.86f, 0.78f, 0.58f, 1}, nullptr, "Standard", "sand"));
    highway::ribbon(w, shore, "Sea", st, -kSeaTo, -kWaterline, 0.02f,
                    render::make_material({0.12f, 0.38f, 0.55f, 1}, nullptr, "Standard", "sea"));
    lay_waves(w, shore);
    lay_trees(w, w.create("Trees"));
}

}  // namespace content
