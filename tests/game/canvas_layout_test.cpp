// The driving scenes' canvases laid out on screens of four shapes: every element on screen,
// no two of them over each other, every caption inside its control. Computed from the
// laid-out rectangles and text layouts, headless.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/catalog.h"
#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/game/game_world.h"

namespace {

using engine::Object;
using engine::Vec2;
namespace ui = engine::ui;

/// Screen bounds in pixels, y up.
struct Box {
    Vec2 lo{1e9f}, hi{-1e9f};
    void add(Vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    void add(const Box& b) {
        if (b.shown()) add(b.lo), add(b.hi);
    }
    /// False for nothing, or for an element turned edge-on (how the cockpit hides the lever
    /// or the stick it does not use).
    bool shown() const { return hi.x - lo.x > 1 && hi.y - lo.y > 1; }
    bool overlaps(const Box& o) const {
        return std::min(hi.x, o.hi.x) - std::max(lo.x, o.lo.x) > 0.5f &&
               std::min(hi.y, o.hi.y) - std::max(lo.y, o.lo.y) > 0.5f;
    }
    bool inside(const Box& o, Vec2 margin = Vec2(0)) const {
        return lo.x >= o.lo.x + margin.x - 0.5f && lo.y >= o.lo.y + margin.y - 0.5f &&
               hi.x <= o.hi.x - margin.x + 0.5f && hi.y <= o.hi.y - margin.y + 0.5f;
    }
};

std::string describe(const Box& b) {
    return fmt::format("({:.0f}, {:.0f}) - ({:.0f}, {:.0f})", b.lo.x, b.lo.y, b.hi.x, b.hi.y);
}

Box rect_box(Object& o) {
    Box b;
    for (Vec2 p : ui::rect_of(o).screen_corners()) b.add(p);
    return b;
}

/// What is drawn of `o` and the shown objects below it.
Box drawn_box(Object& o) {
    Box b;
    if (auto* g = o.get<ui::Graphic>(); g && g->enabled()) b.add(rect_box(o));
    for (Object* c : o.children())
        if (c->active_self()) b.add(drawn_box(*c));
    return b;
}

bool is_control(const Object& o) {
    return o.get<ui::Selectable>() || o.get<ui::EventTrigger>();
}

/// Where the glyphs of a text are drawn, in screen pixels.
Box ink_box(ui::Text& t, float pixel_scale) {
    const ui::Rect r = ui::rect_of(t.object()).rect();
    const ui::TextLayout& l = t.layout(r.size(), pixel_scale);
    const engine::Mat4 m = t.object().local_to_world();
    Box b;
    for (const ui::PlacedGlyph& g : l.glyphs)
        for (Vec2 corner : {g.min, g.max}) {
            const Vec2 local{r.x + corner.x, r.y + r.height - corner.y};
            b.add(Vec2(m * engine::Vec4(local, 0, 1)));
        }
    return b;
}

/// Canvas units a caption keeps clear of its control's sides.
constexpr float kCaptionMargin = 4;

/// One group of elements seen together: all on screen, none over another, every text
/// fitting its rectangle, every caption inside its control, no picture stretched out of
/// shape.
void check_group(const std::string& where, const std::vector<Object*>& members, Vec2 screen,
                 float pixel_scale) {
    const Box screen_box{{0, 0}, screen};
    std::vector<std::pair<Object*, Box>> shown;
    for (Object* o : members)
        if (Box b = drawn_box(*o); o->active_self() && b.shown()) shown.emplace_back(o, b);
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto& [o, b] = shown[i];
        EXPECT_TRUE(b.inside(screen_box))
            << where << ": " << o->name() << " leaves the screen at " << describe(b);
        for (size_t k = i + 1; k < shown.size(); ++k)
            EXPECT_FALSE(b.overlaps(shown[k].second))
                << where << ": " << o->name() << " " << describe(b) << " overlaps "
                << shown[k].first->name() << " " << describe(shown[k].second);
    }
    // Texts: each fits its rectangle; a control's caption stays inside the control.
    std::vector<Object*> todo(members.begin(), members.end());
    while (!todo.empty()) {
        Object* o = todo.back();
        todo.pop_back();
        if (!o->active_self()) continue;
        for (Object* c : o->children()) todo.push_back(c);
        if (auto* img = o->get<ui::Image>(); img && img->enabled() && img->sprite &&
                                             img->sprite->texture && drawn_box(*o).shown() &&
                                             img->type != ui::ImageType::Sliced) {
            // Stretched to another shape, a picture's round corners turn into ellipses.
            const Vec2 drawn = ui::rect_of(*o).rect().size() * Vec2(o->lossy_scale());
            const auto& tex = *img->sprite->texture;
            const float ratio = (drawn.x / drawn.y) / (float(tex.width()) / tex.height());
            EXPECT_TRUE(ratio < 1.15f && ratio > 1 / 1.15f)
                << where << ": " << o->name() << " stretches its picture " << ratio << " times";
        }
        auto* t = o->get<ui::Text>();
        if (!t || !t->enabled() || t->text.empty()) continue;
        const ui::Rect r = ui::rect_of(*o).rect();
        EXPECT_TRUE(t->layout(r.size(), pixel_scale).fits)
            << where << ": \"" << t->text << "\" does not fit " << o->name();
        Object* control = o->parent();
        while (control && !is_control(*control)) control = control->parent();
        if (!control) continue;
        const Box ink = ink_box(*t, pixel_scale);
        EXPECT_TRUE(ink.inside(rect_box(*control), Vec2(kCaptionMargin * pixel_scale, 0)))
            << where << ": \"" << t->text << "\" " << describe(ink) << " spills out of "
            << control->name() << " " << describe(rect_box(*control));
    }
}

struct SceneCase {
    const char* scene;
    int car;  // 0 automatic, 1 manual with clutch and stick
};
constexpr SceneCase kScenes[] = {
    {"Parking", 0},          {"Parking", 1},          {"Car_Drive_Ginung", 0},
    {"Car_Drive_Ginung", 1}, {"Car_Drive_Juhang", 0}, {"Car_Drive_Juhang", 1},
};
constexpr Vec2 kScreens[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}};

/// Shown at times over the cockpit, with all of it: they must have their own places.
constexpr const char* kTransient[] = {"AudioSkip", "GearMessage",  "MiniMap1", "pols",
                                      "endchro1",  "SubtitleBand", "navi2",    "NaviObject2"};
/// Panels that cover the cockpit while they show; each is checked on its own.
constexpr const char* kModal[] = {"PanelAnim", "RoadPanelAnim", "scrollp", "HelpPanel"};

bool is_hint(const Object& o) {
    return o.name().rfind("pointer", 0) == 0;
}
bool is_modal(const Object& o) {
    for (const char* m : kModal)
        if (o.name() == m) return true;
    return false;
}

TEST(CanvasLayout, DrivingScenesFitEveryScreenShape) {
    for (const SceneCase& sc : kScenes)
        for (Vec2 screen : kScreens) {
            const std::string where =
                fmt::format("{} car {} at {:.0f}x{:.0f}", sc.scene, sc.car, screen.x, screen.y);
            test::GameWorld gw;
            engine::World& w = gw.w;
            engine::store::prefs(w).set_int("carnum", sc.car);
            ui::ui_system(w)->set_screen_size(screen);
            auto* scenes = w.add_system<engine::SceneManager>(content::scene_catalog());
            content::register_resources(w);
            ASSERT_TRUE(scenes->load(w, sc.scene)) << where;
            gw.frames(3);
            Object* canvas = w.find("CockpitCanvas");
            ASSERT_NE(canvas, nullptr) << where;
            const float scale = canvas->get<ui::Canvas>()->scale_for(screen);
            for (const char* name : kTransient)
                if (Object* o = w.find_any(name)) o->set_active(true);
            for (const char* name : kModal)
                if (Object* o = w.find_any(name)) o->set_active(false);
            ui::ui_system(w)->layout(w);

            // The cockpit: its own elements; hint arrows point at controls from above them,
            // so they need only stay on screen.
            std::vector<Object*> cockpit, hints;
            for (Object* o : canvas->children())
                if (!is_modal(*o)) (is_hint(*o) ? hints : cockpit).push_back(o);
            if (Object* pause = w.find("PauseCanvas/PauseButton")) cockpit.push_back(pause);
            check_group(where + ", cockpit", cockpit, screen, scale);
            for (Object* h : hints) h->set_active(true);
            for (Object* h : hints)
                EXPECT_TRUE(drawn_box(*h).inside(Box{{0, 0}, screen}))
                    << where << ": " << h->name();

            // Each panel alone: on screen, its parts apart and inside it.
            for (const char* name : kModal) {
                Object* panel = w.find_any(name);
                if (!panel) continue;
                panel->set_active(true);
                ui::ui_system(w)->layout(w);
                std::vector<Object*> parts(panel->children().begin(), panel->children().end());
                check_group(where + ", " + name, parts, screen, scale);
                const Box outline = rect_box(*panel);
                EXPECT_TRUE(outline.inside(Box{{0, 0}, screen})) << where << ": " << name;
                for (Object* p : parts) {
                    const Box b = drawn_box(*p);
                    if (b.shown()) {
                        EXPECT_TRUE(b.inside(outline)) << where << ": " << p->name();
                    }
                }
                panel->set_active(false);
            }

            // The pause menu: its controls apart and inside its back.
            Object* menu = w.find("Panel");
            ASSERT_NE(menu, nullptr) << where;
            std::vector<Object*> controls;
            for (Object* c : menu->children()) {
                c->set_active(true);
                if (c->name() != "menuback") controls.push_back(c);
            }
            ui::ui_system(w)->layout(w);
            check_group(where + ", pause menu", controls, screen, scale);
            const Box back = rect_box(*menu->find_child("menuback"));
            EXPECT_TRUE(back.inside(Box{{0, 0}, screen})) << where << ": menuback";
            for (Object* c : controls)
                EXPECT_TRUE(drawn_box(*c).inside(back)) << where << ": " << c->name();
        }
}

}  // namespace
