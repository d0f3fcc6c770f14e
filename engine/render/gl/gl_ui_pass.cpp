/*
 * Turns a frame's list of quads into one vertex upload and as few indexed draws as list order
 * allows. Each draw first finds a GL texture for every visible quad, then writes the vertices,
 * then walks the quads and joins neighbours that share texture and clip. Textures made in code are
 * uploaded into copies owned here, while named ones come from Resources. The copies, the glyph
 * atlas and the index buffer carry over between frames and are refreshed when a version or the
 * quad count calls for it.
 */
#include "engine/render/gl/gl_ui_pass.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl/gl_shaders.h"

namespace engine::render::gl {
namespace {

constexpr int kFloatsPerVertex = 8;  // position 2, uv 2, colour 4
// Checked at every 60th frame, so a copy goes between 301 and 360 frames after its last use.
constexpr uint64_t kKeepUnusedFrames = 300;

}  // namespace

// The vertex array object records the attribute layout and the index buffer, so draw() needs to
// bind just vao_ to get both. The program is built first; if that throws, no buffer or texture has
// been made yet.
UiPass::UiPass() {
    std::string error;
    if (!program_.build(quad_vertex_source(), quad_fragment_source(), error))
        throw std::runtime_error("UI program: " + error);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Must be bound while vao_ is, since this binding is stored in the vertex array. draw() later
    // fills the index buffer through it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    glGenTextures(1, &atlas_);
}

UiPass::~UiPass() {
    // Entries served by a named file have texture 0, which glDeleteTextures ignores.
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.texture);
    glDeleteTextures(1, &atlas_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

// Returns 0 when the list has no atlas, for which draw() puts in white. Pixels are uploaded again
// when the version differs from the last one seen.
GLuint UiPass::atlas_texture(const GlyphAtlasPixels& a) {
    if (!a.pixels || a.width < 1 || a.height < 1) return 0;
    if (a.version != atlas_version_) {
        atlas_version_ = a.version;
        const auto row = static_cast<size_t>(a.width);
        // Rows are reversed because the quad shader flips v: with a height of 3, row 0 lands in
        // row 2.
        std::vector<uint8_t> flipped(row * static_cast<size_t>(a.height));
        for (int y = 0; y < a.height; ++y)
            std::memcpy(&flipped[row * static_cast<size_t>(a.height - 1 - y)],
                        a.pixels + row * static_cast<size_t>(y), row);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        // Rows are one byte a pixel and tightly packed. At the default alignment of 4, a row of 5
        // bytes would be read as 8.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.width, a.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     flipped.data());
        // Coverage becomes alpha under white, so text quads share the textured path.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        set_sampling(Filter::Linear, Wrap::Clamp, false);
    }
    return atlas_;
}

GLuint UiPass::texture_for(const DrawQuad& q, Resources& res, EventLog& log) {
    if (q.source == QuadSource::White || !q.texture) return res.white();
    const Texture& t = *q.texture;
    // Keyed by address, so a fresh entry starts with an empty name and version 0.
    UiTextureCopy& c = textures_[&t];
    c.used = frame_;
    if (c.name != t.name) {  // a new texture at a recycled address
        c.name = t.name;
        c.version = 0;
        c.file.reset();
    }
    if (!t.pixels().empty()) {
        // Four bytes a pixel. A picture whose size disagrees is drawn white, as an upload would
        // read past its end.
        const size_t expected =
            static_cast<size_t>(std::max(t.width(), 0)) * std::max(t.height(), 0) * 4;
        if (t.pixels().size() != expected || expected == 0) return res.white();
        if (!c.texture) glGenTextures(1, &c.texture);
        // Stored one higher than the texture's own version, so that 0 can mean "not uploaded" even
        // for a texture at version 0.
        if (c.version != t.version() + 1) {
            c.version = t.version() + 1;
            upload_rgba(c.texture, t.width(), t.height(), t.pixels().data(), false);
            set_sampling(Filter::Linear, Wrap::Clamp, false);
        }
        return c.texture;
    }
    // The reference found is kept in the entry, sparing later frames the lookup by name.
    if (!c.file) {
        c.file = find_texture(t.name);
        if (!c.file) c.file = load_texture(t.name, log);
    }
    return res.texture(c.file);
}

void UiPass::forget_unused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.used > kKeepUnusedFrames) {
            glDeleteTextures(1, &it->second.texture);
            // erase() returns the next entry; the erased iterator must not be advanced.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiPass::draw(const DrawList& list, const Target& target, Resources& res, EventLog& log,
                  FrameStats& stats) {
    // Counted before the early return, so copies also age through frames with nothing to draw.
    ++frame_;
    if (frame_ % 60 == 0) forget_unused();
    if (list.quads.empty() || list.screen_size.x <= 0 || list.screen_size.y <= 0) return;

    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(target.size.x), static_cast<GLsizei>(target.size.y));
    // List order alone decides what covers what, and quads show whichever way their corners run.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5 gives 0.75,
    // where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(program_.uniform("u_screen"), list.screen_size.x, list.screen_size.y);
    glUniform1i(program_.uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);

    // A quad of no opacity leaves every pixel as it was: not drawn (faded-out panels cover
    // much of the screen and cost a software GPU dearly).
    shown_.clear();
    for (const DrawQuad& q : list.quads)
        if (q.color.a > 0) shown_.push_back(&q);
    const size_t n = shown_.size();
    // Index data depends only on the quad's number, so it is rebuilt just when more quads are
    // needed, at least doubling: room for 5 becomes 10 at the sixth. Quad 2 gets 8, 9, 10, 8, 10,
    // 11.
    if (n > index_quads_) {
        index_quads_ = std::max(n, index_quads_ * 2);
        std::vector<uint32_t> idx(index_quads_ * 6);
        for (size_t i = 0; i < index_quads_; ++i) {
            const auto b = static_cast<uint32_t>(i * 4);
            const uint32_t q[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::memcpy(&idx[i * 6], q, sizeof q);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                     GL_STATIC_DRAW);
    }

    // Texture of each quad first: resolving may upload, which must not split a batch's data.
    std::vector<GLuint> textures(n);
    const GLuint atlas = atlas_texture(list.atlas);
    for (size_t i = 0; i < n; ++i) {
        const auto& q = *shown_[i];
        textures[i] = q.source == QuadSource::GlyphAtlas ? (atlas ? atlas : res.white())
                                                         : texture_for(q, res, log);
    }
    vertices_.resize(n * 4 * kFloatsPerVertex);
    for (size_t i = 0; i < n; ++i) {
        const auto& q = *shown_[i];
        for (int k = 0; k < 4; ++k) {
            float* v = &vertices_[(i * 4 + static_cast<size_t>(k)) * kFloatsPerVertex];
            const float vals[kFloatsPerVertex] = {q.pos[k].x, q.pos[k].y, q.uv[k].x, q.uv[k].y,
                                                  q.color.r,  q.color.g,  q.color.b, q.color.a};
            std::memcpy(v, vals, sizeof vals);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);

    const Vec2 scale = target.size / list.screen_size;
    size_t start = 0;
    // Only neighbours are joined, which keeps the list's painting order: textures A, A, B, A take
    // three draws.
    while (start < n) {
        size_t end = start + 1;
        while (end < n && textures[end] == textures[start] &&
               shown_[end]->clip == shown_[start]->clip)
            ++end;
        const int clip = shown_[start]->clip;
        // An index outside the list, such as a negative one, means no clipping.
        if (clip >= 0 && static_cast<size_t>(clip) < list.clips.size()) {
            const ClipRect& c = list.clips[static_cast<size_t>(clip)];
            const Vec2 lo = c.min * scale, hi = c.max * scale;
            glEnable(GL_SCISSOR_TEST);
            // GL counts scissor rows from the bottom. At scale 2 on a target 600 high, a clip from
            // y 20 to 70 spans 40 to 140 and starts at 600 - 140 = 460.
            glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(target.size.y - hi.y),
                      static_cast<GLsizei>(std::max(hi.x - lo.x, 0.0f)),
                      static_cast<GLsizei>(std::max(hi.y - lo.y, 0.0f)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, textures[start]);
        // The last argument is a byte offset: a run starting at quad 3 skips 18 indices, 72 bytes.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(start * 6 * sizeof(uint32_t)));
        ++stats.draw_calls;
        start = end;
    }
    stats.ui_quads += static_cast<int>(n);
    // Scissor and depth mask also limit later clears, so both are put back.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::render::gl
