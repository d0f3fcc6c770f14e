#pragma once
// The publisher's advert bridge. Its requests are class-wide: static functions taking the
// world, each one host call. One TavoADManager lives at a time (on "Tavo_ADManager"); a
// later one destroys its own object. TavoRewardManager holds a pending reward until the host
// reports that a video was watched; it lives on "Tavo_RewardManager" across scenes.
#include <functional>
#include <string>
#include <string_view>

#include "game/ads/ad_requests.h"
#include "game/names.h"

namespace game::ads {

class TavoADManager : public engine::Component {
    JIAKAO_COMPONENT(TavoADManager)
  public:
    ObjRef _ADList;  ///< the advert button registry "btnManager", once loaded

    void on_create() override;

    /// The live instance, or nullptr.
    static TavoADManager* instance(engine::World& w);

    /// The request named by `p` (ShowTestTable asks the host for "ShowTestChaPing").
    static void Show(engine::World& w, Placement p);
    /// "ShowOPPO", then "ShowVIVO".
    static void ShowOV(engine::World& w);
    /// Counts a click under the preference `Key`; past `clickNum` the count restarts at 0
    /// and ShowOV() asks.
    static void ShowOV(engine::World& w, std::string_view Key, int clickNum);
    /// Host "ShowVideo": the host calls `method` of `object` with `value` once rewarded.
    static void ShowVideoAD(engine::World& w, const std::string& object, const std::string& method,
                            const std::string& value);
    /// The write-only `ShowVideo`: `action` runs when a video is rewarded (it replaces any
    /// pending one).
    static void ShowVideo(engine::World& w, std::function<void()> action);
    static void OrvoExit(engine::World& w);
};

/// Loads the button registry "btnManager" into the first live TavoADManager's `_ADList`.
/// The registry (game/ads/button_registry.cpp) is built elsewhere; this is its seam.
void load_button_registry(engine::World& w, TavoADManager& m);

class TavoRewardManager : public engine::Component {
    JIAKAO_COMPONENT(TavoRewardManager)
  public:
    void on_create() override;

    /// The live instance, made on "Tavo_RewardManager" at the origin when there is none.
    static TavoRewardManager& instance(engine::World& w);

    /// Host callback: runs the pending reward, if any, and clears it.
    void RewardCallBack();
    /// Host "ShowVideo" with the three texts.
    void ShowVideoAD(const std::string& object, const std::string& method,
                     const std::string& value);
};

}  // namespace game::ads
