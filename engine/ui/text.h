#pragma once
// A UI text: UTF-8, laid out inside the element's rectangle and drawn from the glyph atlas.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

class Text : public Graphic {
    JIAKAO_COMPONENT(Text)
  public:
    std::string text;
    int font_size = 14;  ///< canvas units
    std::string font;    ///< font file; empty: the CJK default
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;        ///< false: lines run past the rectangle's sides
    bool clip_lines = true;  ///< false: lines may run past the bottom
    float line_spacing = 1;
    /// True: the font size drops, down to `min_font_size`, until the text fits its rectangle
    /// (every line shown, none wider, all of them not taller).
    bool shrink_to_fit = false;
    int min_font_size = 8;  ///< canvas units

    void draw(DrawContext& ctx, const Rect& rect) override;
    /// The layout as last drawn (or laid out now for `box` at `pixel_scale`).
    const TextLayout& layout(Vec2 box, float pixel_scale);
    /// The font size of that layout: `font_size`, or less when shrunk to fit.
    int shown_font_size() const { return shown_size_; }

  private:
    struct Key {
        std::string text, font;
        int font_size = 0;
        TextAnchor alignment{};
        bool wrap = false, clip_lines = false, shrink = false;
        int min_size = 0;
        float line_spacing = 0, pixel_scale = 0;
        Vec2 box{-1};
        uint64_t generation = 0;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    TextLayout layout_;
    int shown_size_ = 0;
};

}  // namespace engine::ui
