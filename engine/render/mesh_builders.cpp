/*
 * Generates vertex, normal, texture-coordinate and index lists for simple solids and swept
 * profiles. Every builder starts from the empty mesh that named() makes. Flat and side faces go
 * through add_quad, which turns four corners into two triangles; quads never share vertices, so
 * neighbouring faces can differ in normal and texture coordinates at the same point. The round
 * caps and indexed_mesh write the lists directly.
 */
#include "engine/render/mesh_builders.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

struct Corner {
    Vec3 pos;
    Vec3 normal;
    Vec2 uv;
};

// Adds a quad given as seen from its visible side: bottom-left, bottom-right, top-right,
// top-left.
void add_quad(Mesh& m, const Corner& bl, const Corner& br, const Corner& tr, const Corner& tl) {
    // Taken before the corners are added, so the indices point at this quad's own vertices however
    // many the mesh already holds.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const Corner* c : {&bl, &br, &tr, &tl}) {
        m.vertices.push_back(c->pos);
        m.normals.push_back(c->normal);
        m.uv.push_back(c->uv);
    }
    // The triangles are (bl, tr, br) and (bl, tl, tr). For a unit quad with right = x and up = y,
    // cross(tr - bl, br - bl) has z = -1, which points back at a viewer looking along +z.
    for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);
}

MeshRef named(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    return m;
}

}  // namespace

MeshRef box_mesh(Vec3 size) {
    auto m = named("box");
    const Vec3 h = size * 0.5f;
    struct Face {
        Vec3 normal, up;
    };
    const Face faces[] = {{kForward, kUp}, {-kForward, kUp}, {kRight, kUp},
                          {-kRight, kUp},  {kUp, kForward},  {-kUp, kForward}};
    for (const Face& f : faces) {
        const Vec3 right = glm::cross(f.up, -f.normal);  // as seen by someone facing the face
        // These products are per component, which works because each direction lies along one
        // axis: for size (2, 4, 6), h is (1, 2, 3) and a face looking along x is centred 1 from
        // the origin.
        const Vec3 c = f.normal * h, r = right * h, u = f.up * h;
        add_quad(*m, {c - r - u, f.normal, {0, 0}}, {c + r - u, f.normal, {1, 0}},
                 {c + r + u, f.normal, {1, 1}}, {c - r + u, f.normal, {0, 1}});
    }
    return m;
}

MeshRef cylinder_mesh(float radius, float height, int segments) {
    auto m = named("cylinder");
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    auto ring = [&](int k) {
        const float a = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
        return Vec3(std::sin(a), 0, std::cos(a));
    };
    for (int k = 0; k < segments; ++k) {
        // Growing angles run to the viewer's left, so k + 1 is the quad's left edge.
        const Vec3 a = ring(k), b = ring(k + 1);
        // u falls as the angle grows, so it rises from left to right for the viewer; it starts at
        // 1 and the last quad ends at 0.
        const float ua = 1 - static_cast<float>(k) / static_cast<float>(segments);
        const float ub = 1 - static_cast<float>(k + 1) / static_cast<float>(segments);
        add_quad(*m, {b * radius - kUp * h, b, {ub, 0}}, {a * radius - kUp * h, a, {ua, 0}},
                 {a * radius + kUp * h, a, {ua, 1}}, {b * radius + kUp * h, b, {ub, 1}});
    }
    for (float side : {1.0f, -1.0f}) {
        const Vec3 n = kUp * side;
        // Each cap is a centre vertex followed by its ring: with 24 segments the sides use 96
        // vertices, so the top centre is 96, its ring 97 to 120 and the bottom centre 121.
        const auto centre = static_cast<uint32_t>(m->vertices.size());
        m->vertices.push_back(n * h);
        m->normals.push_back(n);
        m->uv.push_back({0.5f, 0.5f});
        for (int k = 0; k < segments; ++k) {
            const Vec3 p = ring(k);
            m->vertices.push_back(p * radius + n * h);
            m->normals.push_back(n);
            // Flipping v on the lower cap keeps its picture from being mirrored when seen from
            // below.
            m->uv.push_back({0.5f + p.x * 0.5f, 0.5f + p.z * 0.5f * side});
        }
        for (int k = 0; k < segments; ++k) {
            const uint32_t a = centre + 1 + static_cast<uint32_t>(k);
            const uint32_t b = centre + 1 + static_cast<uint32_t>((k + 1) % segments);
            // Angles grow from +z towards +x, so (centre, a, b) faces up; the lower cap swaps a
            // and b to face down.
            if (side > 0) {
                m->indices.insert(m->indices.end(), {centre, a, b});
            } else {
                m->indices.insert(m->indices.end(), {centre, b, a});
            }
        }
    }
    return m;
}

MeshRef plane_mesh(Vec2 size, int cells_x, int cells_z) {
    auto m = named("plane");
    cells_x = std::max(cells_x, 1);
    cells_z = std::max(cells_z, 1);
    const auto cx = static_cast<float>(cells_x), cz = static_cast<float>(cells_z);
    auto corner = [&](int i, int j) {
        const float u = static_cast<float>(i) / cx, v = static_cast<float>(j) / cz;
        return Corner{{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, kUp, {u, v}};
    };
    for (int j = 0; j < cells_z; ++j)
        for (int i = 0; i < cells_x; ++i)
            add_quad(*m, corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1));
    return m;
}

MeshRef extrude_mesh(const std::vector<Vec2>& profile, const std::vector<Vec3>& path,
                     bool closed_profile) {
    auto m = named("extrusion");
    if (profile.size() < 2 || path.size() < 2) return m;

    // A frame at each path point: tangent, right, up.
    struct Frame {
        Vec3 right, up;
        float distance;
    };
    std::vector<Frame> frames(path.size());
    float distance = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (i > 0) distance += glm::length(path[i] - path[i - 1]);
        // The direction between both neighbours, so a bend gets an averaged frame; each end point
        // uses its single segment.
        const Vec3 d = path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0];
        const Vec3 t = glm::dot(d, d) > 1e-12f ? glm::normalize(d) : kForward;
        Vec3 r = glm::cross(kUp, t);
        // A vertical path is parallel to kUp and leaves no usable cross product, so kRight
        // supplies the sideways direction.
        if (glm::dot(r, r) < 1e-8f) r = glm::cross(kRight, t);
        r = glm::normalize(r);
        frames[i] = {r, glm::cross(t, r), distance};
    }

    const size_t edges = closed_profile ? profile.size() : profile.size() - 1;
    // One entry more than there are edges, so a closing edge ends at 1 instead of wrapping to 0: a
    // closed square gives 0, 0.25, 0.5, 0.75, 1.
    std::vector<float> u(edges + 1, 0);
    for (size_t j = 0; j < edges; ++j)
        u[j + 1] = u[j] + glm::length(profile[(j + 1) % profile.size()] - profile[j]);
    const float total = u[edges] > 0 ? u[edges] : 1;
    for (float& x : u) x /= total;

    auto place = [&](size_t i, Vec2 q) {
        return path[i] + frames[i].right * q.x + frames[i].up * q.y;
    };
    for (size_t j = 0; j < edges; ++j) {
        const Vec2 q0 = profile[j], q1 = profile[(j + 1) % profile.size()];
        const Vec2 e = q1 - q0;
        // The edge turned a quarter to its right: e = (-1, 0) gives (0, 1), so a ribbon listed
        // right to left faces up.
        const Vec2 n2 = glm::dot(e, e) > 0 ? glm::normalize(Vec2(e.y, -e.x)) : Vec2(0, 1);
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            // Both segments meeting at a path point use that point's frame, so shading is smooth
            // along the path but breaks between profile edges.
            const Vec3 na = frames[i].right * n2.x + frames[i].up * n2.y;
            const Vec3 nb = frames[i + 1].right * n2.x + frames[i + 1].up * n2.y;
            const float va = frames[i].distance, vb = frames[i + 1].distance;
            // Seen from the visible side: q0 is on the left, the path runs up the quad.
            add_quad(*m, {place(i, q1), na, {u[j + 1], va}}, {place(i, q0), na, {u[j], va}},
                     {place(i + 1, q0), nb, {u[j], vb}}, {place(i + 1, q1), nb, {u[j + 1], vb}});
        }
    }
    return m;
}

MeshRef indexed_mesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices,
                     std::vector<Vec2> uv, std::vector<Vec3> normals) {
    auto m = named("mesh");
    m->vertices = std::move(vertices);
    m->indices = std::move(indices);
    m->uv = std::move(uv);
    m->normals = std::move(normals);
    if (m->normals.empty()) m->recalculate_normals();
    return m;
}

}  // namespace engine::render
