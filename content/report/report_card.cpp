/*
 * Paints one attempt into a picture, shape by shape and glyph by glyph. paint_card works out the
 * size, makes a Layout that fixes where the panels lie, and starts from a copy of the frame kept
 * by framed(), which holds what does not depend on the attempt. The marks, chart, losses and
 * optional fault list are then painted over that copy, with MapView turning world points into
 * picture pixels and Pen writing the text. Faults keep their order throughout, so a number means
 * the same fault on the map, in the chart and in the list. The kept frame and the font's glyph
 * cache outlive a single card.
 */
#include "content/report/report_card.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"

namespace content::report {

using engine::Color;
using engine::Vec2;
using game::report::Attempt;
using game::report::CoursePlan;
using game::report::Fault;
using game::report::Outcome;
namespace ui = engine::ui;

namespace {

constexpr Color kBack{0.07f, 0.09f, 0.12f, 1}, kPanel{0.12f, 0.15f, 0.19f, 1};
constexpr Color kWhite{1, 1, 1, 1}, kGrey{0.68f, 0.72f, 0.78f, 1}, kDim{0.4f, 0.44f, 0.5f, 1};
constexpr Color kGrass{0.2f, 0.34f, 0.2f, 1}, kRoad{0.42f, 0.43f, 0.45f, 1};
constexpr Color kMark{0.92f, 0.26f, 0.2f, 1}, kOutMark{0.55f, 0.1f, 0.45f, 1};
constexpr Color kPass{0.25f, 0.7f, 0.35f, 1}, kFail{0.88f, 0.3f, 0.25f, 1};
constexpr Color kLine{1, 0.8f, 0.25f, 1};

// Running is the one undecided outcome; whatever is neither that nor Pass gets the failing red.
Color verdict_colour(Outcome o) {
    return o == Outcome::Pass ? kPass : o == Outcome::Running ? kDim : kFail;
}

/// Text painted through the game's font, blended by each glyph's coverage.
class Pen {
  public:
    explicit Pen(art::Picture& p)
        : p_(p), cache_(ui::GlyphCache::instance()), font_(cache_.font()) {}

    // Adds up the same advances by which write() moves its pen, so right() and centre() can place
    // text from the result.
    float width(std::string_view s, int size) {
        float w = 0;
        for (char32_t c : ui::decode_utf8(s)) w += cache_.glyph(font_, c, size).advance;
        return w;
    }
    /// `s` with its top-left at `at`, cut with "…" to `max_width`; returns its width.
    float write(Vec2 at, std::string_view s, int size, Color c, float max_width = 1e9f) {
        std::u32string text = ui::decode_utf8(s);
        // Takes glyphs while they and the dots still fit. With glyphs and dots 10 wide and a limit
        // of 45, six letters become three and the dots, 40 in total. If nothing fits, the dots are
        // written alone.
        if (width(s, size) > max_width) {
            const float dots = cache_.glyph(font_, U'…', size).advance;
            float w = 0;
            size_t n = 0;
            while (n < text.size() &&
                   w + cache_.glyph(font_, text[n], size).advance + dots <= max_width)
                w += cache_.glyph(font_, text[n++], size).advance;
            text = text.substr(0, n) + U'…';
        }
        // Glyphs hang from the baseline, so the ascender is added to make `at` the top of the
        // text, not its foot.
        const float baseline = at.y + cache_.metrics(font_, size).ascender;
        float pen = at.x;
        for (char32_t ch : text) {
            const ui::Glyph g = cache_.glyph(font_, ch, size);
            // A glyph without pixels, such as a space, still moves the pen.
            if (g.width > 0 && g.height > 0) glyph(g, {pen + g.left, baseline - g.top}, c);
            pen += g.advance;
        }
        return pen - at.x;
    }
    void right(Vec2 top_right, std::string_view s, int size, Color c) {
        write({top_right.x - width(s, size), top_right.y}, s, size, c);
    }
    void centre(Vec2 middle, std::string_view s, int size, Color c) {
        const float h =
            cache_.metrics(font_, size).ascender + cache_.metrics(font_, size).descender;
        write({middle.x - width(s, size) / 2, middle.y - h / 2}, s, size, c);
    }

  private:
    void glyph(const ui::Glyph& g, Vec2 top_left, Color c) {
        // Fetched for each glyph, after write() has looked that glyph up in the cache, so its
        // pixels are there to read.
        const ui::GlyphAtlasPixels atlas = cache_.atlas();
        // Whole pixels, so that one atlas pixel lands on one picture pixel and the strokes stay
        // sharp.
        const Vec2 origin{std::round(top_left.x), std::round(top_left.y)};
        p_.shape(
            c,
            [&](float x, float y) {
                const int gx = static_cast<int>(x - origin.x), gy = static_cast<int>(y - origin.y);
                if (gx < 0 || gy < 0 || gx >= g.width || gy >= g.height) return 1.0f;
                const uint8_t v =
                    atlas
                        .pixels[static_cast<size_t>(g.atlas_y + gy) * atlas.width + g.atlas_x + gx];
                // Coverage expressed as a distance to an edge, negative inside: 255 gives -0.5, 0
                // gives 0.5 and about half coverage gives 0.
                return 0.5f - v / 255.0f;
            },
            origin, origin + Vec2(g.width, g.height));
    }
    art::Picture& p_;
    ui::GlyphCache& cache_;
    ui::Font& font_;
};

/// Where the plan lies in a box of the picture: north up, the whole course in view.
struct MapView {
    Vec2 origin;         // picture pixel of the plan's min x, max z
    float scale;         // pixels per metre
    float min_x, max_z;  // the plan's west and north edges
    // The smaller ratio lets both directions fit, and the spare room is split evenly. A plan of
    // 138 by 100 metres in the card's 276 by 428 box at (28, 144) gets scale 2 and origin (28,
    // 258). The plan needs a width and a height above zero, as both are divided by.
    MapView(const CoursePlan& plan, Vec2 min, Vec2 max) : min_x(plan.min.x), max_z(plan.max.y) {
        const Vec2 size = plan.max - plan.min, room = max - min;
        scale = std::min(room.x / size.x, room.y / size.y);
        origin = min + (room - size * scale) * 0.5f;
    }
    // World y here is z, growing north, while picture rows grow downwards, hence max_z - world.y.
    Vec2 operator()(Vec2 world) const {
        return {origin.x + (world.x - min_x) * scale, origin.y + (max_z - world.y) * scale};
    }
};

/// Where each part of the card lies (picture pixels).
struct Layout {
    // Members are initialised in the order declared: w and h must precede list_max, and the
    // chart's box the plot corners, which are derived from them.
    int w, h;
    Vec2 map_min{16, 104}, map_max{316, kCardHeight - 16.0f};
    Vec2 chart_min{332, 104}, chart_max{kCardWidth - 16.0f, 344};
    Vec2 loss_min{332, 360}, loss_max{kCardWidth - 16.0f, kCardHeight - 16.0f};
    Vec2 list_min{kCardWidth + 0.0f, 104}, list_max;
    // The chart's plot: time along, score up.
    Vec2 plot_lo{chart_min.x + 48, chart_max.y - 30}, plot_hi{chart_max.x - 16, chart_min.y + 44};
    // Without the list, w equals kCardWidth, so list_max lies left of list_min; paint_list must
    // not be called then.
    Layout(int width, int height) : w(width), h(height), list_max{w - 16.0f, h - 16.0f} {}
    MapView map(const CoursePlan& plan) const {
        return {plan, map_min + Vec2(12, 40), map_max - Vec2(12, 12)};
    }
    // plot_lo is the bottom left corner and has the larger y. With the plot from 314 up to 148, a
    // score of 100 gives 148, 80 gives 181.2 and 0 gives 314; scores beyond the range stay on the
    // plot's edge.
    float score_y(int score) const {
        return plot_lo.y + (plot_hi.y - plot_lo.y) * std::clamp(score, 0, 100) / 100.0f;
    }
};

/// What every card of a course and size shares: the panels and their titles, the course map
/// and the chart's axes with the pass mark.
void paint_frame(art::Picture& p, Pen& pen, const CoursePlan& plan, game::report::Test test,
                 const Layout& l) {
    p.rounded_rect(l.map_min, l.map_max, 10, kPanel);
    pen.write(l.map_min + Vec2(14, 10), "考场图", 18, kGrey);
    const MapView view = l.map(plan);
    // The corners pair min x with max z because the view flips north to the top; the areas below
    // do the same.
    p.rounded_rect(view({plan.min.x, plan.max.y}), view({plan.max.x, plan.min.y}), 6, kGrass);
    // At least two pixels wide, so that a road on a large course does not vanish.
    for (const auto& r : plan.roads)
        p.line(view(r.a), view(r.b), std::max(2.0f, r.width * view.scale), kRoad);
    for (const auto& z : plan.areas)
        p.rounded_rect(view({z.min.x, z.max.y}), view({z.max.x, z.min.y}), 1, kRoad);

    p.rounded_rect(l.chart_min, l.chart_max, 10, kPanel);
    pen.write(l.chart_min + Vec2(14, 10), "得分变化", 18, kGrey);
    p.line(l.plot_lo, {l.plot_lo.x, l.plot_hi.y}, 1.5f, kDim);
    p.line(l.plot_lo, {l.plot_hi.x, l.plot_lo.y}, 1.5f, kDim);
    const int mark = game::report::pass_mark(test);
    // Dashes of six pixels with gaps of six, the last one cut at the plot's end.
    for (float x = l.plot_lo.x; x < l.plot_hi.x; x += 12)
        p.line({x, l.score_y(mark)}, {std::min(x + 6, l.plot_hi.x), l.score_y(mark)}, 1.5f, kPass);
    for (int s : {0, mark, 100})
        pen.right({l.plot_lo.x - 6, l.score_y(s) - 8}, fmt::format("{}", s), 14, kGrey);
    pen.write({l.plot_lo.x, l.plot_lo.y + 6}, "0:00", 14, kGrey);

    p.rounded_rect(l.loss_min, l.loss_max, 10, kPanel);
    pen.write(l.loss_min + Vec2(14, 10), "各项目失分", 18, kGrey);
}

/// The frame of a course at a size, painted once and copied for each card (the last size
/// asked for is kept).
art::Picture framed(const CoursePlan& plan, game::report::Test test, const Layout& l) {
    struct Kept {
        const CoursePlan* plan = nullptr;
        game::report::Test test{};
        int w = 0, h = 0;
        art::Picture picture{1, 1};
    };
    // One entry for the process, matched by the plan's address, so a plan must keep its address
    // and contents. A request for another size or course replaces it. Nothing locks the entry:
    // call from one thread at a time.
    static Kept kept;
    if (kept.plan != &plan || kept.test != test || kept.w != l.w || kept.h != l.h) {
        art::Picture p(l.w, l.h, kBack);
        Pen pen(p);
        paint_frame(p, pen, plan, test, l);
        kept = {&plan, test, l.w, l.h, std::move(p)};
    }
    return kept.picture;
}

/// The marks: numbered in order; one that would sit on an earlier one moves aside.
std::vector<Vec2> paint_marks(art::Picture& p, Pen& pen, const Attempt& a, const MapView& view,
                              const Layout& l) {
    std::vector<Vec2> marks;
    const float r = 11;
    for (const Fault& f : a.faults) {
        Vec2 at = view(f.where);
        // Try 0 tests the true place. Marks closer than 17.6 pixels clash, and the next place lies
        // 19.8 from the true one, so a second fault on the same spot moves once, to the right.
        // Integer division makes tries 6 to 11 use a circle twice as wide. After twelve tries the
        // last place is taken untested.
        for (int tries = 0; tries < 12; ++tries) {
            const bool clear = std::none_of(marks.begin(), marks.end(), [&](Vec2 m) {
                return glm::distance(m, at) < r * 1.6f;
            });
            if (clear) break;
            const float angle = tries * 1.1f;
            at = view(f.where) +
                 Vec2(std::cos(angle), std::sin(angle)) * (r * 1.8f * (1 + tries / 6));
        }
        // A fault beyond the map still gets its mark, at the panel's edge, so marks and faults
        // keep matching indices.
        at = glm::clamp(at, l.map_min + Vec2(r), l.map_max - Vec2(r));
        marks.push_back(at);
    }
    for (size_t i = 0; i < marks.size(); ++i) {
        p.circle(marks[i], r + 2, kWhite);
        p.circle(marks[i], r, a.faults[i].disqualifying ? kOutMark : kMark);
        pen.centre(marks[i], fmt::format("{}", i + 1), 14, kWhite);
    }
    return marks;
}

/// The score over the test's time: level until a fault, then down to what was left.
void paint_chart(art::Picture& p, Pen& pen, const Attempt& a, const Layout& l) {
    // At least one second, as times are divided by it. The last fault may lie past the recorded
    // length, and the faults are taken to be in time order.
    const float end =
        std::max({a.length_s, a.faults.empty() ? 0.0f : a.faults.back().time_s, 1.0f});
    auto at = [&](float t, int score) {
        return Vec2{l.plot_lo.x + (l.plot_hi.x - l.plot_lo.x) * std::clamp(t / end, 0.0f, 1.0f),
                    l.score_y(score)};
    };
    pen.right({l.plot_hi.x, l.plot_lo.y + 6}, game::report::clock_text(end), 14, kGrey);
    Vec2 from = at(0, 100);
    for (const Fault& f : a.faults) {
        // Two strokes make a step. With an end of 300 s, a fault at 150 s leaving 80 points runs
        // level from x 380 to 554, then down from y 148 to 181.2.
        const Vec2 drop = at(f.time_s, f.score_after);
        p.line(from, {drop.x, from.y}, 3, kLine);
        p.line({drop.x, from.y}, drop, 3, kLine);
        from = drop;
    }
    p.line(from, {l.plot_hi.x, from.y}, 3, kLine);
    // A second pass, so the line does not cover the numbered dots.
    int n = 0;
    for (const Fault& f : a.faults) {
        const Vec2 d = at(f.time_s, f.score_after);
        p.circle(d, 8, f.disqualifying ? kOutMark : kMark);
        pen.centre(d, fmt::format("{}", ++n), 11, kWhite);
    }
}

void paint_losses(art::Picture& p, Pen& pen, const Attempt& a, const Layout& l) {
    const auto losses = game::report::losses_by_station(a);
    if (losses.empty()) {
        pen.write(l.loss_min + Vec2(14, 44), "没有扣分，继续保持！", 20, kPass);
        return;
    }
    // Relies on the losses coming with the largest first, and is at least 1 because it divides
    // below.
    const int most = std::max(1, losses.front().points);
    const float x = l.loss_min.x, room = l.loss_max.x - l.loss_min.x - 290;
    float y = l.loss_min.y + 42;
    for (const auto& s : losses) {
        // Rows start at y 402 and step by 28 to the panel's end at 584, so six stations fit and
        // the rest are left out.
        if (y + 26 > l.loss_max.y) break;
        pen.write({x + 14, y}, s.station, 17, kWhite, 176);
        // The full bar is 122 pixels: 20 points against a largest loss of 40 give 61. Four pixels
        // remain for a tiny loss.
        const float bar = std::max(room * s.points / most, 4.0f);
        p.rounded_rect({x + 196, y + 3}, {x + 196 + bar, y + 19}, 3, kMark);
        pen.write({x + 204 + bar, y}, fmt::format("{}分·{}项", s.points, s.faults), 15, kGrey);
        y += 28;
    }
}

void paint_list(art::Picture& p, Pen& pen, const Attempt& a, const Layout& l) {
    const Vec2 min = l.list_min, max = l.list_max;
    p.rounded_rect(min, max, 10, kPanel);
    pen.write(min + Vec2(14, 10), fmt::format("扣分明细（{}项）", a.faults.size()), 18, kGrey);
    // The 44 above the first row and the 54 for a row are counted into the card's height by
    // paint_card; change them together.
    float y = min.y + 44;
    int n = 0;
    for (const Fault& f : a.faults) {
        p.circle({min.x + 26, y + 12}, 11, f.disqualifying ? kOutMark : kMark);
        pen.centre({min.x + 26, y + 12}, fmt::format("{}", ++n), 14, kWhite);
        pen.write({min.x + 46, y},
                  fmt::format("{}  {}", game::report::clock_text(f.time_s), f.station), 16, kGrey,
                  max.x - min.x - 150);
        pen.right({max.x - 14, y}, game::report::points_text(f), 18, kMark);
        pen.write({min.x + 46, y + 22}, f.message, 17, kWhite, max.x - min.x - 60);
        y += 54;
    }
}

}  // namespace

Card paint_card(const Attempt& a, const CoursePlan& plan, bool with_list) {
    const int rows_height = 44 + 54 * static_cast<int>(a.faults.size()) + 16;
    const int w = kCardWidth + (with_list ? kListWidth : 0);
    // Seven faults still fit the usual 600; eight need 104 + 44 + 432 + 16 + 16 = 612. Without the
    // list the height is fixed, however many faults there are.
    const int h = with_list ? std::max(kCardHeight, 104 + rows_height + 16) : kCardHeight;
    const Layout l(w, h);
    // A copy of the kept frame, so painting below leaves that frame free of this attempt's marks.
    Card card{framed(plan, a.test, l), {}};
    art::Picture& p = card.picture;
    Pen pen(p);
    // The head: the test, when, the total and the verdict.
    pen.write({24, 16}, fmt::format("{} 成绩单", game::report::test_name(a.test)), 24, kWhite,
              w - 330.0f);
    pen.write({24, 56}, fmt::format("{}  用时 {}", a.date, game::report::clock_text(a.length_s)),
              17, kGrey);
    p.rounded_rect({w - 176.0f, 16}, {w - 20.0f, 84}, 10, verdict_colour(a.outcome));
    pen.centre({w - 98.0f, 50}, game::report::outcome_name(a.outcome), 30, kWhite);
    pen.right({w - 192.0f, 12}, fmt::format("{}分", a.score), 44, kWhite);
    pen.right({w - 192.0f, 64}, fmt::format("{}分及格", game::report::pass_mark(a.test)), 15,
              kGrey);
    card.marks = paint_marks(p, pen, a, l.map(plan), l);
    paint_chart(p, pen, a, l);
    paint_losses(p, pen, a, l);
    if (with_list) paint_list(p, pen, a, l);
    return card;
}

std::vector<uint8_t> card_pixels(const art::Picture& p) {
    return p.texture("report card")->pixels();
}

}  // namespace content::report
