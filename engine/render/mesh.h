#pragma once
// Triangle meshes built in code. Plain data, headless too: game code may edit a mesh every
// frame (skid marks) and calls changed() afterwards so that the renderer uploads it again.
//
// Winding: for a triangle (a, b, c), cross(b - a, c - a) points out of the visible side.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/content_version.h"

namespace engine::render {

/// A range of the index list drawn with one material slot of a renderer.
struct SubMesh {
    uint32_t first = 0;  ///< first index
    uint32_t count = 0;  ///< number of indices (a multiple of 3)
};

/// Axis-aligned box, in the mesh's own metres.
struct Bounds {
    Vec3 min{0};
    Vec3 max{0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Mesh {
  public:
    std::string name;
    std::vector<Vec3> vertices;      ///< metres, local to the object
    std::vector<Vec3> normals;       ///< unit length, one per vertex (or empty)
    std::vector<Vec2> uv;            ///< texture coordinates, one per vertex (or empty)
    std::vector<Color> colors;       ///< per-vertex colour (or empty: white)
    std::vector<uint32_t> indices;   ///< three per triangle
    std::vector<SubMesh> submeshes;  ///< empty: the whole index list is one submesh

    /// Call after editing the arrays; the renderer re-uploads on the next frame.
    void changed() { version_ = fresh_version(); }
    uint64_t version() const { return version_; }

    /// Normals averaged from the triangles around each vertex.
    void recalculate_normals();
    Bounds bounds() const;
    size_t triangle_count() const { return indices.size() / 3; }
    size_t submesh_count() const { return submeshes.empty() ? 1 : submeshes.size(); }
    /// Submesh `i`, clamped to the index list; an empty range when `i` is past the end.
    SubMesh submesh(size_t i) const;
    /// Empty when the mesh can be drawn, else what is wrong with it.
    std::string problem() const;

  private:
    uint64_t version_ = fresh_version();
};
/// Shared by every renderer that shows it; lives while any holds it.
using MeshRef = std::shared_ptr<Mesh>;

}  // namespace engine::render
