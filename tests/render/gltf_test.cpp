/*
 * Loads small glTF models that the tests write to disk, and checks the objects, meshes, materials
 * and log lines load_model makes of them. car_json() wraps the bytes of quad_buffer() as base64 in
 * a complete model, and tests swap pieces of such text with replace() to get unusual or broken
 * files. The fixture gives each test a temporary directory and a world, whose log shows how many
 * errors and warnings a load gave. Loaded models are also cached by the engine, so the sharing
 * test counts cache entries relative to where it began.
 */
#include "engine/render/gltf.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace {

using namespace engine;
using namespace engine::render;
namespace fs = std::filesystem;

// Packs three bytes at a time into 24 bits and cuts them into four 6-bit digits. Bytes missing
// from the last group count as zero. Empty input gives an empty string.
std::string base64(const std::vector<uint8_t>& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        const uint32_t n = in[i] << 16 | (i + 1 < in.size() ? in[i + 1] << 8 : 0) |
                           (i + 2 < in.size() ? in[i + 2] : 0);
        const size_t bytes = std::min<size_t>(3, in.size() - i);
        // A group of n bytes needs n + 1 digits and is filled up to four with '='. For "Ma", n is
        // 2: the digits 19, 22 and 4 give "TWE", and the fourth place becomes '='.
        for (size_t k = 0; k < 4; ++k) out += k <= bytes ? abc[(n >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// A quad in glTF's xy plane facing +z: positions, normals, uvs, then six ushort indices.
std::vector<uint8_t> quad_buffer() {
    const float pos[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const float nrm[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const float uv[] = {0, 1, 1, 1, 1, 0, 0, 0};
    const uint16_t idx[] = {0, 1, 2, 0, 2, 3};
    std::vector<uint8_t> b;
    // Appends raw memory, so the order of the put() calls fixes the layout that car_json's
    // accessors rely on: positions at 0, normals at 48, uvs at 96 and indices at 128. Changing an
    // array's size or the order means changing those offsets too.
    auto put = [&b](const void* p, size_t n) {
        b.insert(b.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    put(pos, sizeof pos);
    put(nrm, sizeof nrm);
    put(uv, sizeof uv);
    put(idx, sizeof idx);
    return b;  // 140 bytes
}

// Replaces the first match only. The key must be present: find() otherwise returns npos and
// std::string::replace throws std::out_of_range, so an edit that no longer matches the text fails
// the test instead of loading an unedited model.
void replace(std::string& s, const std::string& key, const std::string& value) {
    s.replace(s.find(key), key.size(), value);
}

// "car" (translated, turned a quarter about y) holding "wheel" and "steering_wheel", which
// share the quad mesh with a tinted, textured material.
std::string car_json(const std::vector<uint8_t>& buffer, size_t byte_length) {
    // LENGTH and DATA are placeholders filled in below. The rotation is a quaternion in x, y, z, w
    // order: 0.7071 is both the sine and the cosine of 45 degrees, half of the quarter turn.
    std::string j = R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [
    {"name": "car", "translation": [1, 2, 3], "rotation": [0, 0.70710678, 0, 0.70710678],
     "children": [1, 2]},
    {"name": "wheel", "mesh": 0, "translation": [0.5, 0, 0], "scale": [2, 2, 2]},
    {"name": "steering_wheel", "mesh": 0}
  ],
  "meshes": [{"name": "quad", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1,
     "TEXCOORD_0": 2}, "indices": 3, "material": 0}]}],
  "materials": [{"name": "paint", "pbrMetallicRoughness": {
     "baseColorFactor": [0.5, 0.25, 1, 1], "baseColorTexture": {"index": 0}}}],
  "textures": [{"source": 0}],
  "images": [{"uri": "paint.png"}],
  "buffers": [{"byteLength": LENGTH, "uri": "data:application/octet-stream;base64,DATA"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 128},
                  {"buffer": 0, "byteOffset": 128, "byteLength": 12}],
  "accessors": [
    {"bufferView": 0, "byteOffset": 0, "componentType": 5126, "count": 4, "type": "VEC3",
     "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "count": 4, "type": "VEC3"},
    {"bufferView": 0, "byteOffset": 96, "componentType": 5126, "count": 4, "type": "VEC2"},
    {"bufferView": 1, "byteOffset": 0, "componentType": 5123, "count": 6, "type": "SCALAR"}
  ]
})";
    // The declared length comes separately from the bytes, so a test can promise more data than
    // the buffer holds.
    replace(j, "LENGTH", std::to_string(byte_length));
    // The data goes in last, so no placeholder is searched for inside the encoded text.
    replace(j, "DATA", base64(buffer));
    return j;
}

class GltfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so one test's paint.png cannot satisfy another that
        // needs the texture to be missing.
        dir = fs::temp_directory_path() /
              ("jiakao_gltf_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed to the loader. Binary mode keeps line endings as they are given.
        std::ofstream((dir / name).string(), std::ios::binary) << text;
        return (dir / name).string();
    }
    void write_texture() {
        // Two rows of two RGBA pixels: red and green above, blue and white below. The stride
        // passed to the writer is 2 * 4 = 8 bytes.
        const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        ASSERT_NE(stbi_write_png((dir / "paint.png").c_str(), 2, 2, 4, px, 8), 0);
    }
    // Adds one for each recent log line of this kind. The log belongs to the world and gathers
    // lines over several loads, so tests that load more than once compare against an earlier
    // count.
    size_t count(const char* kind) {
        size_t n = 0;
        for (const auto& e : world.log().recent()) n += e.kind == kind;
        return n;
    }
    fs::path dir;
    World world;
};

// The three inputs cover the possible endings: a full group, one byte short and two bytes short.
// The models below depend on this encoder, so it is checked on its own.
TEST(GltfBase64, MatchesKnownEncodings) {
    EXPECT_EQ(base64({'M', 'a', 'n'}), "TWFu");
    EXPECT_EQ(base64({'M', 'a'}), "TWE=");
    EXPECT_EQ(base64({'M'}), "TQ==");
}

TEST_F(GltfTest, LoadsNamedHierarchyTransformsMeshAndTexture) {
    write_texture();
    const auto buffer = quad_buffer();
    Object* root = load_model(world, write("car_model.gltf", car_json(buffer, buffer.size())));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(count("error") + count("warning"), 0u);
    // The root takes the file's name without its extension; the file's own nodes hang below it.
    EXPECT_EQ(root->name(), "car_model");
    ASSERT_EQ(root->children().size(), 1u);
    Object* car = root->children()[0];
    EXPECT_EQ(car->name(), "car");
    // Mirrored into the engine's axes: x negated, the turn about y reversed.
    EXPECT_EQ(car->local_position(), Vec3(-1, 2, 3));
    // The dot product of two unit quaternions is 1 when they are the same rotation, which allows
    // for rounding where == would not.
    EXPECT_NEAR(glm::dot(car->local_rotation(), angle_axis(-90, kUp)), 1.0f, 1e-5f);
    Object* wheel = car->find_child("wheel");
    Object* steering = car->find_child("steering_wheel");
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(steering, nullptr);
    EXPECT_EQ(wheel->local_position(), Vec3(-0.5f, 0, 0));
    EXPECT_EQ(wheel->local_scale(), Vec3(2));

    auto* r = wheel->get<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    const Mesh& m = *r->mesh;
    EXPECT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.normals.size(), 4u);
    EXPECT_EQ(m.uv.size(), 4u);
    EXPECT_EQ(m.indices.size(), 6u);
    EXPECT_EQ(m.submesh_count(), 1u);
    // The second corner is (1, 0, 0) in the file, so the mirroring applies to vertices as well as
    // to node positions.
    EXPECT_EQ(m.vertices[1], Vec3(-1, 0, 0));
    EXPECT_EQ(m.uv[0], Vec2(0, 0));  // glTF's bottom-left corner is v = 1
    // Still facing +z: the triangles wind so that their cross product points out.
    const Vec3 a = m.vertices[m.indices[0]], b = m.vertices[m.indices[1]],
               c = m.vertices[m.indices[2]];
    // Negating x alone would turn the faces round: corners (0, 0), (-1, 0), (-1, 1) in the file's
    // order have a cross product with z = -1. The loader therefore has to reverse the winding as
    // well.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), m.normals[0]), 0.0f);
    EXPECT_EQ(m.normals[0], Vec3(0, 0, 1));
    EXPECT_EQ(steering->get<MeshRenderer>()->mesh, r->mesh);  // one mesh, shared

    ASSERT_EQ(r->material_count(), 1u);
    const MaterialRef mat = r->shared_material(0);
    EXPECT_EQ(mat->name, "paint");
    EXPECT_EQ(mat->color(), Color(0.5f, 0.25f, 1, 1));
    const TextureRef t = mat->texture();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->is_placeholder());
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->pixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(t->pixel(1, 1), Color(1, 1, 1, 1));
}

TEST_F(GltfTest, MissingTextureGivesMagentaAndOneLine) {
    const auto buffer = quad_buffer();
    Object* root = load_model(world, write("car.gltf", car_json(buffer, buffer.size())));
    EXPECT_EQ(count("error"), 1u);
    // The missing texture is this load's only error and its last line, so back() is the line that
    // must name the image.
    EXPECT_NE(world.log().recent().back().text.find("paint.png"), std::string::npos);
    // find_child also takes a path, with a slash between parent and child.
    auto* r = root->find_child("car/wheel")->get<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->shared_material(0)->texture()->is_placeholder());
    EXPECT_EQ(r->mesh->vertices.size(), 4u);  // the rest loads
}

TEST_F(GltfTest, MatrixNodeAndTwoPrimitivesMakeOneRendererWithTwoSlots) {
    // Primitives without indices or normals; a matrix instead of a pose; an animation, which
    // the engine does not load.
    std::string j = R"({
  "asset": {"version": "2.0"},
  "nodes": [{"name": "door", "mesh": 0,
             "matrix": [2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0},
                             {"attributes": {"POSITION": 0}}]}],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [0, 1, 0, 1]}}],
  "animations": [{"channels": [{"sampler": 0, "target": {"node": 0, "path": "scale"}}],
                  "samplers": [{"input": 0, "output": 0}]}],
  "buffers": [{"byteLength": LENGTH, "uri": "data:application/octet-stream;base64,DATA"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 128}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                 "min": [0, 0, 0], "max": [1, 1, 0]}]
})";
    const auto buffer = quad_buffer();
    // The buffer is the same quad, but this model reads only its first three positions; the
    // normals, uvs and indices in it go unused.
    replace(j, "LENGTH", std::to_string(buffer.size()));
    replace(j, "DATA", base64(buffer));
    Object* root = load_model(world, write("door.gltf", j));
    EXPECT_EQ(count("error"), 0u);
    // The animation costs one warning, not an error, and the rest of the model still loads.
    ASSERT_EQ(count("warning"), 1u);
    EXPECT_NE(world.log().recent().back().text.find("animations"), std::string::npos);
    // The file names no scene at all, yet its node must still appear under the root.
    Object* door = root->find_child("door");
    ASSERT_NE(door, nullptr);
    // glTF matrices are stored column by column, so the last four numbers hold the translation (1,
    // 0, 0), mirrored here to -1. The 2s on the diagonal become the scale.
    EXPECT_EQ(door->local_position(), Vec3(-1, 0, 0));
    EXPECT_EQ(door->local_scale(), Vec3(2));
    auto* r = door->get<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    // Both primitives read the same three positions, but each brings its own copy into the joined
    // mesh: 3 + 3 = 6.
    EXPECT_EQ(r->mesh->vertices.size(), 6u);
    // The file has no normals, so the loader must supply one for each vertex.
    EXPECT_EQ(r->mesh->normals.size(), 6u);
    EXPECT_EQ(r->mesh->problem(), "");
    ASSERT_EQ(r->mesh->submesh_count(), 2u);
    // The second primitive's part starts after the three entries of the first.
    EXPECT_EQ(r->mesh->submesh(1).first, 3u);
    ASSERT_EQ(r->material_count(), 2u);
    EXPECT_EQ(r->shared_material(0)->color(), Color(0, 1, 0, 1));
    // A primitive that names no material still gets a slot, filled with a white one.
    EXPECT_EQ(r->shared_material(1)->color(), Color(1));
}

TEST_F(GltfTest, BrokenFilesGiveOneLineAndNoCrash) {
    write_texture();
    auto buffer = quad_buffer();
    auto short_buffer = buffer;
    // Only 100 bytes are encoded while the JSON goes on declaring 140.
    short_buffer.resize(100);
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string j = car_json(buffer, buffer.size());
        replace(j, from, to);
        return j;
    };
    // Byte offset 96 occurs only in the uv accessor, so edits made with this key leave positions
    // and normals intact.
    const std::string uvs = R"("byteOffset": 96, "componentType": 5126, "count": 4)";
    enum class Left { Nothing, TreeWithoutMesh, Tree };
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
        Left left;
    };
    // Nine uvs of 8 bytes from offset 96 end at 168, past the view's 128. The huge count is 2^62:
    // times 8 bytes it is 2^65, which wraps to 0 in 64 bits, so a plain multiplication would make
    // it look as if it fits. The extra child 0 makes the car its own descendant, which must be cut
    // without losing the mesh.
    const Case cases[] = {
        {"missing.gltf", "", Left::Nothing},
        {"bad_json.gltf", R"({"asset": {"version": "2.0"}, "nodes": [)", Left::Nothing},
        {"not_gltf.glb", "glTF\x02\x00\x00\x00 truncated", Left::Nothing},
        {"short_buffer.gltf", car_json(short_buffer, buffer.size()), Left::Nothing},
        {"accessor_past_end.gltf",
         edited(uvs, R"("byteOffset": 96, "componentType": 5126, "count": 9)"),
         Left::TreeWithoutMesh},
        {"huge_count.gltf",
         edited(uvs, R"("byteOffset": 96, "componentType": 5126, "count": 4611686018427387904)"),
         Left::TreeWithoutMesh},
        {"node_cycle.gltf", edited(R"("children": [1, 2])", R"("children": [1, 2, 0])"),
         Left::Tree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One world serves all the cases and its log keeps growing, so each case is measured from
        // the count before its load.
        const size_t before = count("error");
        const std::string path = c.text.empty() ? (dir / c.name).string() : write(c.name, c.text);
        Object* root = load_model(world, path);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(count("error"), before + 1);
        EXPECT_NE(world.log().recent().back().text.find(c.name), std::string::npos);
        Object* car = root->find_child("car");
        // Fatal on purpose: the checks below follow car, and a wrong tree would make them
        // meaningless.
        ASSERT_EQ(car != nullptr, c.left != Left::Nothing);
        EXPECT_EQ(root->find_child("stand-in") != nullptr, c.left == Left::Nothing);
        if (car) {
            EXPECT_EQ(car->find_child("wheel")->get<MeshRenderer>() != nullptr,
                      c.left == Left::Tree);
        }
    }
}

TEST_F(GltfTest, SecondLoadSharesMeshesMaterialsAndTexturesAndSaysItsProblemsOnce) {
    const auto buffer = quad_buffer();  // no paint.png: one error line
    const std::string path = write("shared.gltf", car_json(buffer, buffer.size()));
    // The cache is not part of this test's world and may already hold models from earlier tests,
    // so only the growth is checked.
    const size_t files = cached_models();
    auto renderer = [](Object* root) { return root->find_child("car/wheel")->get<MeshRenderer>(); };
    MeshRenderer* a = renderer(load_model(world, path));
    MeshRenderer* b = renderer(load_model(world, path));
    // Two loads of one path add a single entry.
    EXPECT_EQ(cached_models(), files + 1);
    EXPECT_EQ(a->mesh, b->mesh);
    EXPECT_EQ(a->shared_material(0), b->shared_material(0));
    // The second load reuses the first one's result, missing texture included, without logging the
    // problem again.
    EXPECT_EQ(count("error"), 1u);
    // The next scene hears of it again; a changed file is read again.
    world.unload_scene();
    renderer(load_model(world, path));
    EXPECT_EQ(count("error"), 2u);
    write_texture();
    // The extra newline leaves the model's meaning alone but changes the file, so the loader must
    // read it again instead of using its cached copy. The texture was written just before, so this
    // time it is found.
    write("shared.gltf", car_json(buffer, buffer.size()) + "\n");
    MeshRenderer* c = renderer(load_model(world, path));
    EXPECT_NE(c->mesh, a->mesh);
    EXPECT_FALSE(c->shared_material(0)->texture()->is_placeholder());
}

TEST_F(GltfTest, MaterialShaderFollowsAlphaModeAndGlow) {
    write_texture();
    const auto buffer = quad_buffer();
    struct Case {
        const char* name;
        const char* material;  // what follows the material's "name"
        const char* shader;
        Color color;
        float metallic = 1, glossiness = 0;  // glTF's defaults
        size_t warnings = 0;
    };
    // Glossiness is one minus roughness: 0.75 gives 0.25, and the default roughness of 1 gives 0.
    // A glowing material becomes unlit and takes its emissive factor as its colour, while MASK
    // still selects the cutout variant. An unknown alpha mode falls back to Standard with one
    // warning.
    const Case cases[] = {
        {"opaque", R"("pbrMetallicRoughness": {"metallicFactor": 0.25, "roughnessFactor": 0.75})",
         "Standard", Color(1), 0.25f, 0.25f},
        {"mask", R"("alphaMode": "MASK", "alphaCutoff": 0.3)", "Cutout", Color(1)},
        {"blend", R"("alphaMode": "BLEND", "pbrMetallicRoughness": {"baseColorFactor":
         [1, 1, 1, 0.5]})",
         "Transparent", Color(1, 1, 1, 0.5f)},
        {"glow", R"("emissiveFactor": [1, 0.9, 0.5])", "Unlit", Color(1, 0.9f, 0.5f, 1)},
        {"glow_mask", R"("alphaMode": "MASK", "emissiveFactor": [0.8, 0.8, 0.8])", "Unlit/Cutout",
         Color(0.8f, 0.8f, 0.8f, 1)},
        {"unlit", R"("extensions": {"KHR_materials_unlit": {}})", "Unlit", Color(1)},
        {"odd_mode", R"("alphaMode": "SOMETIMES")", "Standard", Color(1), 1, 0, 1},
    };
    // This must match car_json's text exactly, line break and indentation included, or replace()
    // throws. It stops before the brace that closes the material, so each case's text is put
    // inside the same object.
    const std::string from = R"("name": "paint", "pbrMetallicRoughness": {
     "baseColorFactor": [0.5, 0.25, 1, 1], "baseColorTexture": {"index": 0}})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string j = car_json(buffer, buffer.size());
        replace(j, from, std::string(R"("name": "paint", )") + c.material);
        const size_t warnings = count("warning");
        Object* root = load_model(world, write(std::string(c.name) + ".gltf", j));
        const MaterialRef m = root->find_child("car/wheel")->get<MeshRenderer>()->shared_material();
        EXPECT_EQ(m->shader(), c.shader);
        EXPECT_EQ(m->color(), c.color);
        EXPECT_FLOAT_EQ(m->get_float(kMetallic), c.metallic);
        EXPECT_FLOAT_EQ(m->get_float(kGlossiness), c.glossiness);
        // The cutoff property is set only on cutout shaders; both "Cutout" and "Unlit/Cutout" end
        // in that word.
        EXPECT_EQ(m->has(kCutoff), std::string_view(c.shader).ends_with("Cutout"));
        EXPECT_EQ(count("warning"), warnings + c.warnings);
    }
    // The roots of all the cases are still in the world, so the masked model can be found by its
    // file's name to check the cutoff it was given.
    Object* mask = world.find("mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_FLOAT_EQ(
        mask->find_child("car/wheel")->get<MeshRenderer>()->shared_material()->get_float(kCutoff),
        0.3f);
}

}  // namespace
