/*
 * Shows one page of the panel at a time, steps the settings on the first page and catches new
 * inputs for the bindings on the others. Changes go straight to the settings and bindings, and the
 * rows are then read back from there, so the panel keeps no copy of a value that could go stale.
 * Rebind only opens the prompt; update then polls the input until one is taken or the player
 * cancels, and each way out, closing the panel included, goes through end_capture.
 */
#include "game/settings/settings_panel.h"

#include <fmt/format.h>

namespace game::settings {

namespace {

constexpr float kStickPushed = 0.6f;  ///< a stick or trigger pushed this far is the new input

std::string page_words(int page) {
    if (page == 0) return fmt::format("常规 {}/{}", 1, SettingsPanel::kPageCount);
    return fmt::format("按键 {}/{}", page + 1, SettingsPanel::kPageCount);
}

}  // namespace

void SettingsPanel::describe(engine::TypeBuilder<SettingsPanel>& t) {
    t.field("capture", &SettingsPanel::capture)
        .field("capture_text", &SettingsPanel::capture_text)
        .field("message", &SettingsPanel::message)
        .field("page_text", &SettingsPanel::page_text)
        .field("page", &SettingsPanel::page)
        .op("Open", &SettingsPanel::Open)
        .op("Close", &SettingsPanel::Close)
        .op("NextPage", &SettingsPanel::NextPage)
        .op("PrevPage", &SettingsPanel::PrevPage)
        .op("ShowPage", &SettingsPanel::ShowPage)
        .op("ResetPage", &SettingsPanel::ResetPage)
        .op("Refresh", &SettingsPanel::Refresh);
}

void SettingsPanel::Open() {
    object().set_as_last_sibling();  // over whatever the canvas shows
    object().set_active(true);
    if (auto* m = message.get()) m->text.clear();
    ShowPage(0);
}

void SettingsPanel::Close() {
    // Ends a pending capture first, or it would still be waiting for an input when the panel opens
    // again; the empty words leave no message.
    if (capturing_) end_capture("");
    object().set_active(false);
    if (closed) closed();
}

void SettingsPanel::ShowPage(int p) {
    page = std::clamp(p, 0, kPageCount - 1);
    for (size_t i = 0; i < pages.size(); ++i)
        if (engine::Object* o = pages[i].get()) o->set_active(static_cast<int>(i) == page);
    if (auto* t = page_text.get()) t->text = page_words(page);
    Refresh();
}

void SettingsPanel::Step(Setting s, int dir) {
    const Row& r = row(s);
    const int now = get(world(), s);
    int next = now;
    switch (r.kind) {
        case Kind::Toggle:
            next = 1 - now;
            break;
        case Kind::Range:
            next = std::clamp(now + dir * r.step, r.min, r.max);
            break;
        case Kind::Choice: {
            const int n = r.max - r.min + 1;
            // Goes round both ways; the extra + n is needed because % keeps the sign of a negative
            // number. With values 0..2 and now at 0, a step of -1 gives (-1 % 3 + 3) % 3 = 2.
            next = r.min + ((now - r.min + dir) % n + n) % n;
            break;
        }
    }
    set(world(), s, next);
    if (auto* m = message.get()) m->text = fmt::format("{}：{}", r.label, shown(s, next));
    Refresh();
}

void SettingsPanel::Rebind(Action a, Slot s) {
    capturing_ = true;
    fresh_ = true;  // the press that asked is not the answer
    action_ = a;
    slot_ = s;
    if (auto* t = capture_text.get())
        t->text = fmt::format("请按下「{}」的新{}\n（Esc 或点击取消）", action_row(a).label,
                              s == Slot::Pad ? "手柄按键" : "键");
    if (engine::Object* c = capture.get()) {
        c->set_as_last_sibling();
        c->set_active(true);
    }
}

void SettingsPanel::ResetPage() {
    if (page == 0) {
        reset_all(world());
    } else {
        reset_bindings(world());
    }
    if (auto* m = message.get()) m->text = page == 0 ? "设置已恢复默认" : "按键已恢复默认";
    Refresh();
}

void SettingsPanel::refresh_values() {
    // Written only when changed: the full-screen key changes a setting behind the panel.
    for (const Row& r : rows())
        if (auto* t = values[static_cast<size_t>(r.id)].get())
            if (std::string now = shown(r.id, get(world(), r.id)); t->text != now)
                t->text = std::move(now);
}

void SettingsPanel::Refresh() {
    refresh_values();
    // The panel reads the bindings only here, so a change to them shows at the next Refresh, while
    // the setting values are also checked in every update outside a capture.
    const Bindings& b = bindings(world());
    for (const ActionRow& r : actions())
        for (int s = 0; s < kSlotCount; ++s)
            if (auto* t = inputs[static_cast<size_t>(r.action) * kSlotCount + s].get())
                t->text = shown_input(b.input(r.action, static_cast<Slot>(s)));
}

void SettingsPanel::end_capture(const std::string& words) {
    capturing_ = false;
    if (engine::Object* c = capture.get()) c->set_active(false);
    if (auto* m = message.get()) m->text = words;
    Refresh();
}

void SettingsPanel::update() {
    if (!capturing_) {
        refresh_values();
        return;
    }
    if (fresh_) {
        fresh_ = false;
        return;
    }
    const engine::Input& in = world().input();
    std::string got;
    for (const std::string& name : listened(slot_)) {
        // A name ending in + or - is one direction of an axis and must pass kStickPushed, so a
        // stick slightly off centre is not taken; other names count when pressed. The first match
        // in the list wins.
        const bool axis = name.back() == '+' || name.back() == '-';
        if (axis ? level(in, name) > kStickPushed : in.key_pressed(name)) {
            got = name;
            break;
        }
    }
    // Cancelling is looked at only when no listened input was found, so a listened input wins over
    // a click or touch in the same frame.
    if (got.empty()) {
        bool touched = false;
        for (const engine::Touch& t : in.touches()) touched |= t.phase == engine::TouchPhase::Began;
        // Escape, a click or a touch cancels; so does controller B while a key is awaited.
        const bool pad_back = slot_ != Slot::Pad && in.key_pressed("PadB");
        if (in.key_pressed("Escape") || pad_back || in.mouse_pressed(0) || touched)
            end_capture("已取消");
        return;
    }
    const ActionRow& r = action_row(action_);
    // A returned action is the one that already holds the input, and means the change was refused.
    // That ends the capture too, so another try needs the binding's button again.
    if (auto holder = rebind(world(), action_, slot_, got)) {
        end_capture(
            fmt::format("「{}」已用于「{}」，未更改", shown_input(got), action_row(*holder).label));
        return;
    }
    end_capture(fmt::format("「{}」已设为 {}", r.label, shown_input(got)));
}

}  // namespace game::settings
