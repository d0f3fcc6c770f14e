#include "content/start/start_canvas.h"

#include "content/art/cockpit_art.h"
#include "content/kit/ui_parts.h"
#include "content/settings/settings_panel_kit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"

namespace content {

namespace ui = engine::ui;

namespace {

/// Sorting order of the overlay: above every canvas of the game.
constexpr int kOverlayOrder = 32767;

/// A hidden panel filling the canvas; `shade` covers what is below (and takes its pointers).
engine::Object& panel(engine::Object& canvas, const char* name, engine::Color shade) {
    engine::Object& p = ui::add_element(canvas, name);
    ui::rect_of(p).stretch();
    if (shade.a > 0) kit::image(p, {}, shade);
    return p;
}

ui::Button& button(engine::Object& parent, const char* name, const char* caption,
                   engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, int font) {
    engine::Object& b = kit::placed(parent, name, anchor, pos, size);
    kit::image(b, art::panel({0.95f, 0.55f, 0.1f, 1}));
    kit::caption(b, caption, font);
    return *b.add<ui::Button>();
}

}  // namespace

game::Tavo_CanvasController& build_start_canvas(engine::World& w) {
    engine::Object& canvas = ui::add_canvas(w, "Tavo_Canvas", kOverlayOrder);
    auto* c = canvas.add<game::Tavo_CanvasController>();

    // Home: the start button under the title of the scene's own canvas.
    engine::Object& home = panel(canvas, "HomePanel", {0, 0, 0, 0});
    ui::Button& start = button(home, "StartButton", "开始游戏", {0.5f, 0}, {0, 110}, {340, 84}, 38);
    home.add<ui::FocusScope>()->first = &start;

    // Loading: a darkened screen with a bar the player cannot move.
    engine::Object& loading = panel(canvas, "LoadingPanel", {0.02f, 0.03f, 0.06f, 0.82f});
    loading.add<ui::FocusScope>();  // the keys wait while the menu loads
    engine::Object& words = kit::placed(loading, "LoadingText", {0.5f, 0}, {0, 170}, {600, 56});
    kit::text(words, "正在加载…", 32);
    engine::Object& track = kit::placed(loading, "LoadingSlider", {0.5f, 0}, {0, 110}, {720, 24});
    kit::image(track, art::panel({0.3f, 0.32f, 0.36f, 1}));
    auto* slider = track.add<ui::Slider>();
    engine::Object& fill_area = ui::add_element(track, "FillArea");
    ui::rect_of(fill_area).stretch();
    ui::rect_of(fill_area).set_size_delta({-8, -8});
    engine::Object& fill = ui::add_element(fill_area, "Fill");
    ui::rect_of(fill).stretch();
    kit::image(fill, {}, {0.95f, 0.55f, 0.1f, 1}).raycast_target = false;
    slider->fill_rect = &ui::rect_of(fill);
    slider->set_value_without_notify(0);

    // Information: a line in a box, closed by its button.
    engine::Object& info = panel(canvas, "PausePanel", {0, 0, 0, 0.55f});
    engine::Object& box = kit::placed(info, "Box", {0.5f, 0.5f}, {0, 0}, {620, 320});
    kit::image(box, art::panel({0.96f, 0.96f, 0.94f, 1}));
    engine::Object& line = kit::placed(box, "InfoText", {0.5f, 1}, {0, -40}, {560, 140});
    ui::Text& info_text = kit::text(line, "", 40, {0.1f, 0.1f, 0.12f, 1});
    ui::Button& ok = button(box, "OkButton", "好的", {0.5f, 0}, {0, 40}, {240, 76}, 32);
    ok.on_click.bind(*c, "closeallPanel");
    auto* info_focus = info.add<ui::FocusScope>();
    info_focus->first = &ok;
    info_focus->back = &ok;

    // The settings, opened beside the start button, over every panel of the overlay.
    auto& settings = kit::add_settings_panel(w, canvas);
    kit::add_settings_opener(home, "SettingsOpen", "设置", {0.5f, 0}, {290, 120}, {180, 64},
                             settings);

    c->HomePanel = &home;
    c->LoadingPanel = &loading;
    c->PausePanel = &info;
    c->StartButton = &start;
    c->LoadingSlider = slider;
    c->_infoText = &info_text;
    home.set_active(false);
    loading.set_active(false);
    info.set_active(false);
    return *c;
}

}  // namespace content
