/*
 * Assembles the settings and tip panels from plain UI elements and wires them to the game
 * components that use them. `add_settings` takes the longest path: it makes sure the two managers
 * exist, lays the opening button, then fills a hidden panel with the sound switch, the music
 * setting and the way to the further settings. The managers are looked up before they are made, so
 * several scenes can ask for them. The settings panel opens and closes by activating one object
 * from button clicks.
 */
#include "content/kit/overlay_kit.h"

#include "content/art/cockpit_art.h"
#include "content/kit/sound_switch_kit.h"
#include "content/kit/ui_parts.h"
#include "content/settings/settings_panel_kit.h"
#include "engine/audio/clip_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"

namespace content::kit {

namespace ui = engine::ui;
using engine::Object;

namespace {

/// Sorting order of the overlay: above every canvas of the game.
constexpr int kOverlayOrder = 32767;
/// The music's loop under assets/audio (made by tools/make_music.sh).
constexpr const char* kMusicClip = "bgm_calm";

constexpr engine::Color kBox{0.1f, 0.11f, 0.14f, 0.9f};
constexpr engine::Color kAccent{0.95f, 0.55f, 0.1f, 1};
constexpr engine::Color kOn{0.3f, 0.85f, 0.4f, 1};

// The image comes first because it gives the button its area for pointers as well as its look.
ui::Button& button(Object& parent, const char* name, const char* words, engine::Vec2 anchor,
                   engine::Vec2 pos, engine::Vec2 size) {
    Object& o = placed(parent, name, anchor, pos, size);
    image(o, art::panel(kAccent));
    caption(o, words, 28);
    return *o.add<ui::Button>();
}

// The click handler outlives this call, so it holds a `Ref` and looks the target up at each click;
// once the target is gone, a click does nothing. Opening also moves the target to the end of its
// siblings, while closing leaves the order alone.
void shows(ui::Button& b, Object& target, bool on) {
    b.on_click.add([t = engine::Ref<Object>(&target), on] {
        if (Object* o = t.get()) {
            if (on) o->set_as_last_sibling();  // over whatever the canvas made after it
            o->set_active(on);
        }
    });
}

}  // namespace

void add_overlay(engine::World& w) {
    // The two managers are checked separately, so if just one is alive the other is still made.
    // Without the checks a second call would start a second music manager.
    if (!game::Tavo_BgmManager::instance(w)) {
        Object* music = w.create(game::Tavo_BgmManager::kObjectName);
        auto* m = music->add<game::Tavo_BgmManager>();
        m->_backGroundMusic = engine::clips(w).get(kMusicClip);
    }
    if (!game::Tavo_PausePanelManager::instance(w)) {
        Object& panels =
            ui::add_canvas(w, game::Tavo_PausePanelManager::kObjectName, kOverlayOrder);
        panels.add<game::Tavo_PausePanelManager>();
    }
}

// Lays out the controls, then hands the toggle, the slider and the step's text to the setting at
// the end. No value is set here: the toggle and slider keep their defaults, and the text has its
// label without a number.
game::Tavo_MusicSetting& add_music_setting(Object& parent, engine::Vec2 anchor, engine::Vec2 pos) {
    Object& o = placed(parent, "MusicSetting", anchor, pos, {440, 140});
    auto* setting = o.add<game::Tavo_MusicSetting>();

    // The switch, drawn as the sound switch is.
    Object& box = placed(o, "MusicToggle", {0, 1}, {0, 0}, {200, 56});
    image(box, art::panel(kBox));
    Object& check = placed(box, "Check", {0, 0.5f}, {12, 0}, {34, 34});
    auto& mark = image(check, art::panel(kOn));
    // The mark lies over the box that carries the toggle, so it must let pointers through to it.
    mark.raycast_target = false;
    Object& words = placed(box, "Caption", {1, 0.5f}, {-12, 0}, {130, 48});
    text(words, "音乐", 28);
    auto* toggle = box.add<ui::Toggle>();
    // The toggle shows or hides this graphic to match its state; the box and the caption stay
    // visible.
    toggle->graphic = &mark;

    // The volume: a track with its fill and handle, the step beside it.
    Object& track = placed(o, "VolumeSlider", {0, 0}, {10, 24}, {280, 22});
    image(track, art::panel({0.3f, 0.32f, 0.36f, 1}));
    auto* slider = track.add<ui::Slider>();
    Object& fill = ui::add_element(track, "Fill");
    ui::rect_of(fill).stretch();
    image(fill, art::panel(kAccent)).raycast_target = false;
    Object& handle = ui::add_element(track, "Handle", {30, 44});
    image(handle, art::panel({0.96f, 0.96f, 0.94f, 1})).raycast_target = false;
    // The slider moves these two rects itself as its value changes, so their placing above is just
    // a start. Both let pointers through, which leaves the track to take the drag.
    slider->fill_rect = &ui::rect_of(fill);
    slider->handle_rect = &ui::rect_of(handle);
    Object& value = placed(o, "VolumeText", {1, 0}, {0, 10}, {130, 48});
    ui::Text& step = text(value, "音量：", 28, {1, 1, 1, 1}, ui::TextAnchor::MiddleLeft);

    setting->_BGMController = toggle;
    setting->_volumeSlider = slider;
    setting->_volumeValue = &step;
    return *setting;
}

void add_settings(engine::World& w, Object& canvas, engine::Vec2 anchor, engine::Vec2 pos) {
    // Comes before the music setting is built, so the music manager already exists by then.
    add_overlay(w);
    ui::Button& open = button(canvas, "SettingsButton", "设置", anchor, pos, {200, 56});

    // Stretched over the whole canvas and made after the opening button, so it covers that button
    // too while it is open.
    Object& panel = ui::add_element(canvas, "SettingsPanel");
    ui::rect_of(panel).stretch();
    image(panel, {}, {0, 0, 0, 0.55f});  // takes the pointers meant for the menu below
    Object& box = placed(panel, "Box", {0.5f, 0.5f}, {0, 0}, {560, 420});
    image(box, art::panel({0.16f, 0.17f, 0.21f, 1}));
    Object& head = placed(box, "Title", {0.5f, 1}, {0, -24}, {480, 56});
    text(head, "设置", 36);
    game::MainSetting& sound = add_sound_switch(w, box, {0, 1}, {60, -100});
    add_music_setting(box, {0, 1}, {60, -176});
    ui::Button& close = button(box, "CloseButton", "关闭", {0.5f, 0}, {0, 28}, {200, 60});
    // The game's own settings over this panel; the sound switch shows what they leave.
    auto& settings = add_settings_panel(w, canvas);
    add_settings_opener(box, "SettingsOpen", "更多设置", {1, 0}, {-20, 28}, {150, 60}, settings);
    // The switch's toggle may be absent; the panel is then still built, but the switch does not
    // follow the game's settings.
    if (auto* t = sound.audio.get()) follow_sound_setting(settings, *t);
    // Focus starts on the close button, and the back action goes to it as well, so leaving by key
    // or pad takes the same path as a click.
    auto* scope = panel.add<ui::FocusScope>();
    scope->first = &close;
    scope->back = &close;

    shows(open, panel, true);
    shows(close, panel, false);
    // Hidden last, once its contents are built and wired; the opening button lies outside it and
    // stays usable.
    panel.set_active(false);
}

game::TipTimer& add_tip_timer(Object& canvas) {
    Object& o = ui::add_element(canvas, "TipTimer");
    ui::rect_of(o).stretch();
    // Must stay the first child of "TipTimer", so put any new element after it.
    Object& panel = ui::add_element(o, "TipPanel");
    ui::rect_of(panel).stretch();
    image(panel, {}, {0, 0, 0, 0.55f});
    Object& box = placed(panel, "Box", {0.5f, 0.5f}, {0, 0}, {700, 360});
    image(box, art::panel({0.97f, 0.97f, 0.95f, 1}));
    Object& line = placed(box, "Text", {0.5f, 1}, {0, -40}, {620, 180});
    text(line, "健康游戏提醒：请合理安排游戏时间。", 36, {0.1f, 0.1f, 0.12f, 1});
    ui::Button& confirm = button(box, "Confirm_btn", "确认", {0.5f, 0}, {0, 40}, {225, 75});
    auto* scope = panel.add<ui::FocusScope>();
    scope->first = &confirm;
    // The timer sits on the outer object and not on the panel, so hiding the panel does not stop
    // it.
    auto* timer = o.add<game::TipTimer>();
    timer->Confirm_btn = &confirm;
    return *timer;
}

}  // namespace content::kit
