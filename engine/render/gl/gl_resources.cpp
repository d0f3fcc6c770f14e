#include "engine/render/gl/gl_resources.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/gl/gl_shaders.h"

namespace engine::render::gl {
namespace {

// Two independent word-wise hashes over the mesh's arrays and their lengths.
class Digest {
  public:
    void add(const void* data, size_t bytes) {
        word(bytes);
        const auto* p = static_cast<const unsigned char*>(data);
        for (; bytes >= 8; bytes -= 8, p += 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            word(w);
        }
        uint64_t tail = 0;
        if (bytes > 0) std::memcpy(&tail, p, bytes);
        word(tail);
    }
    template <class T>
    void add(const std::vector<T>& v) {
        add(v.data(), v.size() * sizeof(T));
    }
    MeshDigest value() const { return d_; }

  private:
    void word(uint64_t w) {
        d_[0] = (d_[0] ^ w) * 0x9e3779b97f4a7c15ull;
        d_[0] ^= d_[0] >> 29;
        d_[1] = (d_[1] + w) * 0xff51afd7ed558ccdull;
        d_[1] ^= d_[1] >> 33;
    }
    MeshDigest d_{0xcbf29ce484222325ull, 0x84222325cbf29ce4ull};
};

MeshDigest digest_of(const Mesh& m) {
    Digest d;
    d.add(m.vertices);
    d.add(m.normals);
    d.add(m.uv);
    d.add(m.colors);
    d.add(m.indices);
    return d.value();
}

void free_texture(GpuTexture& g) {
    if (g.framebuffer) glDeleteFramebuffers(1, &g.framebuffer);
    if (g.depth) glDeleteRenderbuffers(1, &g.depth);
    glDeleteTextures(1, &g.texture);
    g = {};
}

// Position, normal, uv, colour: 12 floats a vertex.
void upload_mesh(MeshBuffers& g, const Mesh& m) {
    const size_t n = m.vertices.size();
    std::vector<float> data(n * 12);
    for (size_t i = 0; i < n; ++i) {
        float* v = &data[i * 12];
        const Vec3 p = m.vertices[i];
        const Vec3 nrm = m.normals.empty() ? Vec3(0, 1, 0) : m.normals[i];
        const Vec2 uv = m.uv.empty() ? Vec2(0) : m.uv[i];
        const Color c = m.colors.empty() ? Color(1) : m.colors[i];
        const float vals[12] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::memcpy(v, vals, sizeof vals);
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const GLsizei stride = 12 * sizeof(float);
        const int sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(sizes[a]);
        }
        // The instance columns: the scene pass points them into its instance buffer.
        for (GLuint a = kInstanceModelAttribute; a < kInstanceNormalAttribute + 3; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * 4),
                 m.indices.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
}

// The next level of a mipmap chain: each texel the mean of the 2 × 2 it covers (the last
// column or row of an odd size taken twice).
std::vector<uint8_t> half_size(const std::vector<uint8_t>& src, int width, int height) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    auto at = [&](int x, int y) {
        const auto i = static_cast<size_t>(std::min(y, height - 1)) * static_cast<size_t>(width) +
                       static_cast<size_t>(std::min(x, width - 1));
        return &src[i * 4];
    };
    uint8_t* o = out.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, o += 4) {
            const uint8_t *a = at(2 * x, 2 * y), *b = at(2 * x + 1, 2 * y),
                          *c = at(2 * x, 2 * y + 1), *d = at(2 * x + 1, 2 * y + 1);
            for (int k = 0; k < 4; ++k)
                o[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    return out;
}

}  // namespace

// The mipmaps are made here rather than by glGenerateMipmap, which on a software GPU first
// builds a program of its own: a tenth of a second before the first picture.
void upload_rgba(GLuint texture, int width, int height, const uint8_t* rgba, bool mipmaps) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> level(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(&level[row * static_cast<size_t>(height - 1 - y)],
                    rgba + row * static_cast<size_t>(y), row);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.data());
    int lod = 0;
    for (int w = width, h = height; mipmaps && (w > 1 || h > 1);) {
        level = half_size(level, w, h);
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        glTexImage2D(GL_TEXTURE_2D, ++lod, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lod);
}

void set_sampling(Filter f, Wrap w, bool mipmaps) {
    const GLint mag = f == Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    const GLint min = f == Filter::Nearest ? GL_NEAREST
                      : mipmaps            ? GL_LINEAR_MIPMAP_LINEAR
                                           : GL_LINEAR;
    const GLint wrap = w == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

bool software_rasteriser() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string_view::npos ||
           name.find("softpipe") != std::string_view::npos;
}

Resources::Resources() {
    // A software rasteriser offers anisotropic filtering at a cost no frame rate survives
    // (seconds a frame on wide grazing ground): there it stays off.
    if (!software_rasteriser() && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                                   epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most_anisotropy_);
    glGenTextures(1, &white_);
    const uint8_t px[4] = {255, 255, 255, 255};
    upload_rgba(white_, 1, 1, px, false);
    set_sampling(Filter::Nearest, Wrap::Repeat, false);
}

MeshBuffers::~MeshBuffers() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
}

Resources::~Resources() {
    meshes_.clear();
    for (auto& [k, g] : textures_) free_texture(g);
    glDeleteTextures(1, &white_);
}

const GpuMesh* Resources::mesh(const MeshRef& m, EventLog& log) {
    if (!m) return nullptr;
    GpuMesh& g = meshes_[m.get()];
    if (g.owner.lock() != m) {  // new, or a dead mesh's address reused
        g = {};
        g.owner = m;
    }
    if (g.version != m->version()) {
        g.version = m->version();
        const std::string problem = m->problem();
        g.drawable = problem.empty() && !m->indices.empty();
        if (problem.empty()) {
            const Stopwatch clock;
            share_or_upload(g, *m);
            upload_ms_ += clock.ms();
        } else if (reported_.insert(m.get()).second) {
            log.error(fmt::format("mesh {}: {}; not drawn", m->name, problem));
        }
    }
    return g.drawable ? &g : nullptr;
}

// The buffers of a mesh alike in every vertex and index if there are any, else its own; its
// old ones are refilled when no other mesh draws them (a mesh rewritten every frame).
void Resources::share_or_upload(GpuMesh& g, const Mesh& m) {
    const MeshDigest digest = digest_of(m);
    g.bounds = m.bounds();
    if (g.buffers && g.buffers->digest == digest) return;
    auto it = by_content_.find(digest);
    std::shared_ptr<MeshBuffers> b = it == by_content_.end() ? nullptr : it->second.lock();
    if (!b) {
        if (g.buffers && g.buffers.use_count() == 1) {
            by_content_.erase(g.buffers->digest);
            b = g.buffers;
        } else {
            b = std::make_shared<MeshBuffers>();
        }
        upload_mesh(*b, m);
        b->digest = digest;
        by_content_[digest] = b;
    }
    g.buffers = b;
    g.vao = b->vao;
}

GpuTexture& Resources::entry(const TextureRef& t) {
    GpuTexture& g = textures_[t.get()];
    if (g.owner.lock() != t) {
        free_texture(g);
        g.owner = t;
    }
    return g;
}

GLuint Resources::texture(const TextureRef& t) {
    if (!t) return white_;
    if (t->is_render_target()) return target(t).texture;
    GpuTexture& g = entry(t);
    if (!g.texture) glGenTextures(1, &g.texture);
    if (g.version != t->version()) {
        const Stopwatch clock;
        g.version = t->version();
        const bool mips = t->filter == Filter::Linear;
        upload_rgba(g.texture, t->width(), t->height(), t->pixels().data(), mips);
        set_sampling(t->filter, t->wrap, mips);
        if (mips && most_anisotropy_ > 0)
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
        g.mipmaps = mips;
        g.width = t->width();
        g.height = t->height();
        ++uploads_;
        upload_ms_ += clock.ms();
    }
    return g.texture;
}

const GpuTexture& Resources::target(const TextureRef& t) {
    GpuTexture& g = entry(t);
    if (g.framebuffer) return g;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    g.width = t->width();
    g.height = t->height();
    glGenTextures(1, &g.texture);
    glBindTexture(GL_TEXTURE_2D, g.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    set_sampling(t->filter, t->wrap, false);
    glGenRenderbuffers(1, &g.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, g.width, g.height);
    glGenFramebuffers(1, &g.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              g.depth);
    // A fresh target shows black until a camera draws into it.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return g;
}

void Resources::set_anisotropy(int samples) {
    const float a = std::clamp(static_cast<float>(samples), 1.0f, std::max(most_anisotropy_, 1.0f));
    if (a == anisotropy_ || most_anisotropy_ <= 0) return;
    anisotropy_ = a;
    for (const auto& [k, g] : textures_) {
        if (!g.mipmaps || !g.texture) continue;
        glBindTexture(GL_TEXTURE_2D, g.texture);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, a);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Resources::take_uploads(int& textures, float& ms) {
    textures += uploads_;
    ms += upload_ms_;
    uploads_ = 0;
    upload_ms_ = 0;
}

void Resources::collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            reported_.erase(it->first);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(by_content_, [](const auto& e) { return e.second.expired(); });
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            free_texture(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render::gl
