#include "engine/ui/text.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

/// The first glyph of each laid-out line (lines found again from the glyphs' rows).
std::vector<PlacedGlyph> line_starts(const TextLayout& l) {
    std::vector<PlacedGlyph> starts;
    float last_x = 1e9f;
    for (const PlacedGlyph& g : l.glyphs) {
        if (g.min.x < last_x) starts.push_back(g);
        last_x = g.min.x;
    }
    return starts;
}

TEST(TextLayout, ChineseTextHasRealGlyphsInTheDefaultFont) {
    GlyphCache& cache = GlyphCache::instance();
    Font& f = cache.font();
    ASSERT_TRUE(f.loaded()) << f.path();
    for (char32_t c : decode_utf8("请系好安全带。踩下刹车并换档，-15分"))
        EXPECT_TRUE(cache.has_glyph(f, c)) << static_cast<uint32_t>(c);
    const Glyph& g = cache.glyph(f, U'档', 30);
    EXPECT_GT(g.width, 10);
    EXPECT_GT(g.advance, 25);
}

TEST(TextLayout, WrapsChineseInsideTheBoxAndKeepsPunctuationOffLineStarts) {
    TextStyle style;
    style.size = 30;
    TextLayout l;
    // Nine characters of 30 units fit a 280-unit line, so the comma would begin line 2;
    // it takes the character before it along instead.
    const std::string s = "每小时超过七十的任，资格都将被取消资格。";
    layout_text(s, {280, 400}, style, l);
    EXPECT_EQ(l.line_count, 3);
    for (const PlacedGlyph& g : l.glyphs) EXPECT_LE(g.max.x, 280.5f);
    const auto starts = line_starts(l);
    ASSERT_EQ(static_cast<int>(starts.size()), l.line_count);
    for (const PlacedGlyph& g : starts) EXPECT_GT(g.max.x - g.min.x, 20) << "a line starts with ，";
    EXPECT_EQ(l.glyphs.size(), decode_utf8(s).size());
    // Without wrapping it is one line, wider than the box.
    style.wrap = false;
    layout_text(s, {280, 400}, style, l);
    EXPECT_EQ(l.line_count, 1);
    EXPECT_GT(l.extent.x, 280);
}

TEST(TextLayout, BreaksLatinTextAtSpacesAndCentresLines) {
    TextStyle style;
    style.size = 20;
    style.anchor = TextAnchor::MiddleCenter;
    TextLayout l;
    layout_text("alpha beta gamma", {120, 200}, style, l);
    ASSERT_EQ(l.line_count, 2);  // "alpha beta" / "gamma"
    const float first_left = l.glyphs.front().min.x;
    EXPECT_GT(first_left, 0);
    // Lines that do not fit the box height are dropped, except the first.
    layout_text("一\n二\n三\n四", {200, 30}, style, l);
    EXPECT_EQ(l.line_count, 1);
    // Bad UTF-8 shows a replacement character rather than failing.
    EXPECT_EQ(decode_utf8("a\xff"
                          "b"),
              std::u32string(U"a\uFFFDb"));
}

TEST_F(UiFixture, TextOnACanvasDrawsOneQuadPerVisibleGlyphOnWholePixels) {
    ui.set_screen_size({1920, 1080});
    Object& cv = canvas();
    Object& o = element(cv, "helptext", {.size = {600, 60}}, false);
    Text* t = o.add<Text>();
    t->text = "请系好 安全带";
    t->font_size = 30;
    ui.rebuild(world);
    const DrawList& dl = *ui_draw_list(world);
    ASSERT_EQ(dl.quads.size(), 6u);  // the space has no quad
    for (const DrawQuad& q : dl.quads) {
        EXPECT_EQ(q.source, QuadSource::GlyphAtlas);
        EXPECT_EQ(q.pos[1].x, std::round(q.pos[1].x));
        EXPECT_GT(q.pos[2].x - q.pos[1].x, 30);  // rendered at 45 px for a 1.5 scale
        for (Vec2 uv : q.uv) EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1);
    }
    EXPECT_EQ(dl.atlas.width * dl.atlas.height > 0, true);
    EXPECT_EQ(*script_hooks(world).text(o), "请系好 安全带");
}

TEST(Fonts, AMissingFontFallsBackWithOneReport) {
    GlyphCache& cache = GlyphCache::instance();
    std::vector<std::string> reports;
    cache.set_reporter([&reports](const std::string& r) { reports.push_back(r); });
    Font& f = cache.font("/nonexistent/font.ttf");
    cache.font("/nonexistent/font.ttf");
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(cache.has_glyph(f, U'安'));  // from the fallback chain
    TextStyle style;
    style.font = &f;
    TextLayout l;
    layout_text("安全", {200, 50}, style, l);
    EXPECT_EQ(l.glyphs.size(), 2u);
    cache.set_reporter(nullptr);
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

struct FitCase {
    const char* what;
    const char* text;
    Vec2 box;
    bool wrap;
    bool shrinks;  // whether the size must drop below 20
};

TEST_F(UiFixture, TextsShrinkToFitTheirRectanglesAndNoMore) {
    const FitCase cases[] = {
        {"a short caption keeps its size", "手刹", {84, 92}, false, false},
        {"a long caption on one line shrinks", "危险报警灯", {84, 92}, false, true},
        {"a wrapped text with too many lines shrinks",
         "请先系好安全带，然后点火起动发动机。",
         {200, 30},
         true,
         true},
        {"a wrapped text that fits keeps its size", "请先系好安全带", {400, 60}, true, false},
    };
    Object& cv = canvas();
    for (const FitCase& c : cases) {
        Object& o = element(cv, c.what, {.size = c.box}, false);
        Text* t = o.add<Text>();
        t->text = c.text;
        t->font_size = 20;
        t->wrap = c.wrap;
        EXPECT_EQ(t->layout(c.box, 1).fits, !c.shrinks) << c.what;
        t->shrink_to_fit = true;
        const TextLayout& l = t->layout(c.box, 1);
        EXPECT_TRUE(l.fits) << c.what;
        EXPECT_LE(l.extent.x, c.box.x + 0.5f) << c.what;
        EXPECT_EQ(t->shown_font_size() < 20, c.shrinks) << c.what;
        // The largest size that fits: one size up does not.
        if (c.shrinks) {
            TextStyle style;
            style.size = static_cast<float>(t->shown_font_size() + 1);
            style.wrap = c.wrap;
            TextLayout bigger;
            layout_text(c.text, c.box, style, bigger);
            EXPECT_FALSE(bigger.fits) << c.what;
        }
    }
}

}  // namespace
}  // namespace ui_test
