#pragma once
// A scroll view: the player drags its content inside the viewport; the content stays
// clamped so that it covers the viewport (or, when smaller, stays inside it).
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class ScrollView : public Component, public PointerHandler {
    JIAKAO_COMPONENT(ScrollView)
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  ///< empty: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    bool clamped = true;
    UiEvent<Vec2> on_value_changed;  ///< the content's anchored position after a move

    bool dragging() const { return dragging_; }
    /// Moves the content by `offset` canvas units, clamped like a drag.
    void scroll_by(Vec2 offset);

    bool takes(PointerEventKind kind) const override;
    void on_pointer(PointerEventKind kind, const PointerEvent& e) override;
    void on_disable() override { dragging_ = false; }

  private:
    RectTransform& view();
    Vec2 clamp(Vec2 anchored);
    void move_to(Vec2 anchored);
    bool dragging_ = false;
    Vec2 start_content_{0}, start_pointer_{0};
};

}  // namespace engine::ui
