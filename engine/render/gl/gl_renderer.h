#pragma once
// The OpenGL 3.3 backend. Needs a current GL context for its whole life; the windowed shell
// makes one, installs the renderer into the world's RenderSystem and removes it before the
// context goes.
#include <memory>
#include <vector>

#include "engine/render/render_system.h"

namespace engine::ui {
struct DrawList;
}

namespace engine::render::gl {

class GlRenderer : public RenderBackend {
  public:
    GlRenderer();
    ~GlRenderer() override;

    void render(World& w) override;
    FrameStats stats() const override { return stats_; }

    /// Draws into an offscreen picture of `width` × `height` pixels instead of the window
    /// (screenshots, benchmarks); 0 × 0 goes back to the window.
    void set_offscreen(int width, int height);
    /// Size of what the last frame was drawn into, pixels.
    Vec2 target_size() const { return target_size_; }
    /// The last frame's picture: RGBA8, rows from the top.
    std::vector<uint8_t> read_pixels() const;
    /// Draws another UI list over the current picture (overlays that build one of their own).
    void draw_ui(World& w, const ui::DrawList& list);
    /// Waits until the GPU has finished the frame.
    void finish() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    FrameStats stats_;
    Vec2 target_size_{0};
};

}  // namespace engine::render::gl
