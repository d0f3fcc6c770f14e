#include "content/yard/skills_panel.h"

#include "content/art/cockpit_art.h"
#include "content/art/picture.h"
#include "content/kit/ui_parts.h"
#include "content/yard/yard_layout.h"
#include "engine/scenes/scenes.h"
#include "engine/ui/build.h"
#include "engine/ui/focus.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/vehicle/car_controle_script_android.h"

namespace content::yard {

using engine::Color;
using engine::Object;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

struct Item {
    int number;
    const char* label;
};
constexpr Item kItems[] = {
    {100, "完整场地考试"}, {0, "设备检查"}, {1, "起步"},     {2, "坡道定点停车与起步"},
    {3, "十字路口"},       {4, "直角转弯"}, {5, "加速路段"}, {6, "紧急情况处置"},
    {7, "倒车入库"},       {8, "终点停车"},
};

/// The yard seen from above, in the minimap's own units; painted once a process, as the yard
/// never changes.
ui::SpriteRef minimap_picture() {
    static const ui::SpriteRef made = [] {
        const int w = static_cast<int>(kMinimapSize.x / 2),
                  h = static_cast<int>(kMinimapSize.y / 2);
        art::Picture p(w, h);
        p.rounded_rect({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, 12,
                       {0.1f, 0.16f, 0.12f, 0.85f});
        p.rounded_rect({8, 8}, {w - 8.0f, h - 8.0f}, 8, {0.24f, 0.42f, 0.22f, 0.9f});
        // Picture pixels of a plan point: the minimap's units halved, y down.
        auto px = [](float x, float z) {
            const Vec2 u = minimap_point(at(x, z));
            return Vec2{(u.x + kMinimapSize.x / 2) / 2, (kMinimapSize.y / 2 - u.y) / 2};
        };
        const Color road{0.33f, 0.34f, 0.36f, 1};
        const float thick = kRoad * 2.6f;
        for (const Road& r : kRoads) p.line(px(r.a.x, r.a.y), px(r.b.x, r.b.y), thick, road);
        p.rounded_rect(px(kBayX - 1.5f, kBayMouthZ), px(kBayX + 1.5f, kBayMouthZ - 5.5f), 1, road);
        p.line(px(-kRoad / 2, kHillFootZ + kHillRun), px(kRoad / 2, kHillFootZ + kHillRun), 6,
               {0.55f, 0.55f, 0.52f, 1});
        p.circle(px(kRoad / 2 + 1.5f, kCrossZ + kRoad / 2 + 1.5f), 5, {0.9f, 0.25f, 0.2f, 1});
        return p.sprite("minimap");
    }();
    return made;
}

}  // namespace

void build_skills_panels(game::GearSwich& g, Object& canvas) {
    // Minimap, drawn at a third of its units, from the top-left corner below the switch
    // row: the steering wheel hangs from the bottom-left one, and the canvas is never less
    // than its reference height, so the two never meet.
    Object& map = kit::placed(canvas, "MiniMap1", {0, 1}, {16, -222}, kMinimapSize);
    map.set_local_scale({0.34f, 0.34f, 1});
    map.add<ui::Image>()->sprite = minimap_picture();
    map.get<ui::Image>()->raycast_target = false;
    Object& point = ui::add_element(map, "MiniMapPoint", {36, 36});
    auto* dot = point.add<ui::Image>();
    dot->sprite = art::panel({1, 1, 1, 1});
    dot->color = {1, 1, 0.2f, 1};
    dot->raycast_target = false;
    map.set_active(false);
    point.set_active(false);
    g.MiniMap1 = &map;
    g.MiniMapPoint = &point;
    if (auto* car = dynamic_cast<game::CarControleScriptAndroid*>(g.imt.get())) {
        car->MiniMapPoint = &point;
        car->MiniMapPointImg = dot;
    }

    // Practice markers, right of the minimap: a label naming the item being practised.
    Object& pols = kit::placed(canvas, "pols", {0, 1}, {248, -222}, {150, 36});
    kit::text(pols, "", 22, {1, 0.85f, 0.3f, 1}, ui::TextAnchor::MiddleLeft);
    pols.set_active(false);
    g.pols = &pols;
    struct Marker {
        game::ObjRef game::GearSwich::*field;
        const char* name;
        const char* label;
    };
    const Marker markers[] = {
        {&game::GearSwich::endchro, "endchro", "起步"},
        {&game::GearSwich::endchro1, "endchro1", "坡道定点停车与起步"},
        {&game::GearSwich::endchro2, "endchro2", "十字路口"},
        {&game::GearSwich::endchro3, "endchro3", "直角转弯"},
        {&game::GearSwich::endchro4, "endchro4", "加速路段"},
        {&game::GearSwich::endchro45, "endchro45", "紧急情况处置"},
        {&game::GearSwich::endchro5, "endchro5", "倒车入库"},
        {&game::GearSwich::endchro6, "endchro6", "终点停车"},
    };
    for (const Marker& marker : markers) {
        Object& m = kit::placed(canvas, marker.name, {0, 1}, {248, -262}, {300, 36});
        kit::text(m, marker.label, 22, {1, 0.85f, 0.3f, 1}, ui::TextAnchor::MiddleLeft);
        m.set_active(false);
        g.*marker.field = &m;
    }

    // The introduction panel: one button per practice item, the full test first.
    Object& panel = kit::placed(canvas, "scrollp", {0.5f, 0.5f}, {0, 0}, {900, 560});
    kit::image(panel, art::panel({0.05f, 0.07f, 0.1f, 0.95f}));
    auto* focus = panel.add<ui::FocusScope>();  // keys and controller choose; the full test first
    Object& title = kit::placed(panel, "title", {0.5f, 1}, {0, -24}, {520, 56});
    kit::text(title, "科目二 场地驾驶技能考试", 36);
    Object& intro = kit::placed(panel, "intro", {0.5f, 1}, {0, -84}, {840, 70});
    kit::text(intro,
              "系好安全带后听从考官的语音指令操作。满分100分，80分及格。\n选择完整考试，或选择一个"
              "项目单独练习。",
              22, {0.85f, 0.88f, 0.92f, 1});
    engine::Ref<Object> panel_ref(&panel);
    int k = 0;
    for (const Item& item : kItems) {
        const int col = k % 2, row = k / 2;
        Object& b = kit::placed(panel, "ItemButton", {0.5f, 1},
                                {-205.0f + col * 410, -170.0f - row * 74}, {390, 62});
        kit::image(b, art::panel(item.number == 100 ? Color{0.2f, 0.55f, 0.3f, 1}
                                                    : Color{0.2f, 0.4f, 0.75f, 1}));
        kit::caption(b, item.label, 26);
        auto* button = b.add<ui::Button>();
        // Close the panel first: the item starts only once it is hidden.
        button->on_click.add([panel_ref] {
            if (auto* p = panel_ref.get()) p->set_active(false);
        });
        button->on_click.bind(g, "ButtoncheckFun", engine::Value(item.number));
        ++k;
    }
    // The way back to the main menu (Escape, controller B).
    Object& back = kit::placed(panel, "BackButton", {0, 1}, {24, -24}, {150, 52});
    kit::image(back, art::panel({0.3f, 0.33f, 0.38f, 1}));
    kit::caption(back, "返回首页", 22);
    auto* back_button = back.add<ui::Button>();
    back_button->on_click.add([&w = g.world()] {
        if (auto* scenes = engine::scenes(w)) scenes->load(w, "New_first_Scene");
    });
    focus->back = back_button;
    g.scrollp = &panel;
}

}  // namespace content::yard
