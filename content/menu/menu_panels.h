#pragma once
// The main menu's canvas around the carousel: the title, the hint line, the arrows, the
// licence cards, the fades and the quit panel.
#include "engine/core/world.h"
#include "game/menu/menu_keys.h"

namespace content::menu {

/// The fades: the tour's dip as a waypoint is reached (made first, under everything), and
/// the launch's fade to black and the fade from black the menu opens with (made last).
struct MenuFades {
    engine::Object* waypoint = nullptr;  ///< `FadeShowAni`
    engine::Object* launch = nullptr;    ///< `FadeInEnd`
    engine::Object* opening = nullptr;   ///< `FadeOut`
};
/// The tour's dip, behind the menu's controls.
engine::Object& add_waypoint_fade(engine::Object& canvas);
/// The launch fade and the opening fade, over everything made before them.
void add_launch_fades(engine::Object& canvas, MenuFades& fades);

/// The title, the keys' hint line, the shade under the carousel.
void add_menu_frame(engine::Object& canvas);
/// The arrows left and right of the centred card.
void add_carousel_arrows(engine::Object& canvas, game::MenuKeys& keys);

/// The first and second licence cards, hidden until the camera shows the earned ones.
struct LicenceCards {
    engine::Object* first = nullptr;
    engine::Object* second = nullptr;
};
LicenceCards add_licence_cards(engine::Object& canvas);

/// "退出游戏？" with its two buttons, hidden; Escape on it stays in the game.
engine::Object& add_quit_panel(engine::Object& canvas, game::MenuKeys& keys);

}  // namespace content::menu
