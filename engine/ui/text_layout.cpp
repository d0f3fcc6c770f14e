/*
 * Decodes UTF-8 and lays it out in a box as placed glyphs. layout_text fetches a glyph for each
 * code point except newlines, breaks lines greedily, drops lines that do not fit and aligns the
 * rest. It measures in pixels and divides by the pixel scale when storing results in box units. If
 * the glyph cache's generation changes during the first pass, the work is done once more, as
 * glyphs fetched earlier may point at outdated atlas places.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

bool is_space(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

/// Punctuation that must not begin a line.
bool closes(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、；：？！）》」』】〉〕”’…·～%,.;:?!)]}";
    return kClosing.find(c) != std::u32string_view::npos;
}

/// Punctuation that must not end a line.
bool opens(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（《「『【〈〔“‘([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

/// Letters, digits and ideographs: never opening or closing punctuation.
bool plain(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') ||
           (c >= U'a' && c <= U'z');
}

// The first test is a shortcut for pairs without punctuation or spaces, where only a CJK side
// allows a break. For the others, the punctuation veto must come before the space and CJK rules,
// or a full stop after an ideograph could start a line. Between a letter and an ASCII space there
// is no break; it comes after the space.
bool can_break_before(char32_t prev, char32_t cur) {
    if (plain(prev) && plain(cur)) return is_cjk(cur) || is_cjk(prev);
    if (closes(cur) || opens(prev)) return false;
    if (is_space(prev) && !is_space(cur)) return true;
    return is_cjk(cur) || is_cjk(prev);
}

struct Line {
    size_t begin, end;  // code points [begin, end)
    float width;        // pixels, trailing spaces left out
};

}  // namespace

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one.
        int len = b < 0x80           ? 1
                  : (b >> 5) == 0x6  ? 2
                  : (b >> 4) == 0xE  ? 3
                  : (b >> 3) == 0x1E ? 4
                                     : 0;
        char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 0x2) ok = false;
            // Each continuation byte adds six bits: E4 BD A0 goes from 0x4 to 0x13D to 0x4F60.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        out.push_back(ok ? cp : 0xFFFD);
        // A bad sequence uses up one byte only, so valid text right after it survives: E4 41 42
        // becomes U+FFFD, A, B.
        i += ok ? len : 1;
    }
    return out;
}

void layout_text(std::string_view utf8, Vec2 box, const TextStyle& style, TextLayout& out) {
    GlyphCache& cache = GlyphCache::instance();
    Font& font = style.font ? *style.font : cache.font();
    const float ps = style.pixel_scale > 0 ? style.pixel_scale : 1;
    const int px = std::max(1, static_cast<int>(std::lround(style.size * ps)));
    const std::u32string cps = decode_utf8(utf8);

    // Glyphs are copied out: adding one may empty the atlas, which we then notice.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t generation = cache.generation();
        std::vector<Glyph> glyphs(cps.size());
        for (size_t i = 0; i < cps.size(); ++i)
            if (cps[i] != U'\n') glyphs[i] = cache.glyph(font, cps[i], px);

        // Greedy line breaking in pixels.
        const float max_width = box.x * ps;
        std::vector<Line> lines;
        // brk equal to begin means the current line has no break point yet.
        size_t begin = 0, brk = 0;
        float pen = 0, pen_at_brk = 0;
        // Closes the line [begin, end). Trailing spaces stay in the range but not in the width, so
        // they do not shift centred or right-aligned lines.
        auto finish = [&](size_t end) {
            float w = 0, trailing = 0;
            for (size_t k = begin; k < end; ++k) {
                w += glyphs[k].advance;
                trailing = is_space(cps[k]) ? trailing + glyphs[k].advance : 0;
            }
            lines.push_back({begin, end, w - trailing});
        };
        auto skip_spaces = [&](size_t at) {
            while (at < cps.size() && is_space(cps[at])) ++at;
            return at;
        };
        for (size_t i = 0; i < cps.size(); ++i) {
            if (cps[i] == U'\n') {
                finish(i);
                begin = i + 1;
                pen = 0;
                brk = begin;
                continue;
            }
            if (i > begin && can_break_before(cps[i - 1], cps[i])) {
                brk = i;
                pen_at_brk = pen;
            }
            const float adv = glyphs[i].advance;
            // Spaces may hang over the edge without wrapping. Requiring i > begin leaves at least
            // one code point on a line, even in a box narrower than a glyph.
            if (style.wrap && i > begin && !is_space(cps[i]) && pen + adv > max_width + 0.01f) {
                // Without a break point the word itself is split before i.
                const size_t at = brk > begin ? brk : i;
                finish(at);
                // Keeps the width of what moves to the next line. With advances of 10 and a limit
                // of 50, "ab cdef" overflows at e: pen is 50, pen_at_brk 30, so c and d carry over
                // 20.
                pen = at == brk ? pen - pen_at_brk : 0;
                begin = skip_spaces(at);
                for (size_t k = at; k < begin; ++k) pen -= glyphs[k].advance;
                brk = begin;
                if (begin > i) continue;
            }
            pen += adv;
        }
        // Runs for empty text too, so there is at least one line; the clipping below starts at the
        // second and keeps the first.
        finish(cps.size());

        const LineMetrics m = cache.metrics(font, px);
        const float lh = m.line_height * style.line_spacing;
        const float box_h = box.y * ps;
        size_t shown = lines.size();
        // A line is dropped, with all after it, when its descent ends more than a pixel below the
        // box, counted from the top of the block.
        if (style.clip_lines)
            for (size_t k = 1; k < lines.size(); ++k)
                if (k * lh + (lh + m.ascender + m.descender) / 2 > box_h + 1) {
                    shown = k;
                    break;
                }

        const float block = shown * lh;
        // Relies on TextAnchor listing its values row by row: MiddleRight is 5, giving row 1 and
        // column 2.
        const int row = static_cast<int>(style.anchor) / 3,
                  col = static_cast<int>(style.anchor) % 3;
        const float top = row == 0 ? 0 : row == 1 ? (box_h - block) / 2 : box_h - block;
        out.glyphs.clear();
        out.extent = {0, block / ps};
        out.line_count = static_cast<int>(shown);
        for (size_t k = 0; k < shown; ++k) {
            const Line& l = lines[k];
            const float box_w = box.x * ps;
            float x = col == 0 ? 0 : col == 1 ? (box_w - l.width) / 2 : box_w - l.width;
            // Centres ascent plus descent in the line height: for lh 20, ascender 12 and descender
            // 4 the baseline is 14 down, leaving 2 above and below.
            const float baseline = top + k * lh + (lh + m.ascender - m.descender) / 2;
            out.extent.x = std::max(out.extent.x, l.width / ps);
            for (size_t i = l.begin; i < l.end; ++i) {
                const Glyph& g = glyphs[i];
                // Glyphs without a picture, such as spaces, only advance x.
                if (g.width > 0) {
                    const Vec2 mn{x + g.left, baseline - g.top};
                    out.glyphs.push_back({mn / ps, (mn + Vec2(g.width, g.height)) / ps, g.atlas_x,
                                          g.atlas_y, g.width, g.height});
                }
                x += g.advance;
            }
        }
        // Half a pixel of tolerance keeps rounding from reporting an overflow.
        out.fits = shown == lines.size() && out.extent.x * ps <= box.x * ps + 0.5f &&
                   block <= box_h + 0.5f;
        out.generation = cache.generation();
        if (out.generation == generation) return;
    }
}

}  // namespace engine::ui
