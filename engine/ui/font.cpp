/*
 * Opens fonts through FreeType and turns characters into bitmaps packed in one growing atlas,
 * keeping glyph boxes and line metrics in maps. A glyph request tries the font asked for, then the
 * fallback chain, then a drawn box, and copies the pixels into the atlas before caching the entry.
 * When the atlas is full at its largest, pixels and glyph entries are dropped and the generation
 * goes up, so holders of glyph references must fetch them again. Fonts and line metrics stay, as
 * they do not depend on the atlas.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace engine::ui {

namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kFirstAtlasHeight = 256;
constexpr int kMaxAtlasHeight = 2048;
constexpr int kPad = 1;              // empty pixels around each glyph
constexpr int kMaxPixelSize = 1023;  // larger sizes are drawn scaled from this

// Gives each value its own bit range: the character below bit 22, the size from bit 22, the font
// id from bit 42. Callers clamp the size to 1023 first, which keeps it clear of the id. Font 1,
// size 16, 'A' gives (1 << 42) | (16 << 22) | 65.
uint64_t glyph_key(int font_id, char32_t cp, int px) {
    return (static_cast<uint64_t>(font_id) << 42) | (static_cast<uint64_t>(px) << 22) | cp;
}

}  // namespace

struct GlyphCache::Impl {
    FT_Library library = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Font>> fonts;
    std::vector<Font*> chain;  // the default font, then the fallback
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::unordered_map<uint64_t, LineMetrics> metrics;
    std::vector<uint8_t> pixels;
    int height = kFirstAtlasHeight;
    int shelf_x = 0, shelf_y = 0, shelf_h = 0;
    uint64_t version = 1;
    int next_id = 1;

    Impl() : pixels(static_cast<size_t>(kAtlasWidth) * kFirstAtlasHeight, 0) {}
    ~Impl() {
        // Font holds its face as a bare pointer, so faces are closed here, before the library they
        // came from.
        for (auto& [path, f] : fonts)
            if (f->face_) FT_Done_Face(static_cast<FT_Face>(f->face_));
        if (library) FT_Done_FreeType(library);
    }

    void reset() {
        glyphs.clear();
        pixels.assign(static_cast<size_t>(kAtlasWidth) * kFirstAtlasHeight, 0);
        height = kFirstAtlasHeight;
        shelf_x = shelf_y = shelf_h = 0;
        ++version;
    }

    /// Finds room for a w × h bitmap; false when the atlas is full at its largest.
    bool place(int w, int h, int& x, int& y) {
        if (w + kPad > kAtlasWidth) return false;
        // A glyph that does not fit beside the last one starts a new shelf. After a 20 × 30 glyph
        // at (0, 0) the next goes to x = 21, and a new shelf would start at y = 31.
        if (shelf_x + w + kPad > kAtlasWidth) {
            shelf_y += shelf_h;
            shelf_x = 0;
            shelf_h = 0;
        }
        // The width is fixed, so growing appends rows and leaves stored positions valid. At height
        // 256, a glyph that needs 300 rows doubles it once to 512.
        while (shelf_y + h + kPad > height) {
            if (height >= kMaxAtlasHeight) return false;
            height *= 2;
            pixels.resize(static_cast<size_t>(kAtlasWidth) * height, 0);
        }
        x = shelf_x;
        y = shelf_y;
        shelf_x += w + kPad;
        shelf_h = std::max(shelf_h, h + kPad);
        return true;
    }
};

GlyphCache& GlyphCache::instance() {
    static GlyphCache cache;
    return cache;
}

GlyphCache::GlyphCache() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) impl_->library = nullptr;
}

void GlyphCache::report(const std::string& line) {
    if (reporter_)
        reporter_(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

GlyphCache::~GlyphCache() = default;

Font& GlyphCache::font(std::string_view path) {
    if (path.empty()) path = kDefaultFontPath;
    auto it = impl_->fonts.find(std::string(path));
    if (it != impl_->fonts.end()) return *it->second;
    auto f = std::make_unique<Font>();
    f->path_ = std::string(path);
    f->id_ = impl_->next_id++;
    FT_Face face = nullptr;
    if (!impl_->library) {
        report("font: FreeType could not start; text shows as boxes");
    } else if (FT_New_Face(impl_->library, f->path_.c_str(), 0, &face) != 0) {
        report("font: cannot open " + f->path_ + "; using a fallback font");
        face = nullptr;
    } else {
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    }
    // A font that failed to open is stored too, with a null face, so later calls for the path find
    // it and do not report it again.
    f->face_ = face;
    Font& out = *f;
    impl_->fonts.emplace(f->path_, std::move(f));
    return out;
}

void GlyphCache::ensure_chain() {
    if (!impl_->chain.empty()) return;
    impl_->chain.push_back(nullptr);  // marks the chain as being made
    Font* first = &font(kDefaultFontPath);
    Font* second = &font(kFallbackFontPath);
    impl_->chain = {first, second};
}

bool GlyphCache::has_glyph(Font& f, char32_t cp) {
    ensure_chain();
    if (f.face_ && FT_Get_Char_Index(static_cast<FT_Face>(f.face_), cp) != 0) return true;
    for (Font* c : impl_->chain)
        if (c->face_ && FT_Get_Char_Index(static_cast<FT_Face>(c->face_), cp) != 0) return true;
    return false;
}

bool GlyphCache::set_size(Font& f, int px) {
    // FreeType keeps the size in the face, so the last one is remembered to skip repeat calls. It
    // starts at 0, which the clamped sizes cannot equal.
    if (f.size_set_ == px) return true;
    if (FT_Set_Pixel_Sizes(static_cast<FT_Face>(f.face_), 0, static_cast<FT_UInt>(px)) != 0)
        return false;
    f.size_set_ = px;
    return true;
}

LineMetrics GlyphCache::metrics(Font& f, int px) {
    px = std::clamp(px, 1, kMaxPixelSize);
    const uint64_t key = glyph_key(f.id_, 0, px);
    auto it = impl_->metrics.find(key);
    if (it != impl_->metrics.end()) return it->second;
    ensure_chain();
    // Estimates that stand when no font could be opened or sized: at 20 px, 16 up, 4 down and 24
    // between baselines.
    LineMetrics m{px * 0.8f, px * 0.2f, px * 1.2f};
    Font* use = f.face_ ? &f : nullptr;
    if (!use)
        for (Font* c : impl_->chain)
            if (c->face_) {
                use = c;
                break;
            }
    if (use && set_size(*use, px)) {
        const FT_Size_Metrics& sm = static_cast<FT_Face>(use->face_)->size->metrics;
        // FreeType gives 26.6 fixed point, so 960 is 15 px, and its descender is negative below
        // the baseline, hence the sign change. The line height is raised where needed to hold
        // both.
        m.ascender = sm.ascender / 64.0f;
        m.descender = -sm.descender / 64.0f;
        m.line_height = std::max(sm.height / 64.0f, m.ascender + m.descender);
    }
    impl_->metrics.emplace(key, m);
    return m;
}

const Glyph& GlyphCache::glyph(Font& f, char32_t cp, int px) {
    px = std::clamp(px, 1, kMaxPixelSize);
    // The key names the requested font even when a fallback supplies the glyph, so the chain is
    // not searched again for it until a reset.
    const uint64_t key = glyph_key(f.id_, cp, px);
    auto it = impl_->glyphs.find(key);
    if (it != impl_->glyphs.end()) return it->second;

    ensure_chain();
    Font* from = nullptr;
    FT_UInt index = 0;
    // Index 0 is FreeType's missing glyph. Once a font matches, later calls return early, which
    // keeps `index` paired with `from`.
    auto try_font = [&](Font* c) {
        if (from || !c->face_) return;
        index = FT_Get_Char_Index(static_cast<FT_Face>(c->face_), cp);
        if (index != 0) from = c;
    };
    try_font(&f);
    for (Font* c : impl_->chain) try_font(c);

    Glyph g;
    std::vector<uint8_t> bitmap;
    const bool blank = cp == U' ' || cp == U'\t' || cp == 0x3000;
    if (from && set_size(*from, px) &&
        FT_Load_Glyph(static_cast<FT_Face>(from->face_), index, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = static_cast<FT_Face>(from->face_)->glyph;
        g.advance = slot->advance.x / 64.0f;
        g.left = static_cast<int16_t>(slot->bitmap_left);
        g.top = static_cast<int16_t>(slot->bitmap_top);
        g.width = static_cast<uint16_t>(slot->bitmap.width);
        g.height = static_cast<uint16_t>(slot->bitmap.rows);
        bitmap.resize(static_cast<size_t>(g.width) * g.height);
        for (int row = 0; row < g.height; ++row)
            std::copy_n(slot->bitmap.buffer + row * slot->bitmap.pitch, g.width,
                        bitmap.begin() + static_cast<ptrdiff_t>(row) * g.width);
    } else if (blank) {
        g.advance = cp == 0x3000 ? px : px * 0.3f;
    } else {
        // No font has it: a hollow box the size of a CJK character.
        const int w = std::max(3, px * 5 / 10), h = std::max(3, px * 7 / 10);
        g.advance = px * 0.6f;
        g.left = static_cast<int16_t>(px / 20);
        g.top = static_cast<int16_t>(h);
        g.width = static_cast<uint16_t>(w);
        g.height = static_cast<uint16_t>(h);
        bitmap.assign(static_cast<size_t>(w) * h, 0);
        const int t = std::max(1, px / 16);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x < t || y < t || x >= w - t || y >= h - t) bitmap[y * w + x] = 255;
    }

    if (g.width > 0 && g.height > 0) {
        int x = 0, y = 0;
        if (!impl_->place(g.width, g.height, x, y)) {
            // Full: start again; everything laid out so far is laid out anew.
            impl_->reset();
            ++generation_;
            // If even an emptied atlas cannot hold it, the size is zeroed: nothing is copied and
            // the glyph keeps its advance.
            if (!impl_->place(g.width, g.height, x, y)) g.width = g.height = 0;
        }
        g.atlas_x = static_cast<uint16_t>(x);
        g.atlas_y = static_cast<uint16_t>(y);
        for (int row = 0; row < g.height; ++row)
            std::copy_n(bitmap.begin() + static_cast<ptrdiff_t>(row) * g.width, g.width,
                        impl_->pixels.begin() + static_cast<ptrdiff_t>(y + row) * kAtlasWidth + x);
        ++impl_->version;
    }
    // Inserted last because a reset above would clear the map. Rehashing keeps references to
    // elements valid, so the returned one lasts until the next reset.
    return impl_->glyphs.emplace(key, g).first->second;
}

GlyphAtlasPixels GlyphCache::atlas() const {
    return {kAtlasWidth, impl_->height, impl_->pixels.data(), impl_->version};
}

}  // namespace engine::ui
