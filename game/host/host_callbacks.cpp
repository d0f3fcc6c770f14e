/*
 * Guards the way from the mobile host into the game and supplies scripted answers for it.
 * `install_host` sets `deliver_host_callback` as the link's receiver, so an incoming callback is
 * matched to a table row, has its value checked and only then becomes a message to the named
 * object. `scripted_host` builds a host around `answer_callback`, which works out the callback a
 * given host call brings.
 */
#include "game/host/host_callbacks.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "engine/reflect/value.h"
#include "game/vehicle/car_number.h"

namespace game {

namespace {

// Object and method must match within one row: "ADManager" takes any text for "SetTitle" but a
// colour key for "UnlockColor". A new callback needs a row here, or it is refused.
constexpr CallbackRow kCallbacks[] = {
    {kGarageObject, "CarSelectokCallBack", CallbackValue::VehicleIndex},
    {kAdManagerObject, "UnlockColor", CallbackValue::ColourKey},
    {kAdManagerObject, "SetTitle", CallbackValue::Any},
    {kRewardManagerObject, "RewardCallBack", CallbackValue::Any},
    {"Tavo_PausePanelManager", "ShowPausePanel", CallbackValue::Any},
    {"Tavo_EmailManager", "setEmail", CallbackValue::Any},
    {"Tavo_PolicyManager", "setPolicy", CallbackValue::Any},
    {"Tavo_MoreGameManager", "setMoreGame", CallbackValue::Any},
};

/// Which callback an answered host method brings: a fixed object and method, or (null) the
/// ones the call named as its first and second texts.
struct AnswerRow {
    const char* host_method;
    const char* object;
    const char* method;
};
// With null entries the caller picks the target: "ShowVideo" called with "ADManager" and
// "SetTitle" as its first texts answers to ADManager.SetTitle.
constexpr AnswerRow kAnswers[] = {
    {"unlockCar", kGarageObject, "CarSelectokCallBack"},
    {"AskTitle", kAdManagerObject, "SetTitle"},
    {"UnlockColor", nullptr, nullptr},
    {"ShowVideo", nullptr, nullptr},
    {"SetEmail", nullptr, nullptr},
    {"SetPolicy", nullptr, nullptr},
    {"SetMoreGame", nullptr, nullptr},
};

// The limit counts the prefix too, so "Color_" leaves 58 bytes for the name.
constexpr size_t kMaxColourKey = 64;

}  // namespace

std::span<const CallbackRow> host_callbacks() {
    return kCallbacks;
}

std::optional<int> vehicle_index(std::string_view text) {
    // Refusing a leading zero gives each vehicle one spelling: "7" passes, "07" does not.
    if (text.empty() || text.size() > 2 || (text.size() == 2 && text[0] == '0')) return {};
    // `std::stoi` would accept a sign or leading spaces and throw on letters, so only digits may
    // reach it.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    const int n = std::stoi(std::string(text));
    if (n >= kCarCount) return {};
    return n;
}

std::string value_problem(CallbackValue kind, std::string_view value) {
    switch (kind) {
        case CallbackValue::Any:
            return {};
        case CallbackValue::VehicleIndex:
            if (vehicle_index(value)) return {};
            return fmt::format("\"{}\" is not a vehicle index (0 to {})", value, kCarCount - 1);
        case CallbackValue::ColourKey:
            // The size must exceed the prefix's, so a bare "Color_" is refused.
            if (value.size() > kColourKeyPrefix.size() && value.size() <= kMaxColourKey &&
                value.starts_with(kColourKeyPrefix))
                return {};
            return fmt::format("\"{}\" is not a colour key (\"{}\" and a name, at most {} bytes)",
                               value, kColourKeyPrefix, kMaxColourKey);
    }
    return {};
}

bool deliver_host_callback(engine::World& w, const engine::HostCallback& cb) {
    const auto rows = host_callbacks();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const CallbackRow& r) {
        return cb.object == r.object && cb.method == r.method;
    });
    if (row == rows.end()) {
        w.log().warning(fmt::format("host callback {}.{} refused: not a callback the game takes",
                                    cb.object, cb.method));
        return false;
    }
    // The row must be found first, because it says which kind the value is checked against.
    if (std::string why = value_problem(row->value, cb.value); !why.empty()) {
        w.log().warning(fmt::format("host callback {}.{} refused: {}", cb.object, cb.method, why));
        return false;
    }
    return w.send_message(cb.object, cb.method, engine::Value(cb.value));
}

std::optional<engine::HostCallback> answer_callback(const engine::HostCall& c,
                                                    const std::string& value) {
    for (const AnswerRow& r : kAnswers) {
        if (c.method != r.host_method) continue;
        if (r.object) return engine::HostCallback{r.object, r.method, value};
        // Without both texts there is no target to answer to, so the call brings no callback.
        if (c.args.size() < 2) return std::nullopt;
        return engine::HostCallback{c.args[0], c.args[1], value};
    }
    return std::nullopt;
}

void install_host(engine::World& w, std::unique_ptr<engine::Host> host) {
    auto& link = engine::host_link(w);
    link.set(host ? std::move(host) : engine::make_platform_host());
    link.set_receiver([](engine::World& world, const engine::HostCallback& cb) {
        deliver_host_callback(world, cb);
    });
}

engine::ScriptedHost& scripted_host(engine::World& w) {
    auto& link = engine::host_link(w);
    if (auto* s = dynamic_cast<engine::ScriptedHost*>(&link.host())) return *s;
    auto made = std::make_unique<engine::ScriptedHost>(answer_callback);
    // The reference is taken before the move; the host stays at its heap address when ownership
    // passes to the link.
    auto& s = *made;
    install_host(w, std::move(made));
    return s;
}

}  // namespace game
