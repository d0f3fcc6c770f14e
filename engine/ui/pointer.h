#pragma once
// Pointer events as UI objects receive them. Each touch is its own pointer (its touch id);
// the mouse is pointer -1. An event goes to the topmost element under the pointer and
// from there up the hierarchy to the first object with a component that takes it.
#include <array>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Object;
}

namespace engine::ui {

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag };
inline constexpr int kPointerEventKinds = 6;
inline constexpr int kMousePointer = -1;

struct PointerEvent {
    int pointer_id = kMousePointer;  ///< touch id; -1 the mouse
    Vec2 position{0};                ///< screen points: window pixels, origin bottom-left, y up
    Vec2 delta{0};                   ///< screen points since this pointer's previous event
    Vec2 press_position{0};          ///< where the pointer went down
    Object* hit = nullptr;           ///< the topmost element under the pointer (may be null)
};

/// A component that takes pointer events (mixed into Component subclasses).
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    /// True when it takes events of this kind (it then also stops them going further up).
    virtual bool takes(PointerEventKind kind) const = 0;
    virtual void on_pointer(PointerEventKind kind, const PointerEvent& e) = 0;
    /// False: a drag starts at the first movement instead of after a few pixels.
    virtual bool uses_drag_threshold() const { return true; }
};

/// Listeners for pointer events on any UI object. They fire whatever the state of the
/// controls on the same object (a control that is not interactable still lets them fire).
class EventTrigger : public Component, public PointerHandler {
    JIAKAO_COMPONENT(EventTrigger)
  public:
    UiEvent<const PointerEvent&>& on(PointerEventKind kind) {
        return events_[static_cast<int>(kind)];
    }
    bool takes(PointerEventKind kind) const override {
        return !events_[static_cast<int>(kind)].empty();
    }
    void on_pointer(PointerEventKind kind, const PointerEvent& e) override {
        events_[static_cast<int>(kind)].invoke(e);
    }

  private:
    std::array<UiEvent<const PointerEvent&>, kPointerEventKinds> events_;
};

}  // namespace engine::ui
