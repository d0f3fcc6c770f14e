/*
 * Sets up the advert side of a scene: one object for the game's manager, another carrying two more
 * components.
 */
#include "content/kit/ad_objects.h"

#include "game/ads/ad_manager.h"
#include "game/ads/button_registry.h"
#include "game/ads/tavo_ad_manager.h"
#include "game/host/host_callbacks.h"

namespace content::kit {

void add_ad_objects(engine::World& w, engine::ui::Text* title) {
    auto* manager = w.create(game::kAdManagerObject)->add<game::ads::ADManager>();
    // Without a title, `_title` keeps its own default.
    if (title) manager->_title = title;
    engine::Object* tavo = w.create("Tavo_ADManager");
    tavo->add<game::ads::TavoADManager>();
    tavo->add<game::ads::ShowADManager>();
}

}  // namespace content::kit
