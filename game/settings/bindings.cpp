/*
 * Keeps the key and controller assignments of the desktop controls and answers how hard an action
 * is being pushed. A constant table supplies names, contexts and defaults; a Kept system in the
 * world owns the live Bindings object, which bindings() fills from the preference store on its
 * first call. Changes go through bind, which refuses an input already held in an overlapping
 * context, and rebind stores only what bind accepted. For reading, level and held look up the
 * action's inputs and ask the engine's input state about each.
 */
#include "game/settings/bindings.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "engine/store/world_prefs.h"
#include "game/flow/pref_keys.h"
#include "game/settings/settings.h"

namespace game::settings {

namespace {

using A = Action;
using C = Context;

// Rows must stay in the order of Action, since action_row indexes by its value. The name is part
// of the preference key, so changing it orphans saved bindings. Defaults may repeat only between
// Lever and Stick rows, as "1" does for LeverP and Gear1; elsewhere bind would refuse the second
// one when bindings() fills the slots.
constexpr std::array<ActionRow, kActionCount> kActions{{
    {A::Accelerate, "Accelerate", "油门", C::Always, {"W", "Up", "RightTrigger+"}},
    {A::Brake, "Brake", "刹车", C::Always, {"S", "Down", "LeftTrigger+"}},
    {A::Clutch, "Clutch", "离合", C::Always, {"C", "", "PadLeftShoulder"}},
    {A::SteerLeft, "SteerLeft", "方向盘左转", C::Always, {"A", "Left", "LeftStickX-"}},
    {A::SteerRight, "SteerRight", "方向盘右转", C::Always, {"D", "Right", "LeftStickX+"}},
    {A::Ignition, "Ignition", "点火钥匙", C::Always, {"I", "", ""}},
    {A::SeatBelt, "SeatBelt", "安全带", C::Always, {"B", "", ""}},
    {A::ParkingBrake, "ParkingBrake", "手刹", C::Always, {"Space", "", ""}},
    {A::LowBeam, "LowBeam", "近光灯", C::Always, {"L", "", ""}},
    {A::HighBeam, "HighBeam", "远光灯", C::Always, {"K", "", ""}},
    {A::Wipers, "Wipers", "雨刷", C::Always, {"V", "", ""}},
    {A::Hazard, "Hazard", "危险报警灯", C::Always, {"H", "", ""}},
    {A::SignalLeft, "SignalLeft", "左转向灯", C::Always, {"Q", "", ""}},
    {A::SignalRight, "SignalRight", "右转向灯", C::Always, {"E", "", ""}},
    {A::LeverP, "LeverP", "P 挡", C::Lever, {"1", "", ""}},
    {A::LeverR, "LeverR", "R 挡", C::Lever, {"2", "", ""}},
    {A::LeverN, "LeverN", "N 挡", C::Lever, {"3", "", ""}},
    {A::LeverD, "LeverD", "D 挡", C::Lever, {"4", "", ""}},
    {A::LeverUp, "LeverUp", "挡杆向前", C::Lever, {"PageUp", "", ""}},
    {A::LeverDown, "LeverDown", "挡杆向后", C::Lever, {"PageDown", "", ""}},
    {A::Gear0, "Gear0", "空挡（手动）", C::Stick, {"0", "", ""}},
    {A::Gear1, "Gear1", "1 挡（手动）", C::Stick, {"1", "", ""}},
    {A::Gear2, "Gear2", "2 挡（手动）", C::Stick, {"2", "", ""}},
    {A::Gear3, "Gear3", "3 挡（手动）", C::Stick, {"3", "", ""}},
    {A::Gear4, "Gear4", "4 挡（手动）", C::Stick, {"4", "", ""}},
    {A::Gear5, "Gear5", "5 挡（手动）", C::Stick, {"5", "", ""}},
    {A::Gear6, "Gear6", "倒挡（手动）", C::Stick, {"6", "", ""}},
    {A::Pause, "Pause", "暂停 / 返回", C::Always, {"Escape", "", "PadStart"}},
    {A::SubtitlesToggle, "Subtitles", "字幕开关", C::Always, {"T", "", ""}},
    {A::Help, "Help", "按键说明", C::Always, {"F2", "", ""}},
}};

// In the order of Slot; these end the preference keys, so saved bindings depend on them.
constexpr const char* kSlotNames[kSlotCount] = {"key", "key2", "pad"};
constexpr float kHeldAt = 0.35f;  ///< a trigger or stick pushed this far holds its action

struct Named {
    std::string name;
    std::string shown;
};

/// Every key a binding may name, with its words. F1 (the inspector) and F11 (full screen)
/// belong to the window.
const std::vector<Named>& keys() {
    static const std::vector<Named> list = [] {
        std::vector<Named> k;
        for (char c = 'A'; c <= 'Z'; ++c) k.push_back({std::string(1, c), std::string(1, c)});
        for (char c = '0'; c <= '9'; ++c) k.push_back({std::string(1, c), std::string(1, c)});
        for (int f = 2; f <= 12; ++f)
            if (f != 11) k.push_back({fmt::format("F{}", f), fmt::format("F{}", f)});
        for (int n = 0; n <= 9; ++n)
            k.push_back({fmt::format("Keypad{}", n), fmt::format("小键盘 {}", n)});
        // Plus and minus keys are spelt as words because a trailing + or - marks an axis.
        const Named named[] = {
            {"Up", "↑"},
            {"Down", "↓"},
            {"Left", "←"},
            {"Right", "→"},
            {"Space", "空格"},
            {"Return", "回车"},
            {"Tab", "Tab"},
            {"Backspace", "退格"},
            {"Delete", "Delete"},
            {"Insert", "Insert"},
            {"Home", "Home"},
            {"End", "End"},
            {"PageUp", "PageUp"},
            {"PageDown", "PageDown"},
            {"LeftShift", "左 Shift"},
            {"RightShift", "右 Shift"},
            {"LeftControl", "左 Ctrl"},
            {"RightControl", "右 Ctrl"},
            {"LeftAlt", "左 Alt"},
            {"RightAlt", "右 Alt"},
            {"KeypadEnter", "小键盘回车"},
            {"KeypadPlus", "小键盘 +"},
            {"KeypadMinus", "小键盘 -"},
            {"Minus", "-"},
            {"Equals", "="},
            {"Comma", ","},
            {"Period", "."},
            {"Slash", "/"},
            {"Escape", "Esc"},
        };
        k.insert(k.end(), std::begin(named), std::end(named));
        return k;
    }();
    return list;
}

/// Every controller input a binding may name.
const std::vector<Named>& pad_inputs() {
    // A trailing + or - gives the direction of a stick or trigger; entries without one are read as
    // buttons.
    static const std::vector<Named> list = {
        {"PadA", "A 键"},
        {"PadB", "B 键"},
        {"PadX", "X 键"},
        {"PadY", "Y 键"},
        {"PadBack", "返回键"},
        {"PadStart", "开始键"},
        {"PadLeftShoulder", "左肩键"},
        {"PadRightShoulder", "右肩键"},
        {"PadUp", "十字键上"},
        {"PadDown", "十字键下"},
        {"PadLeft", "十字键左"},
        {"PadRight", "十字键右"},
        {"LeftTrigger+", "左扳机"},
        {"RightTrigger+", "右扳机"},
        {"LeftStickX-", "左摇杆左"},
        {"LeftStickX+", "左摇杆右"},
        {"LeftStickY+", "左摇杆上"},
        {"LeftStickY-", "左摇杆下"},
        {"RightStickX-", "右摇杆左"},
        {"RightStickX+", "右摇杆右"},
        {"RightStickY+", "右摇杆上"},
        {"RightStickY-", "右摇杆下"},
    };
    return list;
}

const std::vector<Named>& names_for(Slot s) {
    return s == Slot::Pad ? pad_inputs() : keys();
}

// Lever against Stick is the one pair that does not overlap, which lets both use the number keys.
bool overlap(Context a, Context b) {
    return a == Context::Always || b == Context::Always || a == b;
}

bool is_axis(std::string_view input) {
    return !input.empty() && (input.back() == '+' || input.back() == '-');
}

std::string quoted(const std::string& s) {
    return fmt::format("\"{}\"", s);
}

// Ties the bindings to the world, so references from bindings() stay good as long as this system
// does.
struct Kept : engine::System {
    Bindings bindings;
};

}  // namespace

std::span<const ActionRow> actions() {
    return kActions;
}

const ActionRow& action_row(Action a) {
    return kActions[static_cast<size_t>(a)];
}

// Uses the table's name, not the enumerator's: the main key of SubtitlesToggle ends in
// "Subtitles.key".
std::string pref_key(Action a, Slot s) {
    return fmt::format("{}{}.{}", pref::kBindPrefix, action_row(a).name,
                       kSlotNames[static_cast<size_t>(s)]);
}

std::string shown_input(std::string_view input) {
    if (input.empty()) return "—";
    for (const auto* list : {&keys(), &pad_inputs()})
        for (const Named& n : *list)
            if (n.name == input) return n.shown;
    return std::string(input);
}

bool fits(Slot slot, std::string_view input) {
    if (input.empty()) return true;
    const auto& list = names_for(slot);
    return std::any_of(list.begin(), list.end(), [&](const Named& n) { return n.name == input; });
}

std::span<const std::string> listened(Slot slot) {
    static const auto make = [](const std::vector<Named>& from) {
        std::vector<std::string> v;
        for (const Named& n : from)
            if (n.name != "Escape") v.push_back(n.name);
        return v;
    };
    static const std::vector<std::string> key_list = make(keys()), pad_list = make(pad_inputs());
    return slot == Slot::Pad ? pad_list : key_list;
}

float level(const engine::Input& in, std::string_view input) {
    if (input.empty()) return 0;
    if (!is_axis(input)) return in.key(input) ? 1.0f : 0.0f;
    // The sign is cut off to get the axis name. For "LeftStickX-" a reading of -0.6 gives 0.6,
    // while +0.6 gives 0 because negative results are raised to zero.
    const float v = in.controller_axis(input.substr(0, input.size() - 1));
    return std::max(input.back() == '+' ? v : -v, 0.0f);
}

Bindings::Bindings() {
    reset();
}

void Bindings::clear() {
    for (auto& slots : inputs_)
        for (std::string& i : slots) i.clear();
}

// Writes the table straight in without asking holder, so it relies on the defaults not clashing.
void Bindings::reset() {
    for (const ActionRow& r : kActions)
        for (int s = 0; s < kSlotCount; ++s)
            inputs_[static_cast<size_t>(r.action)][static_cast<size_t>(s)] = r.defaults[s];
}

std::optional<Action> Bindings::holder(Action a, Slot s, std::string_view input) const {
    if (input.empty()) return std::nullopt;
    for (const ActionRow& r : kActions) {
        if (!overlap(r.context, action_row(a).context)) continue;
        // The same action's other slots count too, so putting "W" into Accelerate's second key
        // returns Accelerate itself. With several holders the first in table order is returned.
        for (int t = 0; t < kSlotCount; ++t)
            if ((r.action != a || t != static_cast<int>(s)) &&
                inputs_[static_cast<size_t>(r.action)][static_cast<size_t>(t)] == input)
                return r.action;
    }
    return std::nullopt;
}

// Does not check that the input suits the slot; fits is the test for that. An empty input has no
// holder, so clearing a slot always succeeds.
std::optional<Action> Bindings::bind(Action a, Slot s, std::string input) {
    if (auto h = holder(a, s, input)) return h;
    inputs_[static_cast<size_t>(a)][static_cast<size_t>(s)] = std::move(input);
    return std::nullopt;
}

float Bindings::level(const engine::Input& in, Action a, bool keys, bool pad) const {
    // Takes the maximum, not the sum, so holding both W and Up still gives 1.
    float most = 0;
    for (int s = 0; s < kSlotCount; ++s)
        if (s == static_cast<int>(Slot::Pad) ? pad : keys)
            most = std::max(most, settings::level(in, input(a, static_cast<Slot>(s))));
    return most;
}

bool Bindings::held(const engine::Input& in, Action a) const {
    return level(in, a) > kHeldAt;
}

bool Bindings::pressed(const engine::Input& in, Action a) const {
    for (int s = 0; s < kSlotCount; ++s) {
        const std::string& i = input(a, static_cast<Slot>(s));
        if (!i.empty() && !is_axis(i) && in.key_pressed(i)) return true;
    }
    return false;
}

Bindings& bindings(engine::World& w) {
    if (auto* k = w.system<Kept>()) return k->bindings;
    // The system is added before the store is read, and later calls return at the check above
    // without reading again.
    Bindings& b = w.add_system<Kept>()->bindings;
    const auto& p = engine::store::prefs(w);
    // What the store holds goes in first, then the defaults of the slots it does not fill
    // (one the player gave another action stays empty).
    std::array<std::array<bool, kSlotCount>, kActionCount> from_store{};
    // Removes the defaults the constructor put in; otherwise a stored key could be refused because
    // another action still held it by default.
    b.clear();
    for (const ActionRow& r : kActions)
        for (int s = 0; s < kSlotCount; ++s) {
            const auto slot = static_cast<Slot>(s);
            const std::string key = pref_key(r.action, slot);
            if (!p.has(key)) continue;
            constexpr int kProbe = std::numeric_limits<int>::min();
            const std::string used = quoted(r.defaults[s]);
            // A text makes get_int return the fallback, so two different fallbacks give different
            // answers. Equal answers mean an integer is stored, which no binding can be.
            if (p.get_int(key, kProbe) == p.get_int(key, kProbe + 1)) {
                warn_damaged(w, key, std::to_string(p.get_int(key)), "a key or controller name",
                             used);
                continue;
            }
            const std::string text = p.get_text(key);
            if (!fits(slot, text)) {
                warn_damaged(w, key, quoted(text),
                             slot == Slot::Pad ? "a controller button or stick" : "a key name",
                             used);
                continue;
            }
            // Only stored inputs are in place so far, so a clash is between two stored values, and
            // the one read earlier keeps the input.
            if (auto h = b.bind(r.action, slot, text)) {
                warn_damaged(w, key, quoted(text),
                             fmt::format("free ({} has it)", action_row(*h).name), used);
                continue;
            }
            // Set for a stored empty text too, so a slot the player cleared is not refilled below.
            from_store[size_t(r.action)][size_t(s)] = true;
        }
    // A refusal from bind is ignored here: if the store gives "C" to Ignition, Clutch's default
    // "C" is refused and that slot stays empty.
    for (const ActionRow& r : kActions)
        for (int s = 0; s < kSlotCount; ++s)
            if (!from_store[size_t(r.action)][size_t(s)])
                b.bind(r.action, static_cast<Slot>(s), r.defaults[s]);
    return b;
}

std::optional<Action> rebind(engine::World& w, Action a, Slot s, const std::string& input) {
    if (auto h = bindings(w).bind(a, s, input)) return h;
    // Reached only when bind accepted the input, so a refused one never gets into the store. An
    // empty input is stored as an empty text, which differs from no entry: the next load keeps the
    // slot empty.
    engine::store::prefs(w).set_text(pref_key(a, s), input);
    return std::nullopt;
}

void reset_bindings(engine::World& w) {
    Bindings& b = bindings(w);
    b.reset();
    auto& p = engine::store::prefs(w);
    // Only keys already in the store are overwritten; a slot without an entry gets its default on
    // loading anyway.
    for (const ActionRow& r : kActions)
        for (int s = 0; s < kSlotCount; ++s)
            if (p.has(pref_key(r.action, static_cast<Slot>(s))))
                p.set_text(pref_key(r.action, static_cast<Slot>(s)), r.defaults[s]);
}

}  // namespace game::settings
