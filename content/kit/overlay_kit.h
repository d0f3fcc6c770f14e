#pragma once
// The publisher's overlay in the scenes: the music manager and the tip and pause panels
// (kept across scenes, made once a run), the music's settings, the main menu's settings
// panel, and the timed tip.
#include "engine/core/world.h"
#include "game/overlay/bgm.h"
#include "game/overlay/pause_panels.h"

namespace content::kit {

/// The music manager "Tavo_BGM Manager" with the game's loop, and the panels'
/// "Tavo_PausePanelManager", unless they live already.
void add_overlay(engine::World& w);

/// A music setting at `pos` from `anchor` of `parent`: the toggle "音乐", a slider of the
/// steps 0..10 and the step as "音量：N".
game::Tavo_MusicSetting& add_music_setting(engine::Object& parent, engine::Vec2 anchor,
                                           engine::Vec2 pos);

/// The overlay, and a button "设置" at `pos` from `anchor` of `canvas` opening the settings
/// panel "SettingsPanel": the sound switch beside the music's setting, "更多设置" (the game's
/// settings panel, content/settings) and "关闭".
void add_settings(engine::World& w, engine::Object& canvas, engine::Vec2 anchor, engine::Vec2 pos);

/// A timed tip on `canvas`: the object "TipTimer" whose first child is its panel.
game::TipTimer& add_tip_timer(engine::Object& canvas);

}  // namespace content::kit
