#pragma once
// Meshes made in code: boxes, cylinders, planes, profiles swept along paths, and meshes from
// plain vertex and index lists. Each call makes a new mesh the caller may edit.
#include <vector>

#include "engine/render/mesh.h"

namespace engine::render {

/// A box centred on the origin, `size` metres along each axis; one texture per face.
MeshRef box_mesh(Vec3 size = Vec3(1));

/// A capped cylinder centred on the origin with its axis along +Y; radius and height in
/// metres; the side texture wraps once around.
MeshRef cylinder_mesh(float radius = 0.5f, float height = 1, int segments = 24);

/// A flat rectangle in the XZ plane facing +Y, `size` metres (x, z), split into cells;
/// the texture spans it once.
MeshRef plane_mesh(Vec2 size = Vec2(10), int cells_x = 1, int cells_z = 1);

/// Sweeps a 2D `profile` (x to the path's right, y up, metres) along a 3D `path` (metres).
/// Looking forward along the path, the visible side of each profile edge is on its right,
/// so a counter-clockwise closed profile faces outward, and a ribbon facing up is listed
/// from right to left. Texture u runs along the profile (0..1), v along the path (metres).
/// Fewer than two path or profile points give an empty mesh.
MeshRef extrude_mesh(const std::vector<Vec2>& profile, const std::vector<Vec3>& path,
                     bool closed_profile = false);

/// A mesh from plain lists; normals are computed from the triangles when none are given.
MeshRef indexed_mesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices,
                     std::vector<Vec2> uv = {}, std::vector<Vec3> normals = {});

}  // namespace engine::render
