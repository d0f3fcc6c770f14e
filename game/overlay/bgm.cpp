/*
 * Keeps one looping music source per world and ties it to two stored preferences, on/off and
 * volume step. The first manager created registers itself in the world's event set and subscribes
 * there; its on_start then replays the stored choice through the same events that the settings
 * toggle raises later. The slider takes a shorter path: its handler stores the step and calls the
 * registered manager directly.
 */
#include "game/overlay/bgm.h"

#include <algorithm>
#include <string>

#include "engine/store/world_prefs.h"

namespace game {

namespace {
int stored(engine::World& w, const char* key) {
    return pref::read(engine::store::prefs(w), key);
}
}  // namespace

BgmEvents& bgm_events(engine::World& w) {
    if (auto* e = w.system<BgmEvents>()) return *e;
    return *w.add_system<BgmEvents>();
}

void Tavo_BgmManager::describe(engine::TypeBuilder<Tavo_BgmManager>& t) {
    t.field("_aud", &Tavo_BgmManager::_aud)
        .op("BGM_Play", &Tavo_BgmManager::BGM_Play, engine::FromOutside)
        .op("BGM_Stop", &Tavo_BgmManager::BGM_Stop, engine::FromOutside);
}

Tavo_BgmManager* Tavo_BgmManager::instance(engine::World& w) {
    auto* e = w.system<BgmEvents>();
    return e ? e->instance.get() : nullptr;
}

void Tavo_BgmManager::on_create() {
    engine::Object& o = object();
    o.set_name(kObjectName);
    o.set_local_position({0, 0, 0});
    o.set_local_rotation(engine::Quat(1, 0, 0, 0));
    o.set_local_scale({1, 1, 1});
    auto* source = o.get<engine::AudioSource>();
    if (!source) source = o.add<engine::AudioSource>();
    source->loop = true;
    source->ignore_listener_pause = true;  // frozen menus keep their music
    _aud = source;

    BgmEvents& events = bgm_events(world());
    // A later copy leaves before it subscribes, so one BGM_ON is answered once and the copy's
    // on_sub_ and off_sub_ stay 0.
    if (Tavo_BgmManager* first = events.instance.get(); first && first != this) {
        object().destroy();  // a later copy: the first one plays on
        return;
    }
    events.instance = this;
    on_sub_ = events.BGM_ON.add([this] { BGM_Play(); });
    off_sub_ = events.BGM_OFF.add([this] { BGM_Stop(); });
    o.keep_across_scenes();
}

void Tavo_BgmManager::on_start() {
    // A rejected copy that still gets here must not touch the preferences or raise events.
    if (instance(world()) != this) return;
    // Clip and volume go in before the event, so the music starts with the right loop at the
    // stored level.
    if (auto* a = _aud.get(); a && _backGroundMusic) a->clip = _backGroundMusic;
    set_volume_step(stored(world(), BGM_VOLUME_TYPE));
    BgmEvents& events = bgm_events(world());
    // A stored value other than 1 counts as off, and BGM_Stop then writes it back as 0.
    if (stored(world(), BGM_TYPE) == 1)
        events.BGM_ON.invoke();
    else
        events.BGM_OFF.invoke();
}

void Tavo_BgmManager::on_destroy() {
    // Looks the system up directly, since bgm_events would make a new one during teardown.
    auto* events = world().system<BgmEvents>();
    if (!events) return;
    if (on_sub_) events->BGM_ON.remove(on_sub_);
    if (off_sub_) events->BGM_OFF.remove(off_sub_);
    if (events->instance.get() == this) events->instance = Ref<Tavo_BgmManager>();
}

void Tavo_BgmManager::BGM_Play() {
    world().log().line("BGM 开启");
    engine::store::prefs(world()).set_int(BGM_TYPE, 1);
    // The preference above is written even without a source; a repeated BGM_ON leaves a loop that
    // is already sounding alone.
    if (auto* a = _aud.get(); a && !a->is_playing()) a->play();
}

void Tavo_BgmManager::BGM_Stop() {
    world().log().line("BGM 关闭");
    engine::store::prefs(world()).set_int(BGM_TYPE, 0);
    if (auto* a = _aud.get()) a->pause();
}

void Tavo_BgmManager::set_volume_step(int step) {
    // The cast comes before the division, as whole-number division would give 0 for steps below
    // 10: step 3 gives 0.3, while 12 is clamped to 10 and gives 1.
    if (auto* a = _aud.get())
        a->volume = static_cast<float>(std::clamp(step, 0, kVolumeSteps)) / kVolumeSteps;
}

void Tavo_MusicSetting::describe(engine::TypeBuilder<Tavo_MusicSetting>& t) {
    t.field("_BGMController", &Tavo_MusicSetting::_BGMController)
        .field("_volumeValue", &Tavo_MusicSetting::_volumeValue)
        .field("_volumeSlider", &Tavo_MusicSetting::_volumeSlider)
        .op("BGM_Volume_Setting", &Tavo_MusicSetting::BGM_Volume_Setting)
        .op("BGM_Switch", &Tavo_MusicSetting::BGM_Switch);
}

void Tavo_MusicSetting::on_start() {
    if (!Tavo_BgmManager::instance(world())) return;
    if (auto* t = _BGMController.get()) {
        t->set_is_on_without_notify(stored(world(), Tavo_BgmManager::BGM_TYPE) == 1);
        t->on_value_changed.bind(*this, "BGM_Switch");
    }
    if (auto* s = _volumeSlider.get()) {
        s->min_value = 0;
        s->max_value = Tavo_BgmManager::kVolumeSteps;
        s->whole_numbers = true;
        s->set_value_without_notify(
            static_cast<float>(stored(world(), Tavo_BgmManager::BGM_VOLUME_TYPE)));
        s->on_value_changed.bind(*this, "BGM_Volume_Setting");
    }
    // The silent set above ran no handler, so this call fills in the text and applies the volume.
    BGM_Volume_Setting();
}

void Tavo_MusicSetting::BGM_Volume_Setting() {
    Tavo_BgmManager* m = Tavo_BgmManager::instance(world());
    const auto* s = _volumeSlider.get();
    if (!m || !s) return;
    const int step = static_cast<int>(s->value);  // truncated
    engine::store::prefs(world()).set_int(Tavo_BgmManager::BGM_VOLUME_TYPE, step);
    if (auto* t = _volumeValue.get()) t->text = "音量：" + std::to_string(step);
    m->set_volume_step(step);
}

void Tavo_MusicSetting::BGM_Switch(int on) {
    BgmEvents& events = bgm_events(world());
    if (on == 1)
        events.BGM_ON.invoke();
    else
        events.BGM_OFF.invoke();
}

}  // namespace game
