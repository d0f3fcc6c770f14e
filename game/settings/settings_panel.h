#pragma once
// The settings panel: a page of the player's settings (each a row with a step down, its value
// and a step up) and pages of key bindings (each action with its key, a second key and its
// controller input). Every change is kept and applied at once. A binding is changed by
// pressing its button and then the new key (or controller input): one another action holds
// is refused with a line saying which; Escape, a click or a touch cancels (controller B too
// while a key is awaited). "恢复默认" puts the shown page back to its defaults.
#include <array>
#include <functional>
#include <vector>

#include "engine/ui/focus.h"
#include "engine/ui/text.h"
#include "game/names.h"
#include "game/settings/bindings.h"
#include "game/settings/settings.h"

namespace game::settings {

class SettingsPanel : public engine::Component {
    JIAKAO_COMPONENT(SettingsPanel)
  public:
    std::vector<ObjRef> pages;  ///< the settings page, then the binding pages
    ObjRef capture;             ///< shown while a new input is awaited
    Ref<ui::Text> capture_text;
    Ref<ui::Text> message;                                        ///< what the last change did
    Ref<ui::Text> page_text;                                      ///< which page shows
    std::array<Ref<ui::Text>, kSettingCount> values;              ///< by Setting
    std::array<Ref<ui::Text>, kActionCount * kSlotCount> inputs;  ///< by action, then slot
    /// Called when the panel closes (the controls that opened it show what changed).
    std::function<void()> closed;

    static constexpr int kActionsPerPage = 8;
    static constexpr int kPageCount = 1 + (kActionCount + kActionsPerPage - 1) / kActionsPerPage;

    void Open();
    void Close();
    void NextPage() { ShowPage((page + 1) % kPageCount); }
    void PrevPage() { ShowPage((page + kPageCount - 1) % kPageCount); }
    void ShowPage(int p);
    /// One step of a setting up (`dir` 1) or down (-1); a toggle flips, a choice goes round.
    void Step(Setting s, int dir);
    /// Waits for the new input of an action's slot.
    void Rebind(Action a, Slot s);
    /// The shown page back to its defaults.
    void ResetPage();
    /// What every row shows, read again.
    void Refresh();

    void update() override;

    int page = 0;  ///< 0 the settings, 1.. the bindings

  private:
    void end_capture(const std::string& words);
    void refresh_values();
    bool capturing_ = false, fresh_ = false;
    Action action_{};
    Slot slot_{};
};

}  // namespace game::settings
