#pragma once
// An on/off control, optionally one of a group of which at most one is on.
#include "engine/ui/selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable {
    JIAKAO_COMPONENT(Toggle)
  public:
    /// Read freely; written straight into the field it is taken up at the next UI pass.
    bool is_on = true;
    Ref<Graphic> graphic;  ///< shown while on (the check mark)
    Ref<ToggleGroup> group;
    UiEvent<bool> on_value_changed;

    /// Fires on_value_changed when the state changes; in a group, turning one on turns the
    /// others off, and the last one on stays on unless the group allows none.
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);

    void refresh(bool groups_allow) override;
    void submit() override;
    bool takes(PointerEventKind kind) const override {
        return kind == PointerEventKind::Click || Selectable::takes(kind);
    }

  protected:
    void clicked_by(const PointerEvent&) override;

  private:
    void apply(bool on, bool notify);
    int shown_ = -1;  // the state last applied and announced
};

class ToggleGroup : public Component {
    JIAKAO_COMPONENT(ToggleGroup)
  public:
    bool allow_switch_off = false;
    /// Active toggles of this group, in creation order.
    std::vector<Toggle*> toggles() const;
    bool any_on() const;
};

}  // namespace engine::ui
