#pragma once
// Lays UTF-8 text out in a box: line breaking (between CJK characters, at spaces in other
// scripts, never before closing punctuation), alignment, overflow. Shared by the retained
// Text and the immediate-mode GUI.
#include <string_view>
#include <vector>

#include "engine/ui/font.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    Font* font = nullptr;   ///< nullptr: the default font
    float size = 14;        ///< font size in box units
    float pixel_scale = 1;  ///< pixels per box unit (glyphs are rendered at size × this)
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wrap = true;        ///< break lines at the box width
    bool clip_lines = true;  ///< drop lines that do not fit the box height
    float line_spacing = 1;  ///< times the font's line height
};

/// A glyph placed in the box: box units, origin at the box's top-left, y down.
struct PlacedGlyph {
    Vec2 min, max;
    uint16_t atlas_x, atlas_y, width, height;  ///< atlas pixels
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    int line_count = 0;
    Vec2 extent{0};           ///< width of the widest line, height of all lines (box units)
    uint64_t generation = 0;  ///< glyph cache generation the atlas places belong to
    /// Every line is shown, none is wider than the box and together they are not taller.
    bool fits = true;
};

/// Lays `utf8` out in a box of `box` units. Bytes that are not UTF-8 show as U+FFFD.
void layout_text(std::string_view utf8, Vec2 box, const TextStyle& style, TextLayout& out);

/// Decodes UTF-8; bad bytes become U+FFFD.
std::u32string decode_utf8(std::string_view s);

}  // namespace engine::ui
