#include "engine/render/gltf.h"

#include <stb_image.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/audio/asset_root.h"
#include "engine/core/world.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;
using Problems = std::map<int, std::string>;  // image index -> why it has no pixels

// glTF is right-handed; the engine's axes are the same but for x, which is mirrored.
Vec3 mirrored(Vec3 v) {
    return {-v.x, v.y, v.z};
}
Quat mirrored(Quat q) {
    // A mirror in x keeps turns about x and reverses those about y and z: 90 degrees about y
    // becomes -90, while 90 about x stays.
    return Quat(q.w, q.x, -q.y, -q.z);
}

// Pictures are decoded here, always to RGBA8; one that does not decode is kept without
// pixels (and the reason) so that the rest of the model still loads.
bool decode_image(tinygltf::Image* image, const int index, std::string*, std::string*, int, int,
                  const unsigned char* bytes, int size, void* user) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the data is w * h * 4
    // bytes.
    stbi_uc* data = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
    if (!data) {
        (*static_cast<Problems*>(user))[index] = stbi_failure_reason();
        // Reporting success keeps the reader going. The image's pixels stay empty, which is what
        // texture() looks for, and the reason is filed under the image's index.
        return true;
    }
    image->width = w;
    image->height = h;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

// Reads by memcpy because file data need not be aligned for its type. Normalized integers map to
// 0..1 or -1..1: an unsigned byte 255 gives 1.
float component(const uint8_t* p, int type, bool normalized) {
    auto read = [p]<class T>(T) {
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return read(float{});
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
            const float v = read(uint8_t{});
            return normalized ? v / 255.0f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            const float v = read(uint16_t{});
            return normalized ? v / 65535.0f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const float v = read(int8_t{});
            // The lowest value has no positive partner: -128 / 127 is about -1.008, so it is held
            // at -1.
            return normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            const float v = read(int16_t{});
            return normalized ? std::max(v / 32767.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return static_cast<float>(read(uint32_t{}));
        default:
            return 0;
    }
}

// The elements of one accessor, checked to lie inside their buffer.
struct Elements {
    const uint8_t* data = nullptr;
    size_t stride = 0;  // bytes
    size_t count = 0;
    int components = 0;
    int type = 0;
    bool normalized = false;

    // For tightly packed triples of floats the stride is 12, so element 2, component 1 sits at
    // byte 24 + 4 = 28. Neither argument is checked here; callers stay below count and components.
    float at(size_t i, int c) const {
        return component(data + i * stride + c * tinygltf::GetComponentSizeInBytes(type), type,
                         normalized);
    }
    // Indices are read whole, not through float.
    uint32_t index(size_t i) const {
        const uint8_t* p = data + i * stride;
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, sizeof v);
                return v;
            }
            default: {
                uint32_t v;
                std::memcpy(&v, p, sizeof v);
                return v;
            }
        }
    }
};

// Describes the accessor without copying its data. On failure the result is empty and `why` holds
// the reason; on success `why` is left as it was, so callers can test it after several calls.
std::optional<Elements> elements(const tinygltf::Model& m, int index, std::string& why) {
    if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) {
        why = fmt::format("no accessor {}", index);
        return std::nullopt;
    }
    const tinygltf::Accessor& a = m.accessors[index];
    Elements e;
    e.count = a.count;
    e.components = tinygltf::GetNumComponentsInType(a.type);
    e.type = a.componentType;
    e.normalized = a.normalized;
    const int size = tinygltf::GetComponentSizeInBytes(a.componentType);
    if (e.components <= 0 || size <= 0) {
        why = fmt::format("accessor {} has an unknown type", index);
        return std::nullopt;
    }
    if (a.sparse.isSparse || a.bufferView < 0) {
        why = fmt::format("accessor {} is sparse or has no data, which is not supported", index);
        return std::nullopt;
    }
    if (static_cast<size_t>(a.bufferView) >= m.bufferViews.size()) {
        why = fmt::format("accessor {} names no buffer view", index);
        return std::nullopt;
    }
    const tinygltf::BufferView& v = m.bufferViews[a.bufferView];
    const size_t element = static_cast<size_t>(size) * e.components;
    // A stride of 0 in the file means the elements are packed with no gap.
    e.stride = v.byteStride ? v.byteStride : element;
    // Compared so that no sum can wrap round: the stride is at most 255 bytes, and a view
    // that fits its buffer holds fewer elements than bytes.
    const size_t buffer_size = v.buffer >= 0 && static_cast<size_t>(v.buffer) < m.buffers.size()
                                   ? m.buffers[v.buffer].data.size()
                                   : 0;
    // Each subtraction comes after the test that keeps it from going below zero. The last element
    // needs only its own size, not a full stride: ten float triples in a view of 120 bytes end at
    // 9 * 12 + 12 = 120 and fit, but with an offset of 4 just 116 bytes remain and they are
    // refused. A count of 0 skips the sum, as count - 1 would wrap.
    const bool inside =
        e.stride <= 255 && v.byteLength <= buffer_size &&
        v.byteOffset <= buffer_size - v.byteLength && a.byteOffset <= v.byteLength &&
        e.count <= v.byteLength &&
        (e.count == 0 || (e.count - 1) * e.stride + element <= v.byteLength - a.byteOffset);
    if (!inside) {
        why = fmt::format("accessor {} reaches past its buffer", index);
        return std::nullopt;
    }
    // Points into the model's own buffer, so an Elements must not outlive the tinygltf model.
    e.data = m.buffers[v.buffer].data.data() + v.byteOffset + a.byteOffset;
    return e;
}

/// A drawable mesh with a material per submesh; no mesh: nothing to draw.
struct MeshParts {
    MeshRef mesh;
    // Runs parallel to the mesh's submeshes: entry i paints submesh i.
    std::vector<MaterialRef> materials;
};

/// What one file gave, kept for the process and shared by every copy placed: its nodes in
/// the order they are made (a parent before its children), each with its pose and its
/// shared mesh and materials, and the lines reading it reported.
struct ModelData {
    struct Node {
        std::string name;
        // Smaller than the node's own index, which lets load_model create objects in a single
        // pass.
        int parent = -1;  ///< index into nodes; -1 under the model's root object
        Vec3 position{0}, scale{1};
        Quat rotation{1, 0, 0, 0};
        MeshParts parts;
    };
    struct Line {
        bool error = false;  ///< else a warning
        std::string text;
    };
    std::vector<Node> nodes;
    std::vector<Line> lines;
    bool loaded = false;  ///< false: nothing could be read, the stand-in shows instead
};

// The engine's shader for each glTF alpha mode, lit and unlit.
struct ShaderRow {
    std::string_view mode;
    Blend blend;
    const char* lit;
    const char* unlit;
};
// Opaque has to stay first: row 0 is also used for a material with no alpha mode or an unknown
// one.
constexpr ShaderRow kShaderRows[] = {
    {"OPAQUE", Blend::Opaque, "Standard", "Unlit"},
    {"MASK", Blend::Cutout, "Cutout", "Unlit/Cutout"},
    {"BLEND", Blend::Alpha, "Transparent", "Unlit/Transparent"},
};
// Null means a mode not in the table; material() then notes it and falls back to row 0.
const ShaderRow* shader_row(std::string_view mode) {
    if (mode.empty()) return &kShaderRows[0];
    for (const ShaderRow& r : kShaderRows)
        if (r.mode == mode) return &r;
    return nullptr;
}

// Converts one parsed model, walking its nodes and making meshes, materials and textures when
// first asked for. Results are kept by glTF index, so nodes that name the same mesh share one and
// a problem in it is reported once. It holds references to the model, the image problems and the
// output, and so must not outlive them.
class Loader {
  public:
    Loader(ModelData& out, std::string path, const tinygltf::Model& model, const Problems& images)
        : out_(out), path_(std::move(path)), m_(model), image_problems_(images) {
        // Sized once and not grown after: mesh() hands out references into meshes_, which a
        // reallocation would break.
        meshes_.resize(m_.meshes.size());
        materials_.resize(m_.materials.size());
        textures_.resize(m_.images.size());
        placed_.resize(m_.nodes.size());
        if (!m_.animations.empty()) unsupported_.insert("animations");
        if (!m_.skins.empty()) unsupported_.insert("skins");
        if (!m_.cameras.empty()) unsupported_.insert("cameras");
        // Extensions the file merely uses but does not require go unmentioned.
        for (const std::string& ext : m_.extensionsRequired)
            if (ext != "KHR_materials_unlit") unsupported_.insert(ext);
    }

    void build() {
        std::vector<int> roots;
        if (!m_.scenes.empty()) {
            // A default scene that is unset (-1) or out of range falls back to the first.
            const size_t s =
                m_.defaultScene >= 0 && static_cast<size_t>(m_.defaultScene) < m_.scenes.size()
                    ? m_.defaultScene
                    : 0;
            roots = m_.scenes[s].nodes;
        } else {  // no scene: every node that is nobody's child
            // If node 0 has children 1 and 2 and node 3 has none, the roots are 0 and 3.
            std::vector<bool> child(m_.nodes.size());
            for (const auto& n : m_.nodes)
                for (int c : n.children)
                    if (c >= 0 && static_cast<size_t>(c) < child.size()) child[c] = true;
            for (size_t i = 0; i < m_.nodes.size(); ++i)
                if (!child[i]) roots.push_back(static_cast<int>(i));
        }
        for (int n : roots) node(n, -1, 0);
        if (!unsupported_.empty())
            warning(fmt::format("model {}: not loaded: {}", path_, fmt::join(unsupported_, ", ")));
        out_.loaded = true;
    }

  private:
    void error(std::string text) { out_.lines.push_back({true, std::move(text)}); }
    void warning(std::string text) { out_.lines.push_back({false, std::move(text)}); }

    // Goes depth first and appends a node before its children, so their parent index is known and
    // already in the list.
    void node(int index, int parent, int depth) {
        constexpr int kDeepest = 256;
        // The placed_ mark ends a walk through nodes that lead back to themselves, and the depth
        // limit bounds the recursion on long chains.
        if (index < 0 || static_cast<size_t>(index) >= m_.nodes.size() || placed_[index] ||
            depth > kDeepest) {
            error(fmt::format("model {}: node {} is missing, placed twice or too deep; left out",
                              path_, index));
            return;
        }
        placed_[index] = true;
        const tinygltf::Node& n = m_.nodes[index];
        ModelData::Node o;
        o.name = n.name.empty() ? fmt::format("node {}", index) : n.name;
        o.parent = parent;
        place(o, n);
        if (n.mesh >= 0) o.parts = mesh(n.mesh);
        if (n.skin >= 0) unsupported_.insert("skins");
        const int self = static_cast<int>(out_.nodes.size());
        out_.nodes.push_back(std::move(o));
        for (int c : n.children) node(c, self, depth + 1);
    }

    static void place(ModelData::Node& o, const tinygltf::Node& n) {
        Vec3 t{0}, s{1};
        Quat r{1, 0, 0, 0};
        // A full matrix takes the place of separate translation, rotation and scale, and is split
        // into those three.
        if (n.matrix.size() == 16) {
            Mat4 mat;
            // The file stores the matrix by columns, as glm does: element 12 goes to mat[3][0],
            // the x of the translation.
            for (int i = 0; i < 16; ++i) mat[i / 4][i % 4] = static_cast<float>(n.matrix[i]);
            t = Vec3(mat[3]);
            Vec3 axes[3] = {Vec3(mat[0]), Vec3(mat[1]), Vec3(mat[2])};
            for (int i = 0; i < 3; ++i) s[i] = glm::length(axes[i]);
            // Lengths lose the sign of a mirroring matrix. A negative determinant shows one, and
            // the sign goes to x: axes (-1,0,0), (0,1,0), (0,0,1) give scale (-1, 1, 1) and no
            // rotation. Without it the remaining axes would not form a rotation.
            if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0) s.x = -s.x;
            glm::mat3 rot;
            // An axis scaled to nothing has no direction to recover, and kUp takes its place
            // instead of a division by zero.
            for (int i = 0; i < 3; ++i) rot[i] = s[i] != 0 ? axes[i] / s[i] : kUp;
            r = glm::normalize(glm::quat_cast(rot));
        } else {
            if (n.translation.size() == 3)
                t = Vec3(n.translation[0], n.translation[1], n.translation[2]);
            if (n.rotation.size() == 4)
                r = glm::normalize(
                    Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                         static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
            if (n.scale.size() == 3) s = Vec3(n.scale[0], n.scale[1], n.scale[2]);
        }
        o.position = mirrored(t);
        o.rotation = mirrored(r);
        // Scale works along the axes and is the same on either side of the mirror, so it is not
        // converted.
        o.scale = s;
    }

    // Returns a reference into the kept results, or to a shared empty value when the index is out
    // of range. The caller has already ruled out negative indices.
    const MeshParts& mesh(int index) {
        static const MeshParts none;
        if (static_cast<size_t>(index) >= meshes_.size()) {
            error(fmt::format("model {}: no mesh {}", path_, index));
            return none;
        }
        if (meshes_[index]) return *meshes_[index];
        const tinygltf::Mesh& src = m_.meshes[index];
        MeshParts parts;
        std::vector<Mesh> pieces;
        for (size_t p = 0; p < src.primitives.size(); ++p) {
            std::string why;
            if (auto piece = primitive(src.primitives[p], why)) {
                pieces.push_back(std::move(*piece));
                // Added only along with its piece, which keeps materials in step with the
                // submeshes that merged() makes.
                parts.materials.push_back(material(src.primitives[p].material));
            } else if (!why.empty()) {
                error(fmt::format("model {}: mesh {} primitive {}: {}; left out", path_, src.name,
                                  p, why));
            }
        }
        // With no usable primitive the mesh stays null and the node becomes a plain object.
        if (!pieces.empty()) parts.mesh = merged(pieces, src.name);
        // Stored even when empty, so that later nodes naming this mesh do not convert it, or
        // report its errors, again.
        return *(meshes_[index] = std::move(parts));
    }

    // One primitive as a mesh of its own in the engine's axes; nullopt with `why` empty for
    // a part the engine does not load.
    std::optional<Mesh> primitive(const tinygltf::Primitive& p, std::string& why) {
        // `why` stays empty here: the part is listed in the closing warning rather than reported
        // as an error.
        if (p.mode != TINYGLTF_MODE_TRIANGLES) {
            unsupported_.insert("primitives that are not triangles");
            return std::nullopt;
        }
        // The base shape is still loaded; only its morphing is lost.
        if (!p.targets.empty()) unsupported_.insert("morph targets");
        // An absent attribute and a broken one both give nullopt, but just the broken one fills
        // `why`. That is why `why` is tested apart from the results.
        auto attribute = [&](const char* name) -> std::optional<Elements> {
            auto it = p.attributes.find(name);
            if (it == p.attributes.end()) return std::nullopt;
            return elements(m_, it->second, why);
        };
        const auto positions = attribute("POSITION");
        if (!why.empty()) return std::nullopt;
        if (!positions || positions->components != 3) {
            why = "no positions";
            return std::nullopt;
        }
        const size_t n = positions->count;
        Mesh out;
        for (size_t i = 0; i < n; ++i)
            out.vertices.push_back(
                mirrored(Vec3(positions->at(i, 0), positions->at(i, 1), positions->at(i, 2))));
        const auto normals = attribute("NORMAL");
        const auto uvs = attribute("TEXCOORD_0");
        const auto colors = attribute("COLOR_0");
        // One broken attribute rejects the whole primitive, even though all three are optional.
        if (!why.empty()) return std::nullopt;
        // Attributes with another vertex count or number of components are passed over in silence,
        // as if they were absent.
        auto fits = [n](const std::optional<Elements>& e, int lo, int hi) {
            return e && e->count == n && e->components >= lo && e->components <= hi;
        };
        if (fits(normals, 3, 3))
            for (size_t i = 0; i < n; ++i)
                out.normals.push_back(
                    mirrored(Vec3(normals->at(i, 0), normals->at(i, 1), normals->at(i, 2))));
        if (fits(uvs, 2, 2))  // glTF's v runs down the picture, the engine's up
            for (size_t i = 0; i < n; ++i)
                out.uv.push_back(Vec2(uvs->at(i, 0), 1.0f - uvs->at(i, 1)));
        if (fits(colors, 3, 4))
            for (size_t i = 0; i < n; ++i)
                out.colors.push_back(Color(colors->at(i, 0), colors->at(i, 1), colors->at(i, 2),
                                           colors->components == 4 ? colors->at(i, 3) : 1.0f));
        if (p.indices >= 0) {
            const auto idx = elements(m_, p.indices, why);
            if (!idx) return std::nullopt;
            if (idx->components != 1 || (idx->type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                         idx->type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                         idx->type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
                why = "indices that are not unsigned whole numbers";
                return std::nullopt;
            }
            for (size_t i = 0; i < idx->count; ++i) out.indices.push_back(idx->index(i));
        } else {
            // Without indices, vertices form triangles in the order they are stored: 0, 1, 2, then
            // 3, 4, 5.
            for (size_t i = 0; i < n; ++i) out.indices.push_back(static_cast<uint32_t>(i));
        }
        // merged() adds offsets without looking at the values, so bad indices have to be stopped
        // here. Five indices fail for not being a multiple of 3, and index 4 fails in a primitive
        // of four vertices.
        if (out.indices.size() % 3 != 0 || std::any_of(out.indices.begin(), out.indices.end(),
                                                       [n](uint32_t i) { return i >= n; })) {
            why = "indices that make no whole triangles of its vertices";
            return std::nullopt;
        }
        // Mirroring turns faces inside out; swapping two corners turns them back.
        for (size_t i = 0; i < out.indices.size(); i += 3)
            std::swap(out.indices[i + 1], out.indices[i + 2]);
        if (out.normals.empty()) out.recalculate_normals();
        return out;
    }

    // Joins the pieces into a single mesh with a submesh for each, in order.
    static MeshRef merged(const std::vector<Mesh>& pieces, const std::string& name) {
        auto out = std::make_shared<Mesh>();
        out->name = name;
        // If one piece has texture coordinates or colours, the rest must be filled up too, because
        // these arrays are matched to vertices by position.
        const bool uv =
            std::any_of(pieces.begin(), pieces.end(), [](const Mesh& m) { return !m.uv.empty(); });
        const bool colors = std::any_of(pieces.begin(), pieces.end(),
                                        [](const Mesh& m) { return !m.colors.empty(); });
        for (const Mesh& m : pieces) {
            // Indices count from the start of their own piece. After a first piece of four
            // vertices, index 0 of the second becomes 4.
            const auto base = static_cast<uint32_t>(out->vertices.size());
            const size_t n = m.vertices.size();
            // Start and length within the joined index list: pieces of 6 and 3 indices give {0, 6}
            // and {6, 3}.
            out->submeshes.push_back({static_cast<uint32_t>(out->indices.size()),
                                      static_cast<uint32_t>(m.indices.size())});
            for (uint32_t i : m.indices) out->indices.push_back(base + i);
            out->vertices.insert(out->vertices.end(), m.vertices.begin(), m.vertices.end());
            out->normals.insert(out->normals.end(), m.normals.begin(), m.normals.end());
            if (uv) {
                // A piece without coordinates gets zeros; one without colours gets white, which
                // leaves a tint by multiplication unchanged.
                if (m.uv.empty())
                    out->uv.resize(out->uv.size() + n, Vec2(0));
                else
                    out->uv.insert(out->uv.end(), m.uv.begin(), m.uv.end());
            }
            if (colors) {
                if (m.colors.empty())
                    out->colors.resize(out->colors.size() + n, Color(1));
                else
                    out->colors.insert(out->colors.end(), m.colors.begin(), m.colors.end());
            }
        }
        return out;
    }

    // Materials are made on first use and shared afterwards. An index of -1, meaning the primitive
    // names none, or one out of range gives a plain white material made once for the model.
    MaterialRef material(int index) {
        if (index < 0 || static_cast<size_t>(index) >= materials_.size()) {
            if (!plain_) plain_ = make_material(Color(1), nullptr, "Standard", "default");
            return plain_;
        }
        if (materials_[index]) return materials_[index];
        const tinygltf::Material& src = m_.materials[index];
        const auto& pbr = src.pbrMetallicRoughness;
        Color c(1);
        if (pbr.baseColorFactor.size() == 4)
            c = Color(pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2],
                      pbr.baseColorFactor[3]);
        // The texture is still applied, using the first set of coordinates.
        if (pbr.baseColorTexture.index >= 0 && pbr.baseColorTexture.texCoord != 0)
            unsupported_.insert("second texture coordinates");
        // A surface that glows at least half as bright as white shows its glow, unlit.
        Color glow(0);
        for (size_t i = 0; i < std::min<size_t>(3, src.emissiveFactor.size()); ++i)
            glow[i] = static_cast<float>(src.emissiveFactor[i]);
        // The brightest channel decides: a glow of (0.5, 0, 0) counts, an even 0.4 grey does not.
        const bool glows = std::max({glow.r, glow.g, glow.b}) >= 0.5f;
        const bool unlit = glows || src.extensions.count("KHR_materials_unlit") > 0;
        // The glow replaces the base colour but keeps its alpha, so blending and cutouts still
        // work.
        if (glows) c = Color(glow.r, glow.g, glow.b, c.a);
        const ShaderRow* row = shader_row(src.alphaMode);
        if (!row) {
            unsupported_.insert(fmt::format("alpha mode {}", src.alphaMode));
            row = &kShaderRows[0];
        }
        auto m =
            make_material(c, texture(pbr.baseColorTexture.index), unlit ? row->unlit : row->lit,
                          src.name.empty() ? fmt::format("material {}", index) : src.name);
        m->set_float(kMetallic, static_cast<float>(pbr.metallicFactor));
        // Roughness and glossiness run in opposite directions: 0.3 rough is 0.7 glossy.
        m->set_float(kGlossiness, 1.0f - static_cast<float>(pbr.roughnessFactor));
        if (row->blend == Blend::Cutout) m->set_float(kCutoff, static_cast<float>(src.alphaCutoff));
        return materials_[index] = m;
    }

    // Takes an index into the file's textures, follows it to a picture, and keeps results by
    // picture. A negative index means no texture and gives null; a broken one gives a magenta
    // placeholder and an error, so the fault shows in the scene.
    TextureRef texture(int index) {
        if (index < 0) return nullptr;
        const int image =
            static_cast<size_t>(index) < m_.textures.size() ? m_.textures[index].source : -1;
        if (image < 0 || static_cast<size_t>(image) >= textures_.size()) {
            error(fmt::format("model {}: texture {} has no picture; showing magenta instead", path_,
                              index));
            return placeholder_texture(fmt::format("{}#texture{}", path_, index));
        }
        if (textures_[image]) return textures_[image];
        const tinygltf::Image& src = m_.images[image];
        // Pictures in files of their own are named by path beside the model: "wood.png" for
        // "models/a.gltf" gives "models/wood.png". Embedded ones get the model's path plus a name
        // or number, such as "models/a.glb#2".
        const std::string name =
            !src.uri.empty() && src.uri.rfind("data:", 0) != 0
                ? (fs::path(path_).parent_path() / src.uri).string()
                : fmt::format("{}#{}", path_, src.name.empty() ? std::to_string(image) : src.name);
        // Pixels are missing either because decode_image recorded a reason or because it was not
        // given the picture at all, which is reported as a file not found.
        if (src.image.empty()) {
            auto it = image_problems_.find(image);
            error(fmt::format("model {}: texture {}: {}; showing magenta instead", path_, name,
                              it != image_problems_.end() ? it->second : "file not found"));
            return textures_[image] = placeholder_texture(name);
        }
        auto t = std::make_shared<Texture>(name, src.width, src.height);
        t->set_pixels(src.width, src.height, src.image);
        if (static_cast<size_t>(index) < m_.textures.size()) {
            const int s = m_.textures[index].sampler;
            if (s >= 0 && static_cast<size_t>(s) < m_.samplers.size()) {
                const tinygltf::Sampler& sampler = m_.samplers[s];
                // Only these two settings are carried over; with others the texture keeps its
                // defaults.
                if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST)
                    t->filter = Filter::Nearest;
                if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) t->wrap = Wrap::Clamp;
            }
        }
        return textures_[image] = t;
    }

    ModelData& out_;
    std::string path_;
    const tinygltf::Model& m_;
    const Problems& image_problems_;
    // An empty optional means not converted yet; one holding a null mesh means converted with
    // nothing to draw.
    std::vector<std::optional<MeshParts>> meshes_;
    std::vector<MaterialRef> materials_;
    std::vector<TextureRef> textures_;  // by image
    MaterialRef plain_;
    // By node index; set when a node is taken up, before its children are visited.
    std::vector<bool> placed_;
    std::set<std::string> unsupported_;  // parts the engine leaves out, named once
};

// The first line of the reader's complaint, cut short (it may quote a whole data URI).
std::string first_line(const std::string& s) {
    constexpr size_t kLongest = 160;
    // Without a line break find() gives npos, and substr then takes the whole text.
    std::string line = s.substr(0, s.find('\n'));
    if (line.size() > kLongest) line = line.substr(0, kLongest) + "...";
    return line.empty() ? "not a glTF model" : line;
}

}  // namespace

namespace {

/// Reads and converts the file; never throws.
std::shared_ptr<const ModelData> read_model(const fs::path& file, const std::string& path) {
    auto data = std::make_shared<ModelData>();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        data->lines.push_back(
            {true, fmt::format("model {}: cannot be read; nothing loaded", path)});
        return data;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    tinygltf::TinyGLTF reader;
    Problems image_problems;
    // Must be set before parsing, as pictures are decoded during the load. The address passed
    // along comes back to decode_image as `user`.
    reader.SetImageLoader(decode_image, &image_problems);
    tinygltf::Model model;
    std::string err, warn;  // the loader's warnings are about parts checked again below
    bool ok = false;
    try {
        const std::string base = file.parent_path().string();
        const auto* bytes_in = reinterpret_cast<const unsigned char*>(bytes.data());
        const auto size = static_cast<unsigned int>(bytes.size());
        // The binary form is told by its first four bytes, not by the file's extension. The base
        // folder lets the reader find buffers and pictures stored beside the model.
        ok = bytes.rfind("glTF", 0) == 0
                 ? reader.LoadBinaryFromMemory(&model, &err, &warn, bytes_in, size, base)
                 : reader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), size, base);
    } catch (const std::exception& e) {
        // `ok` is still false at this point, so an exception ends in the same error line as a
        // refused file.
        err = e.what();
    }
    if (!ok) {
        data->lines.push_back(
            {true, fmt::format("model {}: {}; nothing loaded", path, first_line(err))});
        return data;
    }
    // Model and problems live just for this call; what Loader leaves in the data does not refer
    // back to them.
    Loader(*data, path, model, image_problems).build();
    return data;
}

/// Every file read in this process, by the path it was asked for: where it was found, and its
/// size and time then; a file changed on disk since is read again.
struct CachedModel {
    fs::path file;
    uintmax_t size = 0;
    fs::file_time_type time;
    std::shared_ptr<const ModelData> data;
};
// Created on first use. Nothing here locks it, so callers have to keep to one thread.
std::map<std::string, CachedModel, std::less<>>& model_cache() {
    static std::map<std::string, CachedModel, std::less<>> cache;
    return cache;
}

/// The file's size and time; false when it is not a regular file.
bool file_stamp(const fs::path& file, uintmax_t& size, fs::file_time_type& time) {
    // The error_code overloads make a missing file an ordinary false instead of an exception.
    std::error_code ec;
    time = fs::last_write_time(file, ec);
    if (ec) return false;
    size = fs::file_size(file, ec);  // fails for anything but a regular file
    return !ec;
}

/// The model asked for by `path`: from the cache while its file is unchanged, else read.
/// A file that is not there is not kept, so that it is found once it appears.
std::shared_ptr<const ModelData> model_data(const std::string& path) {
    auto& cache = model_cache();
    uintmax_t size = 0;
    fs::file_time_type time;
    // Checks the place where the file was found last time, without searching again. A changed size
    // or time, or a file that has gone, falls through to a fresh search.
    if (auto it = cache.find(path); it != cache.end() && file_stamp(it->second.file, size, time) &&
                                    size == it->second.size && time == it->second.time)
        return it->second.data;
    fs::path file = path;
    std::error_code ec;
    // A relative path is tried from the working folder first and under the asset root second.
    if (file.is_relative() && !fs::exists(file, ec) && !asset_root().empty())
        file = asset_root() / file;
    // Stamped before reading, so a change made after this point shows as a mismatch at the next
    // request.
    if (!file_stamp(file, size, time)) {
        // Drops what was kept from a file that has since disappeared.
        cache.erase(path);
        auto none = std::make_shared<ModelData>();
        none->lines.push_back(
            {true, fmt::format("model {}: file not found; nothing loaded", path)});
        return none;
    }
    CachedModel& c = cache[path];
    // A file that exists but does not parse is kept as well, so it is not parsed again until it
    // changes. Replacing an entry leaves the old data alive for whoever still holds it.
    c = {file, size, time, read_model(file, path)};
    return c.data;
}

/// The lines each model has reported in the world's current scene: a model placed many
/// times says what is wrong with it once a scene.
class ModelReports : public System {
  public:
    // insert() tells whether the text is new. The model's path is part of each line, so equal
    // faults in two models are both reported.
    void report(World& w, const ModelData& m) {
        for (const ModelData::Line& l : m.lines)
            if (said_.insert(l.text).second) {
                if (l.error)
                    w.log().error(l.text);
                else
                    w.log().warning(l.text);
            }
    }
    // Lets the next scene hear about the same problems again.
    void scene_unloading(World&) override { said_.clear(); }

  private:
    std::set<std::string> said_;
};

/// A magenta box a metre high where a model could not be read.
void stand_in(Object& root, World& world) {
    static const MeshRef box = box_mesh(Vec3(1));
    static const MaterialRef magenta =
        make_material(Color(1), placeholder_texture("model stand-in"), "Unlit", "stand-in");
    Object* o = world.create("stand-in", &root);
    o->set_local_position({0, 0.5f, 0});
    o->add<MeshRenderer>(box, magenta);
}

}  // namespace

// Gives back a root object named after the file whether or not the model could be read, so callers
// need not test for null. Position and turn the root: node poses are relative to it.
Object* load_model(World& world, const std::string& path, Object* parent) {
    Object* root = world.create(fs::path(path).stem().string(), parent);
    const std::shared_ptr<const ModelData> data = model_data(path);

    // The system that remembers reported lines is added to a world by the first model loaded into
    // it.
    auto* reports = world.system<ModelReports>();
    if (!reports) reports = world.add_system<ModelReports>();
    reports->report(world, *data);
    if (!data->loaded) {
        stand_in(*root, world);
        return root;
    }
    // Runs parallel to data->nodes. Parents come earlier in that list, so made[n.parent] exists by
    // the time a child asks for it.
    std::vector<Object*> made;
    made.reserve(data->nodes.size());
    for (const ModelData::Node& n : data->nodes) {
        Object* o = world.create(n.name, n.parent < 0 ? root : made[n.parent]);
        o->set_local_position(n.position);
        o->set_local_rotation(n.rotation);
        o->set_local_scale(n.scale);
        // Nodes without a mesh still become objects, because their pose moves the children below
        // them.
        if (n.parts.mesh)
            o->add<MeshRenderer>(n.parts.mesh)->set_shared_materials(n.parts.materials);
        made.push_back(o);
    }
    return root;
}

void clear_model_cache() {
    // Releases just the cache's own references; the next load_model reads its file anew.
    model_cache().clear();
}

size_t cached_models() {
    // Counts files that were found but failed to parse too, since those are kept; missing files
    // are not.
    return model_cache().size();
}

}  // namespace engine::render
