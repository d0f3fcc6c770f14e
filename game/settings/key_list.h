#pragma once
// The on-screen key list as the player has bound the keys, written each time it shows.
#include <string>

#include "engine/ui/text.h"
#include "game/names.h"
#include "game/settings/bindings.h"

namespace game::settings {

/// The list's lines: two actions a line with their keys, the lever's and the stick's keys,
/// the controller's pedals and steering, the panels' keys and the back key.
std::string key_list_text(const Bindings& b);

class KeyList : public engine::Component {
    JIAKAO_COMPONENT(KeyList)
  public:
    Ref<ui::Text> text;
    void on_enable() override;
};

}  // namespace game::settings
