/*
 * Checks that the mesh builders give sound geometry and that a mesh can report its own faults. One
 * table-driven test builds each shape and compares every triangle's winding with the stored
 * normals, and for closed convex shapes with the direction away from the centre. The others cover
 * sizes and texture coordinates, input too small to make a surface, the text from problem(), and
 * the clamping of submesh ranges.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/mesh_builders.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using namespace engine::render;

// `t` is the position in `indices` of the triangle's first corner, not the triangle's number, so
// callers step by three. The result is not unit length: only its sign against another vector
// matters, and a triangle without area gives zero, which fails the checks for more than 0.
Vec3 face_normal(const Mesh& m, size_t t) {
    const Vec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]],
               c = m.vertices[m.indices[t + 2]];
    return glm::cross(b - a, c - a);
}

Vec3 face_centre(const Mesh& m, size_t t) {
    return (m.vertices[m.indices[t]] + m.vertices[m.indices[t + 1]] +
            m.vertices[m.indices[t + 2]]) /
           3.0f;
}

struct Case {
    std::string name;
    std::function<MeshRef()> make;
    size_t triangles;
    bool closed_convex;  // every face looks away from the centre
};

// The corners run counter-clockwise with x right and y up. The order decides which way the
// extruded walls face, so reversing it would turn the tube inside out.
std::vector<Vec2> square(float h) {
    return {{h, -h}, {h, h}, {-h, h}, {-h, -h}};
}

TEST(MeshBuilders, WindingAndNormalsFaceOutward) {
    const Case cases[] = {
        {"box",
         [] {
             return box_mesh({2, 1, 3});
         },
         12, true},
        {"cylinder", [] { return cylinder_mesh(0.5f, 2, 16); }, 16 * 4, true},
        {"plane",
         [] {
             return plane_mesh({4, 6}, 3, 2);
         },
         12, false},
        {"square tube",
         [] {
             // The last argument joins the last outline point to the first: four edges over two
             // path segments at two triangles each make 16. The ends stay open.
             return extrude_mesh(square(0.5f), {{0, 0, -3}, {0, 0, 0}, {0, 0, 3}}, true);
         },
         4 * 2 * 2, true},
        {"bent kerb",
         [] {
             // Without the closing argument four points give three edges, over three path
             // segments.
             return extrude_mesh({{0.2f, 0}, {0.2f, 0.15f}, {-0.2f, 0.15f}, {-0.2f, 0}},
                                 {{0, 0, 0}, {0, 0, 5}, {3, 0, 9}, {8, 0, 10}});
         },
         3 * 3 * 2, false},
        {"indexed",
         [] {
             return indexed_mesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 2, 1, 0, 3, 2});
         },
         2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshRef m = c.make();
        // These must stop the test, because the loop below uses the indices unchecked to reach
        // vertices and normals.
        ASSERT_EQ(m->problem(), "");
        ASSERT_EQ(m->triangle_count(), c.triangles);
        ASSERT_EQ(m->normals.size(), m->vertices.size());
        const Vec3 centre = m->bounds().center();
        for (size_t t = 0; t < m->indices.size(); t += 3) {
            const Vec3 n = face_normal(*m, t);
            for (int k = 0; k < 3; ++k) {
                const Vec3 vn = m->normals[m->indices[t + static_cast<size_t>(k)]];
                EXPECT_NEAR(glm::length(vn), 1.0f, 1e-4f);
                EXPECT_GT(glm::dot(n, vn), 0)
                    << "triangle " << t / 3 << " winds against its normals";
            }
            if (c.closed_convex) {
                EXPECT_GT(glm::dot(n, face_centre(*m, t) - centre), 0) << "triangle " << t / 3;
            }
        }
    }
}

TEST(MeshBuilders, SizesAndTextureCoordinates) {
    const MeshRef box = box_mesh({2, 1, 3});
    EXPECT_EQ(box->bounds().size(), Vec3(2, 1, 3));

    const MeshRef plane = plane_mesh({4, 6});
    for (const Vec3& n : plane->normals) EXPECT_EQ(n, Vec3(0, 1, 0));
    EXPECT_EQ(plane->bounds().size(), Vec3(4, 0, 6));

    // A ribbon listed right to left faces up; v counts metres along the path.
    const MeshRef ribbon = extrude_mesh({{1, 0}, {-1, 0}}, {{0, 0, 0}, {0, 0, 4}, {0, 0, 10}});
    for (const Vec3& n : ribbon->normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
    float max_v = 0;
    // The path's segments are 4 and 6 long, so v ends at 10.
    for (const Vec2& uv : ribbon->uv) max_v = std::max(max_v, uv.y);
    EXPECT_FLOAT_EQ(max_v, 10.0f);
    EXPECT_EQ(ribbon->bounds().size(), Vec3(2, 0, 10));
}

TEST(MeshBuilders, DegenerateInputGivesEmptyMeshes) {
    // One outline point has no edge to sweep, and one path point has no segment to sweep along.
    EXPECT_TRUE(extrude_mesh({{0, 0}}, {{0, 0, 0}, {0, 0, 1}})->indices.empty());
    EXPECT_TRUE(extrude_mesh({{0, 0}, {1, 0}}, {{0, 0, 0}})->indices.empty());
    EXPECT_EQ(cylinder_mesh(1, 1, 1)->triangle_count(), 3u * 4);  // at least three sides
}

TEST(Mesh, ProblemsAreNamed) {
    struct Broken {
        const char* what;
        std::function<void(Mesh&)> spoil;
        const char* says;
    };
    const Broken cases[] = {
        {"index past the end", [](Mesh& m) { m.indices[1] = 99; }, "index 99"},
        {"half a triangle", [](Mesh& m) { m.indices.pop_back(); }, "whole number of triangles"},
        {"short normals", [](Mesh& m) { m.normals.pop_back(); }, "normals"},
        {"short uvs", [](Mesh& m) { m.uv.resize(2); }, "uvs"},
    };
    for (const Broken& b : cases) {
        // A new box for each case, since spoiling changes the mesh and faults would otherwise add
        // up.
        const MeshRef m = box_mesh();
        b.spoil(*m);
        EXPECT_NE(m->problem().find(b.says), std::string::npos) << b.what << ": " << m->problem();
    }
}

TEST(Mesh, SubmeshRangesStayInsideTheIndices) {
    Mesh m = *box_mesh();
    // A box has 36 indices. The second range starts at 6 and is cut from 1000 to 30; the third
    // starts past the end and becomes empty, as does asking for a fourth that was never set.
    m.submeshes = {{0, 6}, {6, 1000}, {5000, 3}};
    EXPECT_EQ(m.submesh_count(), 3u);
    EXPECT_EQ(m.submesh(1).count, 30u);
    EXPECT_EQ(m.submesh(2).count, 0u);
    EXPECT_EQ(m.submesh(3).count, 0u);
}

}  // namespace
