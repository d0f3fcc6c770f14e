#pragma once
// Meshes laid along the highway's centre line.
#include <vector>

#include "content/highway/highway_plan.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content::highway {

/// The points `offset` metres out at `y` over `st`.
std::vector<engine::Vec3> path(const std::vector<Station>& st, float offset, float y);

/// A flat ribbon from `left` to `right` metres out (left < right) over `st`, facing up; its
/// texture runs across (u) and along (v, metres).
engine::Object* ribbon(engine::World& w, engine::Object* parent, const char* name,
                       const std::vector<Station>& st, float left, float right, float y,
                       const engine::render::MaterialRef& m);

/// A flat strip from `a` to `b` metres out over `st` whose texture runs along it (u, one copy
/// every `period` metres) and across it (v, 0 at `a`, 1 at `b`), as scrolling markings and
/// waves want it; for double-sided shaders.
engine::render::MeshRef along_strip(const std::vector<Station>& st, float a, float b, float y,
                                    float period);

}  // namespace content::highway
