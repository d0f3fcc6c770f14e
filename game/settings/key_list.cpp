/*
 * Turns the current bindings into one block of help text. keys_of fetches the words for an
 * action's two key slots, key_list_text lays them out beside the labels from the action table, and
 * KeyList puts the result into its text object whenever it is enabled, so a rebinding shows the
 * next time the list opens.
 */
#include "game/settings/key_list.h"

#include <fmt/format.h>

namespace game::settings {

namespace {

/// The action's keys as the player reads them: "W / ↑".
std::string keys_of(const Bindings& b, Action a) {
    std::string out;
    for (Slot s : {Slot::Key, Slot::AltKey}) {
        const std::string& k = b.input(a, s);
        if (k.empty()) continue;
        if (!out.empty()) out += " / ";
        out += shown_input(k);
    }
    // With both slots empty this gives the dash that stands for no input.
    return out.empty() ? shown_input("") : out;
}

// Counts up through the enum's values, so the wanted actions must be neighbours there: LeverP with
// 4 covers P, R, N and D, and Gear0 with 7 runs to Gear6.
std::string keys_of(const Bindings& b, Action from, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += ' ';
        out += keys_of(b, static_cast<Action>(static_cast<int>(from) + i));
    }
    return out;
}

}  // namespace

std::string key_list_text(const Bindings& b) {
    constexpr std::pair<Action, Action> kPairs[] = {
        {Action::Accelerate, Action::Brake}, {Action::SteerLeft, Action::SteerRight},
        {Action::Clutch, Action::Ignition},  {Action::SeatBelt, Action::ParkingBrake},
        {Action::LowBeam, Action::HighBeam}, {Action::SignalLeft, Action::SignalRight},
        {Action::Hazard, Action::Wipers},    {Action::SubtitlesToggle, Action::Help},
    };
    std::string out;
    for (const auto& [left, right] : kPairs)
        out += fmt::format("{}   {}        {}   {}\n", keys_of(b, left), action_row(left).label,
                           keys_of(b, right), action_row(right).label);
    out +=
        fmt::format("{}   挡位 P R N D（踩住刹车），{} / {} 逐挡\n", keys_of(b, Action::LeverP, 4),
                    keys_of(b, Action::LeverUp), keys_of(b, Action::LeverDown));
    out +=
        fmt::format("{}   手动挡：空挡、1–5 挡、倒挡（踩住离合）\n", keys_of(b, Action::Gear0, 7));
    // The pad slot is read directly, since keys_of covers only the two key slots.
    out += fmt::format("手柄：{}油门，{}刹车，{} / {}转向\n",
                       shown_input(b.input(Action::Accelerate, Slot::Pad)),
                       shown_input(b.input(Action::Brake, Slot::Pad)),
                       shown_input(b.input(Action::SteerLeft, Slot::Pad)),
                       shown_input(b.input(Action::SteerRight, Slot::Pad)));
    out += "面板上：方向键选择，回车或空格确认，Esc 返回\n";
    out += fmt::format("{}   关闭本说明，或暂停；按键可在设置中更改", keys_of(b, Action::Pause));
    return out;
}

void KeyList::describe(engine::TypeBuilder<KeyList>& t) {
    t.field("text", &KeyList::text);
}

void KeyList::on_enable() {
    // Without a text object nothing is written.
    if (auto* t = text.get()) t->text = key_list_text(bindings(world()));
}

}  // namespace game::settings
