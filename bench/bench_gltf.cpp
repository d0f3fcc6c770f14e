// Load time of glTF models. BM_LoadGlb: a .glb holding one grid of `n` × `n` squares
// (positions, normals, texture coordinates, 32-bit indices) on one node, read from a file into
// objects, mesh and material (the cache emptied before each load); the counter gives vertices
// per second. BM_SceneryModel: each committed scenery model, read from its file (`first`) and
// placed again from the process's cache (`cached`: new objects sharing the first load's mesh).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/gltf.h"
#include "engine/render/mesh_renderer.h"

namespace {

namespace fs = std::filesystem;

// Copies bytes in the host's order. glTF binary data is little-endian, so the file comes out right
// only on a little-endian host.
void put(std::string& out, const void* p, size_t n) {
    out.append(static_cast<const char*>(p), n);
}
void put_u32(std::string& out, uint32_t v) {
    put(out, &v, 4);
}

// Writes the grid model and gives its path.
std::string write_grid(int n) {
    // A row of n squares has n + 1 corners: n = 16 gives 17 a side and 289 vertices.
    const int side = n + 1;
    const size_t verts = static_cast<size_t>(side) * side;
    std::string bin;
    // One pass per attribute lays the data in three blocks: positions at byte 0, normals at verts
    // * 12, texture coordinates at verts * 24. The accessors' byte offsets below rely on this
    // order and on these sizes.
    for (int pass = 0; pass < 3; ++pass)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
                const float pos[3] = {u, 0, v}, nrm[3] = {0, 1, 0}, uv[2] = {u, v};
                if (pass == 0) put(bin, pos, sizeof pos);
                if (pass == 1) put(bin, nrm, sizeof nrm);
                if (pass == 2) put(bin, uv, sizeof uv);
            }
    // The vertex blocks take 12 + 12 + 8 = 32 bytes a vertex, so for n = 16 the indices begin at
    // byte 9248. This splits the buffer into its two views.
    const size_t index_at = bin.size();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // a and b lie on row y, c and d on the next. With n = 2, square x = 1, y = 0 gives 1,
            // 2, 4, 5 and the triangles 1-4-2 and 2-4-5, wound counter-clockwise seen from +Y to
            // agree with the normals.
            const uint32_t a = y * side + x, b = a + 1, c = a + side, d = c + 1;
            for (uint32_t i : {a, c, b, b, c, d}) put_u32(bin, i);
        }
    const size_t indices = static_cast<size_t>(n) * n * 6;
    // The buffer has no uri, which in a .glb means the binary chunk. View 0 holds the vertices and
    // view 1 the indices; accessors 0 to 3 are numbered as the primitive refers to them.
    const std::string json =
        R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],)"
        R"("nodes":[{"name":"grid","mesh":0}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"NORMAL":1,"TEXCOORD_0":2},)"
        R"("indices":3,"material":0}]}],)"
        R"("materials":[{"pbrMetallicRoughness":{"baseColorFactor":[1,0.5,0.2,1]}}],)"
        R"("buffers":[{"byteLength":)" +
        std::to_string(bin.size()) + R"(}],"bufferViews":[{"buffer":0,"byteLength":)" +
        std::to_string(index_at) + R"(},{"buffer":0,"byteOffset":)" + std::to_string(index_at) +
        R"(,"byteLength":)" + std::to_string(bin.size() - index_at) +
        R"(}],"accessors":[{"bufferView":0,"componentType":5126,"count":)" + std::to_string(verts) +
        R"(,"type":"VEC3","min":[0,0,0],"max":[1,0,1]},)" + R"({"bufferView":0,"byteOffset":)" +
        std::to_string(verts * 12) + R"(,"componentType":5126,"count":)" + std::to_string(verts) +
        R"(,"type":"VEC3"},)" + R"({"bufferView":0,"byteOffset":)" + std::to_string(verts * 24) +
        R"(,"componentType":5126,"count":)" + std::to_string(verts) + R"(,"type":"VEC2"},)" +
        R"({"bufferView":1,"componentType":5125,"count":)" + std::to_string(indices) +
        R"(,"type":"SCALAR"}]})";
    std::string json_chunk = json, bin_chunk = bin;
    // Chunk lengths must be multiples of 4, so 701 bytes of JSON would become 704. JSON is padded
    // with spaces to stay parseable, binary data with zeros.
    json_chunk.resize((json_chunk.size() + 3) / 4 * 4, ' ');
    bin_chunk.resize((bin_chunk.size() + 3) / 4 * 4, '\0');
    std::string glb = "glTF";
    put_u32(glb, 2);
    // Total length: the 12-byte file header, then 8 bytes of length and type before each padded
    // chunk.
    put_u32(glb, static_cast<uint32_t>(12 + 8 + json_chunk.size() + 8 + bin_chunk.size()));
    put_u32(glb, static_cast<uint32_t>(json_chunk.size()));
    glb += "JSON" + json_chunk;
    put_u32(glb, static_cast<uint32_t>(bin_chunk.size()));
    // The explicit length keeps the fourth byte of the chunk type, a zero that a plain literal
    // would drop.
    glb += std::string("BIN\0", 4) + bin_chunk;
    const fs::path path =
        fs::temp_directory_path() / ("jiakao_bench_grid_" + std::to_string(n) + ".glb");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary) << glb;
    return path.string();
}

void BM_LoadGlb(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = write_grid(n);
    engine::World world;
    for (auto _ : state) {
        // Clearing the cache and destroying the objects are timed along with the load.
        engine::render::clear_model_cache();
        engine::Object* root = engine::render::load_model(world, path);
        benchmark::DoNotOptimize(root);
        world.destroy_now(*root);
    }
    // Checked after the timed loop, so it adds nothing to the result. A missing node, renderer or
    // vertex turns the run into an error instead of a misleadingly fast figure.
    const auto* grid = engine::render::load_model(world, path)->find_child("grid");
    const auto* r = grid ? grid->get<engine::render::MeshRenderer>() : nullptr;
    if (!r || r->mesh->vertices.size() != static_cast<size_t>(n + 1) * (n + 1))
        state.SkipWithError("the grid did not load");
    // kIsRate divides the total by the elapsed time; n = 128 counts 16641 vertices a load.
    state.counters["vertices/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * (n + 1) * (n + 1), benchmark::Counter::kIsRate);
    fs::remove(path);
}
BENCHMARK(BM_LoadGlb)->Arg(16)->Arg(128)->Unit(benchmark::kMillisecond);

constexpr const char* kSceneryModels[] = {
    "building_block", "building_tower", "building_house", "exam_office",  "stand",
    "tree_broad",     "tree_pine",      "fence",          "traffic_cone", "lamp_post",
};

void BM_SceneryModel(benchmark::State& state, bool cached) {
    const char* name = kSceneryModels[state.range(0)];
    const std::string path = std::string("models/") + name + ".glb";
    state.SetLabel(name);
    engine::World world;
    // An untimed load from an empty cache fills it, so the cached variant finds the model there
    // from its first iteration.
    engine::render::clear_model_cache();
    world.destroy_now(*engine::render::load_model(world, path));
    for (auto _ : state) {
        if (!cached) engine::render::clear_model_cache();
        engine::Object* root = engine::render::load_model(world, path);
        benchmark::DoNotOptimize(root);
        world.destroy_now(*root);
    }
    // An error logged during the loads fails the run, so a broken model can't pass as a quick one.
    for (const auto& e : world.log().recent())
        if (e.kind == "error") state.SkipWithError(e.text.c_str());
}
BENCHMARK_CAPTURE(BM_SceneryModel, first, false)
    ->DenseRange(0, std::size(kSceneryModels) - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneryModel, cached, true)
    ->DenseRange(0, std::size(kSceneryModels) - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
