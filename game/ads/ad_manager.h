#pragma once
// The game's own advert bridge. Requests go through one class-wide instance per world
// (`Interself`); the scene object "ADManager" receives the host's callbacks and, when it
// starts, asks for the title and the e-mail.
#include <string>

#include "engine/ui/text.h"
#include "game/host/host_callbacks.h"
#include "game/names.h"

namespace game::ads {

class ADManager : public engine::Component {
    JIAKAO_COMPONENT(ADManager)
  public:
    static constexpr const char* LockType = "Locked";      ///< not used
    static constexpr const char* UnLockType = "UnLocked";  ///< stored for an unlocked colour
    static constexpr std::string_view ColorType = kColourKeyPrefix;  ///< the prefix of colour keys

    Ref<ui::Text> _title;  ///< shows what the host passes to SetTitle

    /// The class-wide instance, made when first asked for: an inactive object kept across
    /// scenes, which receives nothing and asks nothing at start.
    static ADManager& Interself(engine::World& w);

    void on_start() override;

    // Requests, one host call each, named after the host method.
    void ShowADOnAnyWhere() { ask("ShowADOnAnyWhere"); }
    void ShowADOnSelectCar() { ask("ShowADOnSelectCar"); }
    void ShowADOnChangeColor() { ask("ShowADOnChangeColor"); }
    void ShowADOnStart() { ask("ShowADOnStart"); }
    void ShowADOnSetting() { ask("ShowADOnSetting"); }
    void ShowADOnPause() { ask("ShowADOnPause"); }
    void ShowADOnPlay() { ask("ShowADOnPlay"); }
    void ShowGameOver() { ask("ShowGameOver"); }
    void AskTitle() { ask("AskTitle"); }
    void AskEmsil() { ask("AskEmsil"); }
    void OrvoExit() { ask("OrvoExit"); }

    /// A rewarded unlock of vehicle `CarNum` (decimal text); without a host it unlocks at once.
    void unlockCar(std::string CarNum);
    /// A rewarded unlock of the colour key `ColorType`; without a host it unlocks at once.
    void ColorAD(std::string ColorType);

    // Host callbacks.
    /// Stores the colour unlock and tells the garage's colour listeners.
    void UnlockColor(std::string ColorType);
    void SetTitle(std::string title);

  private:
    void ask(const char* method);
};

}  // namespace game::ads
