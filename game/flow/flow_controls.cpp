/*
 * Ties the menu's sound switch to the stored Sound setting, read at creation and written on a
 * toggle, and stops the world's clock for the pause button.
 */
#include "game/flow/flow_controls.h"

#include "game/settings/settings.h"

namespace game {

void MainSetting::describe(engine::TypeBuilder<MainSetting>& t) {
    t.field("audio", &MainSetting::audio)
        .op("DisableAudioButton", &MainSetting::DisableAudioButton, engine::FromOutside);
}

void MainSetting::on_create() {
    using settings::Setting;
    // Set without notifying, so filling in the toggle does not run its handler.
    if (auto* t = audio.get()) t->set_is_on_without_notify(settings::get(world(), Setting::Sound));
    settings::apply(world(), Setting::Sound);
}

void MainSetting::DisableAudioButton(int on) {
    settings::set(world(), settings::Setting::Sound, on ? 1 : 0);
}

void PauseStop::describe(engine::TypeBuilder<PauseStop>& t) {
    t.op("PauseStop1", &PauseStop::PauseStop1, engine::FromOutside);
}

void PauseStop::PauseStop1() {
    world().clock().set_scale(0);
}

}  // namespace game
