#include "content/cockpit/help_panel.h"

#include "content/art/cockpit_art.h"
#include "content/kit/ui_parts.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace content {

namespace ui = engine::ui;

namespace {
const char* kKeys =
    "W / ↑   油门            S / ↓   刹车\n"
    "A / ←   向左转方向盘    D / →   向右转方向盘\n"
    "C   离合（卡车、巴士）  I   钥匙点火\n"
    "B   安全带              空格   手刹\n"
    "L   近光灯              K   远光灯\n"
    "Q   左转向灯            E   右转向灯\n"
    "H   危险报警灯          V   雨刮器\n"
    "1 2 3 4   档位 P R N D（踩住刹车）\n"
    "0–6   手动档位（踩住离合），6 为倒档\n"
    "手柄：右扳机油门，左扳机刹车，左摇杆转向\n"
    "面板上：方向键选择，回车或空格确认，Esc 返回\n"
    "T   字幕开关            F2   显示或隐藏本说明\n"
    "Esc   关闭本说明；不在面板上时暂停";
}

engine::Object& build_help_panel(engine::Object& canvas) {
    engine::Object& toggle = ui::add_element(canvas, "HelpButton", {96, 48});
    auto& tr = ui::rect_of(toggle);
    tr.set_anchors({1, 1}, {1, 1});
    tr.set_pivot({1, 1});
    tr.set_anchored_position({-16, -12});
    kit::image(toggle, art::panel({0.2f, 0.45f, 0.85f, 1}));
    kit::caption(toggle, "键位", 24);

    engine::Object& panel = ui::add_element(canvas, "HelpPanel", {760, 506});
    kit::image(panel, art::panel({0.05f, 0.07f, 0.1f, 0.93f}));
    engine::Object& body = ui::add_element(panel, "text", {700, 466});
    auto* t = body.add<ui::Text>();
    t->text = kKeys;
    t->font_size = 24;
    t->line_spacing = 1.15f;
    t->alignment = ui::TextAnchor::MiddleLeft;
    t->raycast_target = false;
    panel.set_active(false);

    engine::Ref<engine::Object> panel_ref(&panel);
    toggle.add<ui::Button>()->on_click.add([panel_ref] {
        if (auto* p = panel_ref.get()) p->set_active(!p->active_self());
    });
    return panel;
}

}  // namespace content
