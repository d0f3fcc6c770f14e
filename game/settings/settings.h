#pragma once
// The player's settings, kept between runs in the preference store: one table says each
// setting's words, key, kind, range and default; one reader checks what the store holds
// and one writer keeps and applies a change at once.
#include <array>
#include <span>
#include <string>

#include "engine/core/world.h"

namespace game::settings {

enum class Setting : uint8_t {
    MasterVolume,
    Sound,
    Subtitles,
    Quality,
    SteeringSensitivity,
    SteeringMode,
    FullScreen,
};
inline constexpr int kSettingCount = 7;

enum class Kind : uint8_t {
    Toggle,  ///< 0 off, 1 on
    Range,   ///< min..max in steps
    Choice,  ///< an index into `choices`
};

/// What steers the car on the desktop.
enum class SteeringMode : int { Keys = 0, MouseDrag = 1, Controller = 2 };

struct Row {
    Setting id;
    const char* label;  ///< what the panel calls it
    const char* key;    ///< the preference key
    Kind kind;
    int min, max, step;  ///< values the setting takes (a toggle 0..1, a choice 0..n-1)
    int fallback;        ///< the default
    std::array<const char*, 3> choices{};  ///< the words of a choice's values
    /// Kept as these texts instead of integers (a choice only); nullptr: kept as integers.
    std::array<const char*, 3> stored{};
    bool inverted = false;  ///< a toggle kept as 1 when off ("AudioActive": 1 mutes)
    const char* unit = "";  ///< shown after a range's number
};

std::span<const Row> rows();
const Row& row(Setting s);

/// The setting's value: what the store holds when it is a value the setting takes, else its
/// default (the first time a run meets a damaged or out-of-range value, one warning line
/// names the key and the value; the store keeps it until the player changes the setting).
int get(engine::World& w, Setting s);
/// Keeps `value` (clamped into the setting's range) and applies it at once.
void set(engine::World& w, Setting s, int value);
/// Applies what the setting holds now (sound volume, picture quality; the others are read
/// where they are used).
void apply(engine::World& w, Setting s);
/// Reads and applies every setting: at start-up and whenever a scene loads.
void apply_all(engine::World& w);
/// Every setting back to its default, kept and applied.
void reset_all(engine::World& w);

/// The value as the panel shows it: "80%", "开", "中".
std::string shown(Setting s, int value);

inline SteeringMode steering_mode(engine::World& w) {
    return static_cast<SteeringMode>(get(w, Setting::SteeringMode));
}
/// The steering sensitivity as a factor (1 = as the game was tuned).
inline float steering_factor(engine::World& w) {
    return static_cast<float>(get(w, Setting::SteeringSensitivity)) / 100.0f;
}

/// The warning for a stored value the game cannot use (also used for the key bindings).
void warn_damaged(engine::World& w, const std::string& key, const std::string& stored,
                  const std::string& expected, const std::string& used);

}  // namespace game::settings
