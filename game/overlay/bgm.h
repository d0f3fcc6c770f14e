#pragma once
// The publisher's background music: one manager kept across scenes that plays a loop
// (on through frozen menus, muted with the rest of the game by the global volume), switched
// on and off through two overlay-wide events, and the settings that drive it: a toggle, a
// volume slider of eleven steps and the step as text.
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event.h"
#include "game/flow/pref_keys.h"
#include "game/names.h"

namespace game {

class Tavo_BgmManager;

/// The music's events and its one manager, a set per world: any element raises them, the
/// manager answers.
struct BgmEvents : engine::System {
    engine::ui::UiEvent<> BGM_ON;   ///< music on, remembered
    engine::ui::UiEvent<> BGM_OFF;  ///< music off, remembered
    Ref<Tavo_BgmManager> instance;  ///< the first manager, kept across scenes
};

/// The world's music events, made on first use.
BgmEvents& bgm_events(engine::World& w);

class Tavo_BgmManager : public engine::Component {
    JIAKAO_COMPONENT(Tavo_BgmManager)
  public:
    static constexpr const char* kObjectName = "Tavo_BGM Manager";
    static constexpr const char* BGM_TYPE = pref::kBgmType;
    static constexpr const char* BGM_VOLUME_TYPE = pref::kBgmVolumeType;
    static constexpr int kVolumeSteps = 10;  ///< a step is a tenth of full volume

    SoundRef _aud;                     ///< looping, ignoring the listener's pause
    engine::ClipRef _backGroundMusic;  ///< the loop; none: whatever `_aud` holds

    /// The live manager of `w`, or nullptr.
    static Tavo_BgmManager* instance(engine::World& w);

    /// "BGM 开启": stores "BGM_TYPE" 1 and plays.
    void BGM_Play();
    /// "BGM 关闭": stores "BGM_TYPE" 0 and pauses.
    void BGM_Stop();
    /// The music's volume, `step` tenths (0..10) of full.
    void set_volume_step(int step);

    void on_create() override;
    void on_start() override;
    void on_destroy() override;

  private:
    int on_sub_ = 0, off_sub_ = 0;
};

class Tavo_MusicSetting : public engine::Component {
    JIAKAO_COMPONENT(Tavo_MusicSetting)
  public:
    Ref<ui::Toggle> _BGMController;  ///< on while the music is on
    Ref<ui::Text> _volumeValue;      ///< "音量：" and the step; optional
    Ref<ui::Slider> _volumeSlider;   ///< the step, 0..10

    /// Stores the slider's step under "BGM_VOLUME_TYPE", shows it and sets the music's volume.
    void BGM_Volume_Setting();
    /// Handler of the toggle: `on` 1 raises BGM_ON, else BGM_OFF.
    void BGM_Switch(int on);

    void on_start() override;
};

}  // namespace game
