#pragma once
// Controls the player presses: the shared part (interactable flag, pressed and disabled
// tints) and the button.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;     ///< false: ignores the player; code may still drive it
    Ref<Graphic> target_graphic;  ///< tinted by state; empty: the object's own graphic
    Color normal_color{1};
    Color pressed_color{0.78f, 0.78f, 0.78f, 1};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

    /// Interactable, and no canvas group above says otherwise.
    bool is_interactable() const;
    /// A pointer is held down on it.
    bool pressed() const { return pressers_ != 0; }
    /// Called by the UI each frame: tints and notices fields set from outside.
    virtual void refresh(bool groups_allow);
    /// What Enter or controller A does to the control while it has the focus.
    virtual void submit() {}

    bool takes(PointerEventKind kind) const override;
    void on_pointer(PointerEventKind kind, const PointerEvent& e) override;
    void on_disable() override;

  protected:
    template <class T>
    static void describe_selectable(TypeBuilder<T>& t) {
        t.field("interactable", static_cast<bool T::*>(&Selectable::interactable))
            .field("targetGraphic", static_cast<Ref<Graphic> T::*>(&Selectable::target_graphic));
    }
    /// A press (Down) or click of an interactable control.
    virtual void pressed_by(const PointerEvent&) {}
    virtual void clicked_by(const PointerEvent&) {}
    virtual void dragged_by(const PointerEvent&) {}

  private:
    int pressers_ = 0;  // pointers held down on it
    bool groups_allow_ = true;
};

class Button : public Selectable {
    JIAKAO_COMPONENT(Button)
  public:
    UiEvent<> on_click;
    /// Fires on_click as a click of the player would (only when interactable).
    void press();
    void submit() override { press(); }
    bool takes(PointerEventKind kind) const override {
        return kind == PointerEventKind::Click || Selectable::takes(kind);
    }

  protected:
    void clicked_by(const PointerEvent&) override;
};

}  // namespace engine::ui
