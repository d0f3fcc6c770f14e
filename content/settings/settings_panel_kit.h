#pragma once
// The settings panel (game/settings/settings_panel.h) on any canvas, and the buttons that open
// it from the start screen, the main menu's settings and the pause menu.
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "game/settings/settings_panel.h"

namespace content::kit {

/// The hidden panel "GameSettings" filling `canvas`: the settings page, the binding pages, a
/// line for what a change did, "恢复默认", the page buttons and "返回".
game::settings::SettingsPanel& add_settings_panel(engine::World& w, engine::Object& canvas);

/// A button `caption` at `pos` from `anchor` of `parent` that opens `panel`.
engine::ui::Button& add_settings_opener(engine::Object& parent, const char* name,
                                        const char* caption, engine::Vec2 anchor, engine::Vec2 pos,
                                        engine::Vec2 size, game::settings::SettingsPanel& panel);

/// When `panel` closes, `sound` (a sound switch beside its opener) shows the 声音 setting.
void follow_sound_setting(game::settings::SettingsPanel& panel, engine::ui::Toggle& sound);

}  // namespace content::kit
