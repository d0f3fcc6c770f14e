#pragma once
// The OpenGL 3.3 backend. Needs a current GL context for its whole life; the windowed shell
// makes one, installs the renderer into the world's RenderSystem and removes it before the
// context goes.
#include <memory>
#include <vector>

#include "engine/render/render_system.h"

namespace engine::render::gl {

class GlRenderer : public RenderBackend {
  public:
    GlRenderer();
    ~GlRenderer() override;

    void render(World& w) override;
    FrameStats stats() const override { return stats_; }

    /// Draws into an offscreen picture of `width` × `height` pixels instead of the window
    /// (screenshots, benchmarks); 0 × 0 goes back to the window. With `samples` above 1 the
    /// picture is multisampled (as many as the GPU offers, none on a software rasteriser) and
    /// resolved when read.
    void set_offscreen(int width, int height, int samples = 0);
    /// Samples a pixel of the offscreen picture (0: not multisampled).
    int offscreen_samples() const;
    /// Size of what the last frame was drawn into, pixels.
    Vec2 target_size() const { return target_size_; }
    /// The last frame's picture: RGBA8, rows from the top.
    std::vector<uint8_t> read_pixels() const;
    /// Draws another UI list over the current picture (overlays that build one of their own).
    void draw_ui(World& w, const DrawList& list);
    /// Waits until the GPU has finished the frame.
    void finish() const;

    /// When on, render() leaves out a frame whose signature (frame_signature) equals that of
    /// the last frame drawn: the window keeps showing that one. Off by default, so that
    /// screenshots and benchmarks draw every frame. Overlays are not in the signature: while
    /// one draws, ask for force_redraw every frame.
    void set_skip_unchanged(bool on) { skip_unchanged_ = on; }
    /// The next render() draws whatever its signature (the window was exposed or resized).
    void force_redraw() { force_redraw_ = true; }
    /// Whether the last render() drew (and so the window has a new picture to show).
    bool drew() const { return drew_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    FrameStats stats_;
    Vec2 target_size_{0};
    bool skip_unchanged_ = false;
    bool force_redraw_ = true;
    bool drew_ = false;
    uint64_t drawn_signature_ = 0;
};

}  // namespace engine::render::gl
