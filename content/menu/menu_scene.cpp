/*
 * Assembles the main menu and hands its pieces to one another. The backdrop comes first, because
 * it supplies the tour and the camera that later steps use. The canvas is then filled from back to
 * front, so moving a call also changes what covers what. The tour, the garage, the carousel and
 * the key handler each receive pointers to objects made by other steps.
 */
#include "content/menu/menu_scene.h"

#include "content/kit/ad_objects.h"
#include "content/kit/intro_movie_kit.h"
#include "content/kit/loading_screen_kit.h"
#include "content/kit/overlay_kit.h"
#include "content/kit/service_controls_kit.h"
#include "content/menu/garage_kit.h"
#include "content/menu/menu_backdrop.h"
#include "content/menu/menu_carousel.h"
#include "content/menu/menu_panels.h"
#include "content/report/report_panel.h"
#include "engine/ui/build.h"
#include "engine/ui/text.h"
#include "game/menu/menu_keys.h"

namespace content {

namespace ui = engine::ui;

void build_menu_scene(engine::World& w) {
    game::cameraMoveTest& tour = menu::add_menu_backdrop(w);
    engine::Object& canvas = ui::add_canvas(w, "MenuCanvas");
    auto* keys = canvas.add<game::MenuKeys>();

    // Drawn in the order made: the tour's dip under everything, the loading screen last.
    tour.FadeShowAni = &menu::add_waypoint_fade(canvas);
    // Must precede the lookup below, which finds the title by its object name.
    menu::add_menu_frame(canvas);
    engine::Object* title = canvas.find_child("Title");
    kit::add_ad_objects(w, title ? title->get<ui::Text>() : nullptr);
    const menu::LicenceCards cards = menu::add_licence_cards(canvas);
    tour.Driverlicense1 = cards.first;
    tour.Driverlicense2 = cards.second;
    kit::add_settings(w, canvas, {1, 0}, {-40, 40});
    kit::add_service_controls(canvas);
    report::add_history_button(w, canvas, {1, 1}, {-36, -124});
    // The camera is found by the name the backdrop gave it.
    add_garage(w, {.camera = w.find("MenuCamera"),
                   .tour = &tour,
                   .main_menu = &canvas,
                   .title = title,
                   .licence1 = cards.first,
                   .licence2 = cards.second,
                   .stage = {-16, 0, 14}});

    game::ScrollRectSnap_CS& carousel = menu::add_mode_carousel(w, canvas);
    keys->carousel = &carousel;
    // After the carousel, whose viewport spans the screen and would otherwise lie over the arrows.
    menu::add_carousel_arrows(canvas, *keys);
    menu::MenuFades fades;
    menu::add_launch_fades(canvas, fades);
    carousel.FadeInEnd = fades.launch;
    carousel.FadeOut = fades.opening;
    // Follows the fades, so the question is drawn above them.
    keys->QuitPanel = &menu::add_quit_panel(canvas, *keys);

    // Made last, the loading screen covers the menu while it shows; each card's launch
    // calls its handler.
    game::LoadingScreen& loading = kit::add_loading_screen(w, canvas);
    // `on_launch` was sized from this same table, so every index fits.
    const auto modes = menu::mode_cards();
    for (size_t i = 0; i < modes.size(); ++i) carousel.on_launch[i].bind(loading, modes[i].handler);
    kit::add_intro_movie(w);
}

}  // namespace content
