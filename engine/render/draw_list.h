#pragma once
// What the UI asks the renderer to draw this frame: textured quads in screen space, in
// draw order (back to front), plus the glyph atlas the text quads sample. The UI builds it
// and hands it to the render system (RenderSystem::set_ui_draw_list); the renderer only
// reads it, so neither library needs the other's headers beyond this one.
//
// The UI rebuilds the list once a frame after late update, headless too; the renderer
// only reads it. Corners are final window pixels (origin top-left, y down), so canvas
// scaling and rotation are already applied. Draw each quad as triangles (0,1,2), (0,2,3).
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine::render {

/// What a quad samples.
enum class QuadSource : uint8_t {
    White,       ///< no texture: the colour alone
    Texture,     ///< `texture` (RGBA)
    GlyphAtlas,  ///< the glyph atlas: colour × (1, 1, 1, atlas value)
};

/// A window-pixel rectangle outside which nothing of a quad is drawn.
struct ClipRect {
    Vec2 min{0};  ///< window pixels, top-left
    Vec2 max{0};  ///< window pixels, bottom-right
};

struct DrawQuad {
    Vec2 pos[4];     ///< window pixels, origin top-left
    Vec2 uv[4];      ///< texture coordinates, v = 0 at the top of the texture
    Color color{1};  ///< multiplied with the sampled texel, straight alpha
    QuadSource source = QuadSource::White;
    const Texture* texture = nullptr;  ///< valid until the next rebuild; set for Texture
    int clip = -1;                     ///< index into DrawList::clips, -1: not clipped
};

/// Single-channel coverage of every glyph rendered so far; grows on demand.
struct GlyphAtlasPixels {
    int width = 0;                    ///< pixels
    int height = 0;                   ///< pixels
    const uint8_t* pixels = nullptr;  ///< width × height bytes, rows from the top
    uint64_t version = 0;             ///< changes whenever glyphs are added (re-upload then)
};

struct DrawList {
    Vec2 screen_size{1280, 720};  ///< window pixels the corners refer to
    std::vector<DrawQuad> quads;  ///< back to front
    std::vector<ClipRect> clips;
    GlyphAtlasPixels atlas;  ///< valid until the next rebuild

    void clear() {
        quads.clear();
        clips.clear();
    }
};

}  // namespace engine::render
