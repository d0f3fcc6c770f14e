/*
 * Makes a panel with a check mark and a caption into a toggle whose value changes go to
 * `DisableAudioButton` on the `MainSetting` beside it, which in turn holds the toggle as its
 * `audio`.
 */
#include "content/kit/sound_switch_kit.h"

#include "content/art/cockpit_art.h"
#include "content/kit/ui_parts.h"

namespace content::kit {

namespace ui = engine::ui;

game::MainSetting& add_sound_switch(engine::World&, engine::Object& canvas, engine::Vec2 anchor,
                                    engine::Vec2 pos) {
    engine::Object& o = placed(canvas, "SoundToggle", anchor, pos, {200, 56});
    image(o, art::panel({0.1f, 0.11f, 0.14f, 0.9f}));
    engine::Object& check = placed(o, "Check", {0, 0.5f}, {12, 0}, {34, 34});
    auto& mark = image(check, art::panel({0.3f, 0.85f, 0.4f, 1}));
    // Pointers pass through the mark, so a press on it lands on the panel that carries the toggle.
    mark.raycast_target = false;
    engine::Object& words = placed(o, "Caption", {1, 0.5f}, {-12, 0}, {130, 48});
    text(words, "声音", 28);
    auto* toggle = o.add<ui::Toggle>();
    toggle->graphic = &mark;
    auto* setting = o.add<game::MainSetting>();
    setting->audio = toggle;
    toggle->on_value_changed.bind(*setting, "DisableAudioButton");
    return *setting;
}

}  // namespace content::kit
