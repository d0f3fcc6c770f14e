/*
 * Adds advert listeners to the buttons and toggles found at the moment of the call, so a control
 * created afterwards has none.
 */
#include "game/ads/scene_adverts.h"

#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"

namespace game::ads {

void ShowADOnPlay::describe(engine::TypeBuilder<ShowADOnPlay>&) {}
void ShowADOnAnyWhere::describe(engine::TypeBuilder<ShowADOnAnyWhere>&) {}
void ShowADOnFinish::describe(engine::TypeBuilder<ShowADOnFinish>&) {}

void listen_everywhere(engine::World& w, Placement p) {
    engine::World* world = &w;
    for (ui::Button* b : w.find_components<ui::Button>(true))
        b->on_click.add([world, p] { tavo(*world, p); });
    // The new value is ignored: switching on and switching off both ask.
    for (ui::Toggle* t : w.find_components<ui::Toggle>(true))
        t->on_value_changed.add([world, p](bool) { tavo(*world, p); });
}

}  // namespace game::ads
