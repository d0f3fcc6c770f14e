/*
 * Derives normals and bounds from a mesh's arrays, hands out submesh ranges and checks that the
 * arrays agree. recalculate_normals skips triangles with out-of-range indices and submesh clamps
 * its range, so neither needs problem() called first. problem() changes nothing and describes the
 * first mismatch it meets, or gives an empty string.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine::render {

void Mesh::recalculate_normals() {
    normals.assign(vertices.size(), Vec3(0));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Unnormalised: larger triangles weigh more.
        const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // A vertex in no triangle, or only in zero-area ones, sums to zero; it gets straight up
        // instead of a division by zero.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
    changed();
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    Bounds b{vertices[0], vertices[0]};
    for (const auto& v : vertices) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}

SubMesh Mesh::submesh(size_t i) const {
    const auto total = static_cast<uint32_t>(indices.size());
    if (submeshes.empty()) return i == 0 ? SubMesh{0, total} : SubMesh{};
    if (i >= submeshes.size()) return {};
    SubMesh s = submeshes[i];
    s.first = std::min(s.first, total);
    // `first` must be clamped before this, or the unsigned subtraction could wrap: of 12 indices,
    // first 9 with count 6 gives 3, and first 20 becomes 12 with count 0.
    s.count = std::min(s.count, total - s.first);
    return s;
}

std::string Mesh::problem() const {
    const size_t n = vertices.size();
    if (indices.size() % 3 != 0)
        return fmt::format("{} indices is not a whole number of triangles", indices.size());
    if (!normals.empty() && normals.size() != n)
        return fmt::format("{} normals for {} vertices", normals.size(), n);
    if (!uv.empty() && uv.size() != n) return fmt::format("{} uvs for {} vertices", uv.size(), n);
    if (!colors.empty() && colors.size() != n)
        return fmt::format("{} colours for {} vertices", colors.size(), n);
    for (uint32_t i : indices)
        if (i >= n) return fmt::format("index {} but only {} vertices", i, n);
    return {};
}

}  // namespace engine::render
