#pragma once
// The advert bridges' scene objects: "ADManager" (the game's own, which receives the host's
// callbacks and asks for the title and e-mail when it starts) and "Tavo_ADManager" (the
// publisher's, with the advert button registry's listener; kept across scenes).
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace content::kit {

/// `title`, when given, shows the title the host sends.
void add_ad_objects(engine::World& w, engine::ui::Text* title = nullptr);

}  // namespace content::kit
