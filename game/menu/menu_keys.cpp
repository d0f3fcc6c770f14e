#include "game/menu/menu_keys.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/ui/focus.h"

namespace game {

namespace {

enum class MenuKey { Left, Right, Launch, Back };
struct KeyRow {
    const char* key;
    MenuKey does;
};
constexpr KeyRow kKeys[] = {
    {"Left", MenuKey::Left},     {"A", MenuKey::Left},
    {"PadLeft", MenuKey::Left},  {"Right", MenuKey::Right},
    {"D", MenuKey::Right},       {"PadRight", MenuKey::Right},
    {"Return", MenuKey::Launch}, {"KeypadEnter", MenuKey::Launch},
    {"Space", MenuKey::Launch},  {"PadA", MenuKey::Launch},
    {"Escape", MenuKey::Back},
};
constexpr float kStickOn = 0.5f;  // the left stick pushed this far is one step

}  // namespace

void MenuKeys::describe(engine::TypeBuilder<MenuKeys>& t) {
    t.field("carousel", &MenuKeys::carousel)
        .field("QuitPanel", &MenuKeys::QuitPanel)
        .op("Previous", &MenuKeys::Previous)
        .op("Next", &MenuKeys::Next)
        .op("Quit", &MenuKeys::Quit)
        .op("StayInGame", &MenuKeys::StayInGame);
}

int MenuKeys::aimed(const ScrollRectSnap_CS& c) const {
    return c.buttclickchk != 0 ? aim_ : c.minButtonNum;
}

void MenuKeys::step(ScrollRectSnap_CS& c, int by) {
    const int to = aimed(c) + by;
    // Past either end nothing moves: a click on the centred end entry would launch it.
    if (to < 0 || to >= static_cast<int>(c.bttn.size())) return;
    aim_ = to;
    c.buttonclick(to);
}

void MenuKeys::update() {
    engine::World& w = world();
    if (ui::panel_owns_keys(w)) return;
    const engine::Input& in = w.input();
    ScrollRectSnap_CS* c = carousel.get();
    // Once an entry has launched the carousel is gone and the keys rest.
    const bool choosing = c && (!c->FullScroll || c->FullScroll->active_in_hierarchy());
    const float stick = in.controller_axis("LeftStickX");
    const int stick_step =
        std::fabs(stick) >= kStickOn && std::fabs(stick_) < kStickOn ? (stick > 0 ? 1 : -1) : 0;
    stick_ = stick;
    if (choosing && stick_step != 0) step(*c, stick_step);
    for (const KeyRow& k : kKeys) {
        if (!in.key_pressed(k.key)) continue;
        switch (k.does) {
            case MenuKey::Left:
            case MenuKey::Right:
                if (choosing) step(*c, k.does == MenuKey::Left ? -1 : 1);
                break;
            case MenuKey::Launch:
                if (choosing) c->buttonclick(aim_ = aimed(*c));
                break;
            case MenuKey::Back:
                // A touch device's back key leaves at once (the menu camera sees to it); once
                // a mode is loading, Escape waits for its scene.
                if (choosing && engine::application(w).platform == engine::Platform::Desktop)
                    if (auto* p = QuitPanel.get()) p->set_active(true);
                break;
        }
        return;  // one key a frame
    }
}

void MenuKeys::Previous() {
    if (auto* c = carousel.get()) step(*c, -1);
}

void MenuKeys::Next() {
    if (auto* c = carousel.get()) step(*c, 1);
}

void MenuKeys::Quit() {
    engine::application(world()).quit(world());
}

void MenuKeys::StayInGame() {
    if (auto* p = QuitPanel.get()) p->set_active(false);
}

}  // namespace game
