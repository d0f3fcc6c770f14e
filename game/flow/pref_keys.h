#pragma once
// Every key the game keeps in the preference store, with what an absent key reads as. Code
// names a key through these constants; the table lists the fixed ones once.
#include <array>
#include <string_view>

#include "engine/store/prefs.h"

namespace game::pref {

inline constexpr const char* kSceneCheck = "SceneCheck";    ///< the mode the next scene runs in
inline constexpr const char* kCarNum = "carnum";            ///< vehicle, 0..12 (12 the motorbike)
inline constexpr const char* kCarColNum = "carcolnum";      ///< paint colour, 0..9
inline constexpr const char* kFerrariCol = "FerrariCol";    ///< vehicle 10's paint scheme
inline constexpr const char* kCarGift = "CarGift";          ///< 7: vehicle 10 selectable
inline constexpr const char* kCarGift2 = "CarGift2";        ///< 8: vehicle 11's gift found
inline constexpr const char* kCarGift3 = "CarGift3";        ///< 9: the motorbike's gift found
inline constexpr const char* kFreeJuhang1 = "FreeJuhang1";  ///< 1: first licence card
inline constexpr const char* kFreeJuhang2 = "FreeJuhang2";  ///< 1: second licence card
inline constexpr const char* kBtnNum = "btnnum";            ///< highest open carousel entry
inline constexpr const char* kAudioActive = "AudioActive";  ///< 1: every sound muted
inline constexpr const char* kBgmType = "BGM_TYPE";         ///< publisher music on (1) / off (0)
inline constexpr const char* kBgmVolumeType = "BGM_VOLUME_TYPE";  ///< music volume step 0..10
// The player's settings (game/settings/settings.cpp checks them): "AudioActive" above too.
inline constexpr const char* kSubtitles = "Subtitles";        ///< 0: no subtitles
inline constexpr const char* kQuality = "Quality";            ///< "low", "medium", "high"
inline constexpr const char* kMasterVolume = "MasterVolume";  ///< percent, 0..100
inline constexpr const char* kSteeringSensitivity = "SteeringSensitivity";  ///< percent
inline constexpr const char* kSteeringMode = "SteeringMode";  ///< 0 keys, 1 mouse, 2 controller
inline constexpr const char* kFullScreen = "FullScreen";      ///< 1: the window full screen
/// A key binding: "Bind.<action>.key", ".key2" or ".pad", a key or controller name as text.
inline constexpr const char* kBindPrefix = "Bind.";

/// The values of "SceneCheck".
enum class SceneCheck : int {
    Menu = 0,
    Skills = 1,
    Road = 2,
    FreeDrive = 4,
    HighWay = 5,
    FreeDriveFromParking = 7,
};

/// The gift markers: the value a gift key holds once its gift was found.
inline constexpr int kCarGiftMarker = 7, kCarGift2Marker = 8, kCarGift3Marker = 9;

struct IntKey {
    const char* name;
    int absent;  ///< what the key reads as before it is ever written
};

/// Every fixed integer key. The vehicle unlock keys "0".."12" and the advert click counts read
/// as 0 when absent too; "carnum" and "carcolnum" are checked against the vehicles and
/// paints there are where the driving scenes read them (game/vehicle/car_number.h).
inline constexpr std::array<IntKey, 13> kIntKeys{{
    {kSceneCheck, 0},
    {kCarNum, 0},
    {kCarColNum, 0},
    {kFerrariCol, 0},
    {kCarGift, 0},
    {kCarGift2, 0},
    {kCarGift3, 0},
    {kFreeJuhang1, 0},
    {kFreeJuhang2, 0},
    {kBtnNum, 0},
    {kAudioActive, 0},
    {kBgmType, 1},
    {kBgmVolumeType, 6},
}};

/// What `key` reads as when absent: its row's value, 0 for any key not in the table.
constexpr int absent_value(std::string_view key) {
    for (const IntKey& k : kIntKeys)
        if (key == k.name) return k.absent;
    return 0;
}

/// The integer under `key`, or what it reads as when absent.
inline int read(const engine::store::Prefs& p, std::string_view key) {
    return p.get_int(key, absent_value(key));
}

}  // namespace game::pref
