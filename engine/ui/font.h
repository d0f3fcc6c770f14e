#pragma once
// Fonts and the glyph cache. Glyphs are rendered by FreeType on first use at the pixel
// size they are shown at and kept in one single-channel atlas shared by all text. A font
// that cannot be opened is reported once and replaced by the next in the fallback chain
// (the CJK default, then DejaVu Sans, then drawn boxes), so text never fails to show.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/draw_list.h"

namespace engine::ui {

/// The font every text uses unless it names another.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// An opened font file; lives as long as the process (fonts are cached by path).
class Font {
  public:
    const std::string& path() const { return path_; }
    bool loaded() const { return face_ != nullptr; }
    int id() const { return id_; }

  private:
    friend class GlyphCache;
    std::string path_;
    void* face_ = nullptr;  // FT_Face
    int id_ = 0;
    int size_set_ = 0;  // pixel size the face is set to
};

/// One rendered glyph: its box against the pen position and where it sits in the atlas.
struct Glyph {
    float advance = 0;   ///< pixels to the next pen position
    int16_t left = 0;    ///< pixels from the pen to the bitmap's left edge
    int16_t top = 0;     ///< pixels from the baseline up to the bitmap's top edge
    uint16_t width = 0;  ///< bitmap pixels
    uint16_t height = 0;
    uint16_t atlas_x = 0;  ///< bitmap's top-left in the atlas
    uint16_t atlas_y = 0;
};

/// Vertical metrics of a font at one pixel size, in pixels.
struct LineMetrics {
    float ascender = 0;     ///< baseline to the top of the tallest glyphs
    float descender = 0;    ///< baseline down to the lowest (positive)
    float line_height = 0;  ///< baseline to baseline
};

class GlyphCache {
  public:
    /// The one cache of the process (the game runs on one thread).
    static GlyphCache& instance();
    ~GlyphCache();

    /// The font at `path` (empty: the default), opened once; never null.
    Font& font(std::string_view path = {});
    /// The glyph of `codepoint` at `pixel_size`, from the first font of the chain that has
    /// it, or a box. Stays valid until generation() changes.
    const Glyph& glyph(Font& font, char32_t codepoint, int pixel_size);
    LineMetrics metrics(Font& font, int pixel_size);
    /// True when the font (or its fallbacks) has a real glyph for `codepoint`.
    bool has_glyph(Font& font, char32_t codepoint);

    GlyphAtlasPixels atlas() const;
    /// Changes when the atlas had to be emptied; laid-out text must be laid out again.
    uint64_t generation() const { return generation_; }
    /// Where the one-line reports of missing fonts go (stderr when empty).
    void set_reporter(std::function<void(const std::string&)> r) { reporter_ = std::move(r); }

  private:
    GlyphCache();
    void ensure_chain();
    void report(const std::string& line);
    static bool set_size(Font& f, int pixel_size);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    uint64_t generation_ = 1;
    std::function<void(const std::string&)> reporter_;
};

}  // namespace engine::ui
