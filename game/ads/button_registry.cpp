// The seam of the advert button registry "btnManager": its first version loads nothing, so
// `_ADList` stays empty and no registry button requests anything.
#include "game/ads/tavo_ad_manager.h"

namespace game::ads {

void load_button_registry(engine::World&, TavoADManager&) {}

}  // namespace game::ads
