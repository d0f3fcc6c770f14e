#pragma once
// Pieces of static scenery built in code: ground, painted lines, kerbs, edge walls, lamp
// posts, parked cars, the sun.
#include <span>

#include "content/art/surface_art.h"
#include "engine/core/world.h"
#include "engine/render/material.h"

namespace content::kit {

/// A new material showing the painted `surface`, laid by world position (pieces of any size
/// and turn tile alike), lit, times `tint`.
engine::render::MaterialRef surface_material(art::Surface surface,
                                             engine::Color tint = {1, 1, 1, 1});
/// Makes `m` show the painted `surface` in place of its plain colour or picture (lane paint
/// keeps its colour as a tint). Materials of other shaders, and those already showing a
/// surface, stay as they are.
void lay_surface(engine::render::Material& m, art::Surface surface);

/// A flat ground of `size` metres (x, z) centred at `centre`, solid to cars; `m` shows grass
/// when green, else asphalt when dark or pictured, else concrete (see lay_surface).
engine::Object* ground(engine::World& w, const char* name, engine::Vec3 centre, engine::Vec2 size,
                       const engine::render::MaterialRef& m);
/// A painted strip on the road from `a` to `b` (metres, y ignored), `width` metres wide;
/// `m` shows worn lane paint in its colour.
engine::Object* paint_line(engine::World& w, engine::Object* parent, engine::Vec3 a, engine::Vec3 b,
                           float width, const engine::render::MaterialRef& m);
/// A solid box (kerb, wall, island), `size` metres, turned `yaw` degrees. A grey `m` shows
/// kerb stones on a low narrow box, paving on a low wide one, concrete on a tall one.
engine::Object* solid_box(engine::World& w, engine::Object* parent, const char* name,
                          engine::Vec3 centre, engine::Vec3 size, float yaw,
                          const engine::render::MaterialRef& m);
/// How an edge wall looks and stands.
struct WallLook {
    float height = 1.2f;  ///< metres: above a car's shell, so that no car is lifted over it
    /// Metres; more than a fast car travels in one physics step, so that none passes through.
    float thickness = 0.6f;
    engine::render::MaterialRef face, cap;  ///< the wall, and the strip along its top
};
/// A corner of an area's edge and the wall from it to the next corner.
struct EdgeCorner {
    engine::Vec2 at;  ///< metres on the ground (x, z)
    const WallLook* look = nullptr;
};
/// Walls round a convex area at `ground` height whose edge runs through `corners` in order
/// and back to the first, the area on the left (anticlockwise seen from above). Each wall's
/// inner face lies on the edge and the wall stands outside it; corners are closed. Solid to
/// cars. Returns the object holding them.
engine::Object* edge_walls(engine::World& w, engine::Object* parent, const char* name, float ground,
                           std::span<const EdgeCorner> corners);
/// A street lamp (the lamp-post model) standing at `foot`, its lamp reaching towards +X.
engine::Object* lamp_post(engine::World& w, engine::Object* parent, engine::Vec3 foot);
/// A parked car (a static obstacle) at `centre` facing `yaw` degrees.
engine::Object* parked_car(engine::World& w, engine::Object* parent, engine::Vec3 centre, float yaw,
                           engine::Color paint);
/// The sun and the sky's light.
engine::Object* sun(engine::World& w, engine::Vec3 euler_degrees);

}  // namespace content::kit
