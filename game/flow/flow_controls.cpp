#include "game/flow/flow_controls.h"

#include "engine/audio/audio.h"
#include "engine/store/world_prefs.h"
#include "game/flow/pref_keys.h"

namespace game {

void MainSetting::describe(engine::TypeBuilder<MainSetting>& t) {
    t.field("audio", &MainSetting::audio)
        .op("DisableAudioButton", &MainSetting::DisableAudioButton, engine::FromOutside);
}

void MainSetting::on_create() {
    const bool sound_on = pref::read(engine::store::prefs(world()), pref::kAudioActive) == 0;
    if (auto* t = audio.get()) t->set_is_on_without_notify(sound_on);
    engine::audio(world()).set_listener_volume(sound_on ? 1.0f : 0.0f);
}

void MainSetting::DisableAudioButton(int on) {
    engine::audio(world()).set_listener_volume(on ? 1.0f : 0.0f);
    engine::store::prefs(world()).set_int(pref::kAudioActive, on ? 0 : 1);
}

void PauseStop::describe(engine::TypeBuilder<PauseStop>& t) {
    t.op("PauseStop1", &PauseStop::PauseStop1, engine::FromOutside);
}

void PauseStop::PauseStop1() {
    world().clock().set_scale(0);
}

}  // namespace game
