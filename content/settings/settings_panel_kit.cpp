/*
 * Builds the settings overlay as a tree of UI objects and connects its buttons to a SettingsPanel
 * component, which does the actual stepping, rebinding and paging. The general page is built first
 * and the binding pages after it, and the panel receives pointers to the texts and objects it has
 * to update. Clicks reach the panel through weak references, so a button may outlive it. The
 * finished overlay is left inactive until an opener button calls Open on the panel.
 */
#include "content/settings/settings_panel_kit.h"

#include <fmt/format.h>

#include "content/art/cockpit_art.h"
#include "content/kit/ui_parts.h"
#include "engine/ui/build.h"
#include "engine/ui/focus.h"

namespace content::kit {

namespace ui = engine::ui;
namespace gs = game::settings;
using engine::Object;
using engine::Vec2;

namespace {

constexpr engine::Color kShade{0, 0, 0, 0.6f};
constexpr engine::Color kBox{0.12f, 0.13f, 0.16f, 0.97f};
constexpr engine::Color kButton{0.2f, 0.45f, 0.85f, 1};
constexpr engine::Color kBar{0.95f, 0.55f, 0.1f, 1};
constexpr engine::Color kNote{1, 0.85f, 0.4f, 1};
constexpr engine::Color kDim{0.7f, 0.74f, 0.8f, 1};

constexpr Vec2 kBoxSize{1120, 680};
// Offsets run downwards from the top of the page, so they are negative. The pitch exceeds the
// height by the gap between rows: 64 - 54 leaves 10 units.
constexpr float kSettingTop = -86, kSettingPitch = 64, kSettingHeight = 54;  ///< canvas units
constexpr float kBindTop = -132, kBindPitch = 50, kBindHeight = 44;
/// Column centres of a binding row (from the row's centre) and their heading.
constexpr float kColumns[gs::kSlotCount] = {-60, 160, 380};
constexpr const char* kColumnWords[gs::kSlotCount] = {"键盘", "备用键", "手柄"};

ui::Button& button(Object& parent, const char* name, const std::string& words, Vec2 anchor,
                   Vec2 pos, Vec2 size, engine::Color c = kButton, int font = 26) {
    Object& o = placed(parent, name, anchor, pos, size);
    image(o, art::panel(c));
    caption(o, words, font);
    return *o.add<ui::Button>();
}

/// Calls `f` with the panel when `b` is clicked (while the panel lives).
template <class F>
void on_click(ui::Button& b, gs::SettingsPanel& panel, F f) {
    // The handler holds a Ref, not the raw reference, and looks the panel up at each click; once
    // the panel is gone the click does nothing. `f` is copied into the handler, so it must not
    // capture locals by reference.
    b.on_click.add([p = engine::Ref<gs::SettingsPanel>(&panel), f] {
        if (auto* s = p.get()) f(*s);
    });
}

// The page stretches over the whole box, so rows anchored to its top are in effect measured from
// the top of the box.
Object& page(Object& box, const std::string& name) {
    Object& p = ui::add_element(box, name);
    ui::rect_of(p).stretch();
    return p;
}

// Adds one row per setting and returns the first row's Down button, which becomes the panel's
// initial focus; the result is null if there are no rows.
ui::Button* setting_rows(Object& box, gs::SettingsPanel& panel) {
    Object& general = page(box, "GeneralPage");
    panel.pages.push_back(&general);
    ui::Button* first = nullptr;
    int i = 0;
    for (const gs::Row& r : gs::rows()) {
        // Row 0 sits at -86, row 1 at -150, row 2 at -214.
        const float y = kSettingTop - kSettingPitch * static_cast<float>(i++);
        Object& row = placed(general, fmt::format("Setting_{}", r.key).c_str(), {0.5f, 1}, {0, y},
                             {900, kSettingHeight});
        Object& label = placed(row, "Label", {0, 0.5f}, {0, 0}, {340, kSettingHeight});
        text(label, r.label, 28, {1, 1, 1, 1}, ui::TextAnchor::MiddleLeft);
        ui::Button& down =
            button(row, "Down", "◀", {0.5f, 0.5f}, {20, 0}, {80, kSettingHeight}, kButton, 40);
        Object& value = placed(row, "Value", {0.5f, 0.5f}, {190, 0}, {220, kSettingHeight});
        // Stored under the setting's id, not the row's place in the list, so reordering the rows
        // keeps each value with its setting.
        panel.values[static_cast<size_t>(r.id)] = &text(value, "", 28);
        ui::Button& up =
            button(row, "Up", "▶", {0.5f, 0.5f}, {360, 0}, {80, kSettingHeight}, kButton, 40);
        on_click(down, panel, [id = r.id](gs::SettingsPanel& p) { p.Step(id, -1); });
        on_click(up, panel, [id = r.id](gs::SettingsPanel& p) { p.Step(id, 1); });
        if (!first) first = &down;
    }
    return first;
}

void binding_pages(Object& box, gs::SettingsPanel& panel) {
    Object* current = nullptr;
    int i = 0;
    for (const gs::ActionRow& r : gs::actions()) {
        // The remainder restarts at 0 after each full page, which starts a new page with its own
        // heading. The very first action gives 0 too, so `current` is set before any row uses it.
        const int on_page = i++ % gs::SettingsPanel::kActionsPerPage;
        if (on_page == 0) {
            // The number is the page's index in `panel.pages`. The general page already holds
            // index 0, so the first binding page is KeysPage1.
            current = &page(box, fmt::format("KeysPage{}", panel.pages.size()));
            panel.pages.push_back(current);
            Object& head = placed(*current, "Heading", {0.5f, 1}, {0, -80}, {980, 40});
            Object& action = placed(head, "Action", {0, 0.5f}, {0, 0}, {300, 40});
            text(action, "操作", 24, kDim, ui::TextAnchor::MiddleLeft);
            for (int s = 0; s < gs::kSlotCount; ++s) {
                Object& col =
                    placed(head, kColumnWords[s], {0.5f, 0.5f}, {kColumns[s], 0}, {200, 40});
                text(col, kColumnWords[s], 24, kDim);
            }
        }
        const float y = kBindTop - kBindPitch * static_cast<float>(on_page);
        Object& row = placed(*current, fmt::format("Bind_{}", r.name).c_str(), {0.5f, 1}, {0, y},
                             {980, kBindHeight});
        Object& label = placed(row, "Label", {0, 0.5f}, {0, 0}, {300, kBindHeight});
        text(label, r.label, 26, {1, 1, 1, 1}, ui::TextAnchor::MiddleLeft);
        constexpr const char* kSlotObjects[gs::kSlotCount] = {"Key", "AltKey", "Pad"};
        for (int s = 0; s < gs::kSlotCount; ++s) {
            // Column centres are 220 units apart and boxes 200 wide, leaving gaps of 20; the last
            // box ends at 380 + 100 = 480, inside the row's half width of 490.
            Object& o =
                placed(row, kSlotObjects[s], {0.5f, 0.5f}, {kColumns[s], 0}, {200, kBindHeight});
            image(o, art::panel({0.22f, 0.25f, 0.3f, 1}));
            // One flat table with the slots of an action side by side: with three slots, action 2
            // and slot 1 land at 2 * 3 + 1 = 7.
            panel.inputs[static_cast<size_t>(r.action) * gs::kSlotCount + s] = &caption(o, "", 24);
            ui::Button& b = *o.add<ui::Button>();
            // Action and slot are captured by value because the loop variables are gone by the
            // time of the click. The cast relies on the columns being in the order of gs::Slot.
            on_click(b, panel,
                     [a = r.action, slot = static_cast<gs::Slot>(s)](gs::SettingsPanel& p) {
                         p.Rebind(a, slot);
                     });
        }
    }
}

}  // namespace

gs::SettingsPanel& add_settings_panel(engine::World&, Object& canvas) {
    Object& root = ui::add_element(canvas, "GameSettings");
    ui::rect_of(root).stretch();
    image(root, {}, kShade);  // takes the pointers meant for what is below
    auto* panel = root.add<gs::SettingsPanel>();
    Object& box = placed(root, "SettingsBox", {0.5f, 0.5f}, {0, 0}, kBoxSize);
    image(box, art::panel(kBox));
    Object& title = placed(box, "Title", {0.5f, 1}, {0, -14}, {400, 50});
    text(title, "设置", 34);

    // Must run before the binding pages: both append to `panel.pages`, and the general page has to
    // come first.
    ui::Button* first = setting_rows(box, *panel);
    binding_pages(box, *panel);

    Object& note = placed(box, "Message", {0.5f, 0}, {0, 94}, {1000, 44});
    ui::Text& message = text(note, "", 26, kNote);
    // The footer is laid out from the box's centre line: this button spans -510 to -330 and the
    // previous-page button -270 to -110, mirrored on the right, all within the half width of 560.
    ui::Button& reset =
        button(box, "ResetButton", "恢复默认", {0.5f, 0}, {-420, 24}, {180, 58}, kBar, 28);
    ui::Button& prev = button(box, "PrevPage", "上一页", {0.5f, 0}, {-190, 24}, {160, 58});
    Object& where = placed(box, "PageText", {0.5f, 0}, {0, 24}, {200, 58});
    ui::Text& page_text = text(where, "", 26);
    ui::Button& next = button(box, "NextPage", "下一页", {0.5f, 0}, {190, 24}, {160, 58});
    ui::Button& back = button(box, "BackButton", "返回", {0.5f, 0}, {420, 24}, {180, 58}, kBar, 28);
    on_click(reset, *panel, [](gs::SettingsPanel& p) { p.ResetPage(); });
    on_click(prev, *panel, [](gs::SettingsPanel& p) { p.PrevPage(); });
    on_click(next, *panel, [](gs::SettingsPanel& p) { p.NextPage(); });
    on_click(back, *panel, [](gs::SettingsPanel& p) { p.Close(); });

    // While a new input is awaited, a scope without controls holds the keys, so that the
    // arrows, Enter and Space are the answer and move nothing.
    Object& capture = ui::add_element(root, "Capture");
    ui::rect_of(capture).stretch();
    image(capture, {}, {0, 0, 0, 0.45f});
    Object& ask = placed(capture, "CaptureBox", {0.5f, 0.5f}, {0, 0}, {680, 200});
    image(ask, art::panel({0.2f, 0.22f, 0.27f, 1}));
    Object& ask_words = placed(ask, "CaptureText", {0.5f, 0.5f}, {0, 0}, {620, 160});
    panel->capture_text = &text(ask_words, "", 30);
    capture.add<ui::FocusScope>();
    // Hidden at the start, since an active capture layer would cover the panel and hold its keys.
    capture.set_active(false);

    auto* scope = root.add<ui::FocusScope>();
    scope->first = first;
    // The scope's back action is tied to the same button that closes the panel, so both ways out
    // go through Close.
    scope->back = &back;
    panel->capture = &capture;
    panel->message = &message;
    panel->page_text = &page_text;
    // Deactivated last, once the panel has all its pointers.
    root.set_active(false);
    return *panel;
}

ui::Button& add_settings_opener(Object& parent, const char* name, const char* caption_words,
                                Vec2 anchor, Vec2 pos, Vec2 size, gs::SettingsPanel& panel) {
    ui::Button& b = button(parent, name, caption_words, anchor, pos, size, kButton, 28);
    on_click(b, panel, [](gs::SettingsPanel& p) { p.Open(); });
    return b;
}

void follow_sound_setting(gs::SettingsPanel& panel, ui::Toggle& sound) {
    // `closed` is assigned, not added to, so a second call for the same panel replaces the first
    // switch. The switch is held weakly and may be destroyed earlier.
    panel.closed = [t = engine::Ref<ui::Toggle>(&sound), w = &panel.world()] {
        // Set without notifying, so that showing the stored value does not run the switch's own
        // change handlers.
        if (auto* s = t.get()) s->set_is_on_without_notify(gs::get(*w, gs::Setting::Sound));
    };
}

}  // namespace content::kit
