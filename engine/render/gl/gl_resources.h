#pragma once
// GPU copies of meshes and textures, made on first use, refreshed when their version grows
// and dropped once the last holder of the original lets go.
#include <epoxy/gl.h>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {
class EventLog;
}

namespace engine::render::gl {

/// A digest of every vertex and index of a mesh: equal digests, equal contents.
using MeshDigest = std::array<uint64_t, 2>;

/// The GPU copy of a mesh's contents, shared by every mesh alike in every vertex and index
/// (scenery built piece by piece often makes the same box or strip many times over), so that
/// they can be drawn as one.
struct MeshBuffers {
    GLuint vao = 0, vbo = 0, ibo = 0;
    MeshDigest digest{};
    MeshBuffers() = default;
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;
};

struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    std::shared_ptr<MeshBuffers> buffers;
    GLuint vao = 0;  // the buffers' vertex array
    Bounds bounds;
    bool drawable = false;  // false for meshes with broken lists (logged once)
};

struct GpuTexture {
    std::weak_ptr<Texture> owner;
    uint64_t version = 0;
    GLuint texture = 0;
    GLuint framebuffer = 0, depth = 0;  // render targets only
    int width = 0, height = 0;
    bool mipmaps = false;
};

/// Milliseconds since it was made.
class Stopwatch {
  public:
    float ms() const {
        return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0_)
            .count();
    }

  private:
    std::chrono::steady_clock::time_point t0_ = std::chrono::steady_clock::now();
};

/// Whether the current GL context draws on the CPU (llvmpipe, softpipe): there anisotropic
/// filtering and multisampling cost more than a frame can pay.
bool software_rasteriser();

/// Uploads RGBA8 pixels given top row first, so that texture v = 0 is the picture's bottom.
void upload_rgba(GLuint texture, int width, int height, const uint8_t* rgba, bool mipmaps);
/// Sets filtering and wrapping of the bound 2D texture.
void set_sampling(Filter f, Wrap w, bool mipmaps);

class Resources {
  public:
    Resources();
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    /// nullptr when the mesh cannot be drawn.
    const GpuMesh* mesh(const MeshRef& m, EventLog& log);
    /// The GL texture showing `t`; a 1 × 1 white one for an empty reference.
    GLuint texture(const TextureRef& t);
    /// The framebuffer of a render target (made on first use).
    const GpuTexture& target(const TextureRef& t);
    GLuint white() const { return white_; }
    /// Anisotropic filtering of mipmapped textures, up to `samples` (1: off; capped at what
    /// the GPU offers, none without the extension); textures already made follow.
    void set_anisotropy(int samples);
    /// Frees copies whose originals are gone.
    void collect();
    /// Textures uploaded and the time spent uploading (meshes too) since the last call.
    void take_uploads(int& textures, float& ms);

  private:
    GpuTexture& entry(const TextureRef& t);
    void share_or_upload(GpuMesh& g, const Mesh& m);
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::map<MeshDigest, std::weak_ptr<MeshBuffers>> by_content_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::unordered_set<const Mesh*> reported_;
    GLuint white_ = 0;
    float anisotropy_ = 1;       // asked for, capped
    float most_anisotropy_ = 0;  // offered by the GPU; 0 without the extension
    int uploads_ = 0;
    float upload_ms_ = 0;
};

}  // namespace engine::render::gl
