#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Text::describe(TypeBuilder<Text>& t) {
    describe_graphic(t);
    t.field("text", &Text::text)
        .field("fontSize", &Text::font_size)
        .field("font", &Text::font)
        .field("lineSpacing", &Text::line_spacing);
}

const TextLayout& Text::layout(Vec2 box, float pixel_scale) {
    GlyphCache& cache = GlyphCache::instance();
    if (key_.generation == cache.generation() && key_.box == box &&
        key_.pixel_scale == pixel_scale && key_.font_size == font_size &&
        key_.alignment == alignment && key_.wrap == wrap && key_.clip_lines == clip_lines &&
        key_.shrink == shrink_to_fit && key_.min_size == min_font_size &&
        key_.line_spacing == line_spacing && key_.text == text && key_.font == font)
        return layout_;
    TextStyle style;
    style.font = &cache.font(font);
    style.pixel_scale = pixel_scale;
    style.anchor = alignment;
    style.wrap = wrap;
    style.clip_lines = clip_lines;
    style.line_spacing = line_spacing;
    int size = font_size;
    style.size = static_cast<float>(size);
    layout_text(text, box, style, layout_);
    // Too wide: go straight to the size that would fit the width, then down a step at a
    // time until it fits (wrapping and line heights do not scale exactly).
    const int least = std::min(min_font_size, font_size);
    if (shrink_to_fit && !layout_.fits && size > least && layout_.extent.x > box.x &&
        layout_.extent.x > 0) {
        size =
            std::max(least, std::min(size - 1, static_cast<int>(size * box.x / layout_.extent.x)));
        style.size = static_cast<float>(size);
        layout_text(text, box, style, layout_);
    }
    while (shrink_to_fit && !layout_.fits && size > least) {
        style.size = static_cast<float>(--size);
        layout_text(text, box, style, layout_);
    }
    shown_size_ = size;
    key_ = {text,          font,          font_size,    alignment,   wrap, clip_lines,
            shrink_to_fit, min_font_size, line_spacing, pixel_scale, box,  layout_.generation};
    return layout_;
}

void Text::draw(DrawContext& ctx, const Rect& rect) {
    Color c = drawn_color();
    c.a *= ctx.alpha;
    if (text.empty() || c.a <= 0) return;
    const TextLayout& l = layout(rect.size(), ctx.pixel_scale);
    const Mat4& m = ctx.to_screen;
    // Unrotated text at its rendered size is put on whole pixels, so it stays crisp.
    const bool exact = std::abs(m[0][1]) < 1e-6f && std::abs(m[1][0]) < 1e-6f &&
                       std::abs(m[0][0] - ctx.pixel_scale) < 1e-4f &&
                       std::abs(m[1][1] - ctx.pixel_scale) < 1e-4f;
    const float top = rect.y + rect.height;
    // Window pixels of a local point when unrotated: x right, y down from the top.
    const float ox = m[3][0], oy = ctx.screen_height - m[3][1], sx = m[0][0], sy = m[1][1];
    auto whole = [](float v) {
        return static_cast<float>(static_cast<int>(v + (v >= 0 ? 0.5f : -0.5f)));
    };
    auto& quads = ctx.list.quads;
    quads.reserve(quads.size() + l.glyphs.size());
    for (const PlacedGlyph& g : l.glyphs) {
        DrawQuad q;
        // Atlas pixels: the list is normalised once complete, as the atlas may still grow.
        const float u0 = g.atlas_x, v0 = g.atlas_y;
        const float u1 = u0 + g.width, v1 = v0 + g.height;
        if (exact) {
            const float x0 = whole(ox + sx * (rect.x + g.min.x));
            const float y0 = whole(oy - sy * (top - g.min.y));
            const float x1 = x0 + g.width, y1 = y0 + g.height;
            q.pos[0] = {x0, y1};
            q.pos[1] = {x0, y0};
            q.pos[2] = {x1, y0};
            q.pos[3] = {x1, y1};
        } else {
            q.pos[0] = ctx.to_window({rect.x + g.min.x, top - g.max.y});
            q.pos[1] = ctx.to_window({rect.x + g.min.x, top - g.min.y});
            q.pos[2] = ctx.to_window({rect.x + g.max.x, top - g.min.y});
            q.pos[3] = ctx.to_window({rect.x + g.max.x, top - g.max.y});
        }
        q.uv[0] = {u0, v1};
        q.uv[1] = {u0, v0};
        q.uv[2] = {u1, v0};
        q.uv[3] = {u1, v1};
        q.color = c;
        q.source = QuadSource::GlyphAtlas;
        q.clip = ctx.clip;
        quads.push_back(q);
    }
}

}  // namespace engine::ui
