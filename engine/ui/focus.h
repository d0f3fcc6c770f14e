#pragma once
// Modal panels and the keyboard or controller focus inside them. While a focus scope is
// shown, the topmost one (drawn last) owns the keys and the controller buttons: the arrows,
// the d-pad or the left stick move a visible focus between the controls below it, Enter,
// Space or controller A presses the focused one, Escape or controller B presses its way
// back (when it has one). Game code that reads keys asks `panel_owns_keys` first.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class FocusScope : public Component {
    JIAKAO_COMPONENT(FocusScope)
  public:
    Ref<Selectable> first;  ///< focused when the scope comes up; empty: its first control
    Ref<Button> back;       ///< pressed by Escape / controller B; empty: the scope has none

    /// The control the keys act on (empty until the UI has placed the focus).
    Selectable* focused() const { return focused_.get(); }
    void focus(Selectable* s) { focused_ = s; }

    void on_create() override;
    void on_enable() override;
    void on_destroy() override;
    /// Grows whenever a scope is made or destroyed anywhere.
    static uint64_t epoch();

  private:
    Ref<Selectable> focused_;
};

/// True while a focus scope is shown, and in the frame one took the keys (a panel closed by
/// Enter or Space does not also pass that key on to the game behind it).
bool panel_owns_keys(World& w);

}  // namespace engine::ui
