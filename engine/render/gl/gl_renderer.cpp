#include "engine/render/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/render/draw_list.h"
#include "engine/render/frame_signature.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_scene_pass.h"
#include "engine/render/gl/gl_ui_pass.h"

namespace engine::render::gl {

struct GlRenderer::Impl {
    Resources resources;
    ScenePass scene;
    UiPass ui;
    // Offscreen picture, when asked for.
    GLuint framebuffer = 0, color = 0, depth = 0;
    // Where a multisampled picture is resolved to be read.
    GLuint resolved = 0, resolved_color = 0;
    int width = 0, height = 0, samples = 0;
    uint64_t frames = 0;

    Target screen(World& w) const {
        if (framebuffer) return {framebuffer, Vec2(width, height)};
        return {0, render_system(w).screen_size()};
    }
    void free_offscreen() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        if (resolved) glDeleteFramebuffers(1, &resolved);
        if (resolved_color) glDeleteRenderbuffers(1, &resolved_color);
        framebuffer = color = depth = resolved = resolved_color = 0;
        width = height = samples = 0;
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    impl_->free_offscreen();
}

void GlRenderer::set_offscreen(int width, int height, int samples) {
    Impl& m = *impl_;
    m.free_offscreen();
    if (width <= 0 || height <= 0) return;
    m.width = width;
    m.height = height;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    m.samples =
        samples > 1 && !software_rasteriser() ? std::min(samples, static_cast<int>(most)) : 0;
    if (m.samples < 2) m.samples = 0;
    glGenRenderbuffers(1, &m.color);
    glBindRenderbuffer(GL_RENDERBUFFER, m.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m.samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &m.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m.samples, GL_DEPTH24_STENCIL8, width,
                                     height);
    if (m.samples) {
        glGenRenderbuffers(1, &m.resolved_color);
        glBindRenderbuffer(GL_RENDERBUFFER, m.resolved_color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &m.resolved);
        glBindFramebuffer(GL_FRAMEBUFFER, m.resolved);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  m.resolved_color);
    }
    glGenFramebuffers(1, &m.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              m.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int GlRenderer::offscreen_samples() const {
    return impl_->samples;
}

void GlRenderer::render(World& w) {
    Impl& m = *impl_;
    if (skip_unchanged_) {
        const uint64_t signature = frame_signature(w);
        drew_ = force_redraw_ || signature != drawn_signature_;
        force_redraw_ = false;
        drawn_signature_ = signature;
        if (!drew_) return;
    }
    drew_ = true;
    stats_ = {};
    const Target screen = m.screen(w);
    target_size_ = screen.size;
    m.resources.set_anisotropy(render_system(w).settings.anisotropy);
    if (!m.scene.render(w, screen, m.resources, stats_)) {
        glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
        glViewport(0, 0, static_cast<GLsizei>(screen.size.x), static_cast<GLsizei>(screen.size.y));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (const DrawList* list = render_system(w).ui_draw_list(w))
        m.ui.draw(*list, screen, m.resources, w.log(), stats_);
    glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(screen.size.x), static_cast<GLsizei>(screen.size.y));
    render_system(w).draw_overlays(w);
    m.resources.take_uploads(stats_.textures_uploaded, stats_.upload_ms);
    if (++m.frames % 120 == 0) m.resources.collect();
}

void GlRenderer::draw_ui(World& w, const DrawList& list) {
    Impl& m = *impl_;
    m.ui.draw(list, m.screen(w), m.resources, w.log(), stats_);
}

std::vector<uint8_t> GlRenderer::read_pixels() const {
    const int w = static_cast<int>(target_size_.x), h = static_cast<int>(target_size_.y);
    if (w <= 0 || h <= 0) return {};
    std::vector<uint8_t> bottom_up(static_cast<size_t>(w) * h * 4);
    const Impl& m = *impl_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.framebuffer);
    if (m.resolved) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.resolved);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.resolved);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    std::vector<uint8_t> out(bottom_up.size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[row * static_cast<size_t>(y)],
                    &bottom_up[row * static_cast<size_t>(h - 1 - y)], row);
    return out;
}

void GlRenderer::finish() const {
    glFinish();
}

}  // namespace engine::render::gl
