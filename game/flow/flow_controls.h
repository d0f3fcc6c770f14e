#pragma once
// Small controls of the menus: the sound switch and the pause stopper.
#include "engine/ui/toggle.h"
#include "game/names.h"

namespace game {

/// The menu's sound switch: the "声音" setting ("AudioActive" 1 mutes the whole game through
/// the listener; on, the listener plays at the master volume).
class MainSetting : public engine::Component {
    JIAKAO_COMPONENT(MainSetting)
  public:
    Ref<ui::Toggle> audio;  ///< on while sound is on

    /// Handler of the toggle: `on` 1 turns sound on and stores "AudioActive" 0, else mutes
    /// and stores 1.
    void DisableAudioButton(int on);
    void on_create() override;
};

/// A button that freezes the game (time scale 0) until another control sets it back.
class PauseStop : public engine::Component {
    JIAKAO_COMPONENT(PauseStop)
  public:
    void PauseStop1();
};

}  // namespace game
