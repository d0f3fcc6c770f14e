#pragma once
// Pieces of static scenery built in code: ground, painted lines, kerbs, lamp posts,
// parked cars, the sun.
#include "engine/core/world.h"
#include "engine/render/material.h"

namespace content::kit {

/// A flat ground of `size` metres (x, z) centred at `centre`, solid to cars.
engine::Object* ground(engine::World& w, const char* name, engine::Vec3 centre, engine::Vec2 size,
                       const engine::render::MaterialRef& m);
/// A painted strip on the road from `a` to `b` (metres, y ignored), `width` metres wide.
engine::Object* paint_line(engine::World& w, engine::Object* parent, engine::Vec3 a, engine::Vec3 b,
                           float width, const engine::render::MaterialRef& m);
/// A solid box (kerb, wall, island), `size` metres, turned `yaw` degrees.
engine::Object* solid_box(engine::World& w, engine::Object* parent, const char* name,
                          engine::Vec3 centre, engine::Vec3 size, float yaw,
                          const engine::render::MaterialRef& m);
/// A street lamp standing at `foot`.
engine::Object* lamp_post(engine::World& w, engine::Object* parent, engine::Vec3 foot);
/// A parked car (a static obstacle) at `centre` facing `yaw` degrees.
engine::Object* parked_car(engine::World& w, engine::Object* parent, engine::Vec3 centre, float yaw,
                           engine::Color paint);
/// The sun and the sky's light.
engine::Object* sun(engine::World& w, engine::Vec3 euler_degrees);

}  // namespace content::kit
