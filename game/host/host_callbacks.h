#pragma once
// What the host may send back. A callback reaches only the operation its row in the callback
// table names, and only with a value of the row's kind; anything else is refused with a
// warning and reaches nothing.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/host/host.h"

namespace game {

inline constexpr const char* kGarageObject = "Demo manager";
inline constexpr const char* kAdManagerObject = "ADManager";
inline constexpr const char* kRewardManagerObject = "Tavo_RewardManager";
/// The beginning of every colour key.
inline constexpr std::string_view kColourKeyPrefix = "Color_";

/// What a callback's value must be.
enum class CallbackValue {
    Any,           ///< any text (or none)
    VehicleIndex,  ///< decimal "0" to "12"
    ColourKey,     ///< a preference key beginning with "Color_"
};

struct CallbackRow {
    const char* object;
    const char* method;
    CallbackValue value;
};

/// The callbacks the game takes.
std::span<const CallbackRow> host_callbacks();

/// Hands `cb` to its row's operation (a message to the named object) once its value checks
/// out; otherwise a warning and nothing else. True when delivered.
bool deliver_host_callback(engine::World& w, const engine::HostCallback& cb);

/// The callback an answered call of `c` brings, with `value`; none for methods without one.
std::optional<engine::HostCallback> answer_callback(const engine::HostCall& c,
                                                    const std::string& value);

/// Makes `host` (the platform's own when null) the world's host, its callbacks going through
/// the callback table.
void install_host(engine::World& w, std::unique_ptr<engine::Host> host = nullptr);

/// The world's scripted host, answering through `answer_callback`; made the world's host
/// when it has another.
engine::ScriptedHost& scripted_host(engine::World& w);

/// A vehicle index as the host passes it, decimal "0" to "12"; none for anything else.
std::optional<int> vehicle_index(std::string_view text);

/// Why `value` is not of `kind`; empty when it is.
std::string value_problem(CallbackValue kind, std::string_view value);

}  // namespace game
