/*
 * Draws the course as SVG text by laying the course in a temporary world and reading the volumes
 * back out of it. Streets, lines and plots come straight from the plan, while each volume's box
 * and code come from the laid objects, so both sources meet in one picture. Elements are appended
 * from the ground up, because SVG paints later ones over earlier ones. Every plan point goes
 * through px on its way into the text. city_map --check compares the result byte for byte, so even
 * a changed space or comment makes a stored map out of date.
 */
#include "content/city/city_map.h"

#include <cmath>

#include <fmt/format.h>

#include "content/city/city_plan.h"
#include "content/city/city_volumes.h"
#include "engine/physics/colliders.h"

namespace content::city {

namespace {

constexpr float kScale = 1.5f;  // picture units per metre

/// Picture point of a plan point: north up.
Vec2 px(Vec2 p) {
    // SVG's y grows downwards, so z is taken away from the north wall. The 10 m margin puts the
    // wall's north-west corner (-126, 446) at (15, 15); the same margin on the far sides is the 20
    // in course_map_svg's width and height.
    return {(p.x - kWallWest + 10) * kScale, (kWallNorth + 10 - p.y) * kScale};
}

// The points must go round the outline in order; SVG joins the last to the first by itself.
// `style` is pasted in unescaped, so it has to be well-formed attributes.
std::string poly(std::initializer_list<Vec2> pts, const char* style) {
    std::string s = "<polygon points=\"";
    for (Vec2 p : pts) s += fmt::format("{:.1f},{:.1f} ", px(p).x, px(p).y);
    return s + fmt::format("\" {}/>\n", style);
}

std::string line(Vec2 a, Vec2 b, const char* style) {
    return fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" {}/>\n",
                       px(a).x, px(a).y, px(b).x, px(b).y, style);
}

/// What a volume is and its code, read from its component's reflected fields.
struct Label {
    std::string text;
    const char* colour;
};
// The first component that is neither a BoxCollider nor the skipped U-turn line decides the label.
// Its non-zero codes are joined with slashes in the order of kCodeFields, not the order of
// declaration, so 3 and 5 give "3/5".
Label label_of(const engine::Object& o) {
    // Fields carrying a volume's code, in the order they name it best.
    static const char* const kCodeFields[] = {"InColl", "OutColl", "CollName", "CharoColl",
                                              "CollN",  "CollInN", "CollOutN"};
    for (const auto& c : o.components()) {
        const engine::TypeInfo& t = c->type();
        if (t.name == "BoxCollider") continue;
        std::string codes;
        for (const char* want : kCodeFields)
            for (const engine::FieldInfo& f : t.fields)
                if (f.name == want && f.kind == engine::Kind::Int) {
                    // The Kind::Int test above must come first: std::get<int> throws when the
                    // variant holds another type.
                    const int v = std::get<int>(f.get(*c));
                    if (v == 0) continue;
                    if (!codes.empty()) codes += '/';
                    codes += fmt::format("{}", v);
                }
        const std::string& n = t.name;
        // The first match wins, so the longer StopLinecollider1 has to be tested before its own
        // prefix StopLine.
        const char* colour = n.starts_with("StopLinecollider1")     ? "#c0f"
                             : n.starts_with("StopLine")            ? "#e22"
                             : n.starts_with("GamjumLinecolliderN") ? "#f90"
                             : n == "CharoChange"                   ? "#2a2"
                             : n.starts_with("Navi")                ? "#08f"
                             : n == "CourseOutCk"                   ? "#0aa"
                                                                    : "#d60";
        // Goes on to the object's next component; if none is left, the empty label below lets the
        // box be drawn without text.
        if (n == "UturnLinecolliderIlban_1") continue;  // shares its box with the 701 line
        return {codes.empty() ? n : codes, colour};
    }
    return {"", "#999"};
}

}  // namespace

std::string course_map_svg() {
    engine::World w;
    RoadExaminer examiner;
    w.begin_batch();
    const Course course = lay_course(w, {nullptr, &examiner, nullptr});
    // The walls span 494 m by 852 m; with the margins and the scale the picture is 771 by 1308
    // units.
    const float width = (kWallEast - kWallWest + 20) * kScale;
    const float height = (kWallNorth - kWallSouth + 20) * kScale;
    std::string s = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{:.0f}\" height=\"{:.0f}\" "
        "font-family=\"sans-serif\" font-size=\"4\">\n"
        "<!-- Made by content/city/city_map from the plan and the course's volumes; do not "
        "edit: build and run build/release/content/city_map docs/city_course.svg -->\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#dfe8d0\"/>\n",
        width, height);
    s += poly({{kWallWest, kWallSouth},
               {kWallEast, kWallSouth},
               {kWallEast, kWallNorth},
               {kWallWest, kWallNorth}},
              "fill=\"none\" stroke=\"#555\" stroke-width=\"2\"");
    for (const Plot& p : building_plots()) {
        const Vec2 h{p.size.x / 2, p.size.z / 2};
        s += poly(
            {p.centre - h, p.centre + Vec2(h.x, -h.y), p.centre + h, p.centre + Vec2(-h.x, h.y)},
            "fill=\"#c8c0b0\"");
    }
    for (const Street& st : kStreets) {
        const float hw = st.section.half_width();
        // `r` reaches from the centre line to the right kerb, so adding and subtracting it at both
        // ends gives the four corners in order.
        const Vec2 r = right_of(direction(st)) * hw;
        s += poly({st.a - r, st.a + r, st.b + r, st.b - r}, "fill=\"#777\"");
    }
    for (const Junction& j : kJunctions) {
        const Vec2 h = j.half();
        s += poly({junction_point(j, {-h.x, -h.y}), junction_point(j, {h.x, -h.y}),
                   junction_point(j, h), junction_point(j, {-h.x, h.y})},
                  "fill=\"#777\"");
    }
    // m.solid is not drawn because m.lanes already holds the same lines. Of each double yellow
    // only the outer line is drawn; its partner lies 0.25 m away, which is less than one stroke's
    // width at this scale.
    for (const Run& r : all_runs()) {
        const RunMarks m = run_marks(r);
        auto draw = [&](const Line& l, const char* style) {
            s += line(run_point(r, l.from, l.lateral), run_point(r, l.to, l.lateral), style);
        };
        draw(m.edge, "stroke=\"#fff\" stroke-width=\"0.4\"");
        for (const Line& l : m.lanes)
            draw(l, l.dashed ? "stroke=\"#fff\" stroke-width=\"0.3\" stroke-dasharray=\"3 5\""
                             : "stroke=\"#fff\" stroke-width=\"0.4\"");
        for (const Line& l : m.centre) draw(l, "stroke=\"#fc0\" stroke-width=\"0.4\"");
        for (const Line& l : m.pocket) draw(l, "stroke=\"#fff\" stroke-width=\"0.3\"");
    }
    // Every volume: its box and its code.
    for (const auto& o : w.objects()) {
        const auto* box = o->get<engine::BoxCollider>();
        // Only trigger boxes count as volumes; solid colliders are passed over.
        if (!box || !box->is_trigger) continue;
        const Label lb = label_of(*o);
        const engine::Vec3 c = o->position();
        // Turns the box's half sizes with the object and then drops the height, which leaves its
        // footprint on the plan even when the volume is not square to the axes.
        const engine::Vec3 ax = o->rotation() * engine::Vec3(box->size.x / 2, 0, 0);
        const engine::Vec3 az = o->rotation() * engine::Vec3(0, 0, box->size.z / 2);
        const Vec2 cc{c.x, c.z}, x{ax.x, ax.z}, z{az.x, az.z};
        // The formatted style is a temporary that lives until the end of this statement, long
        // enough for poly to copy it.
        s += poly({cc - x - z, cc + x - z, cc + x + z, cc - x + z},
                  fmt::format("fill=\"{}\" fill-opacity=\"0.2\" stroke=\"{}\" "
                              "stroke-width=\"0.2\"",
                              lb.colour, lb.colour)
                      .c_str());
        if (!lb.text.empty())
            s += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"{}\">{}</text>\n",
                             px(cc).x + 1, px(cc).y - 1, lb.colour, lb.text);
    }
    for (const Junction& j : kJunctions)
        s += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"10\">{}</text>\n",
                         px(j.centre).x + 22, px(j.centre).y - 22, j.name);
    s += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"10\">start</text>\n",
                     px(kStart).x + 8, px(kStart).y);
    s += fmt::format("<!-- {} volumes -->\n</svg>\n", course.volumes);
    w.end_batch();
    return s;
}

}  // namespace content::city
