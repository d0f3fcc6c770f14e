#pragma once
// A slider: a value between a minimum and a maximum, moved by the player along its track
// or set by code. Either way a change fires on_value_changed once; setting the same value
// fires nothing.
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
    JIAKAO_COMPONENT(Slider)
  public:
    float min_value = 0;
    float max_value = 1;
    bool whole_numbers = false;
    /// Read freely; a value written straight into the field (by a script or the inspector)
    /// is taken up, clamped and announced at the next UI pass.
    float value = 0;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fill_rect;    ///< stretched from the start to the value
    Ref<RectTransform> handle_rect;  ///< placed at the value; its parent is the track
    UiEvent<float> on_value_changed;

    /// Clamps (and rounds, for whole numbers); fires on_value_changed if the value changed.
    void set_value(float v);
    void set_value_without_notify(float v);
    float normalized_value() const;
    void set_normalized_value(float t) { set_value(min_value + (max_value - min_value) * t); }

    void refresh(bool groups_allow) override;
    bool takes(PointerEventKind kind) const override;
    bool uses_drag_threshold() const override { return false; }

  protected:
    void pressed_by(const PointerEvent& e) override;
    void dragged_by(const PointerEvent& e) override;

  private:
    float clamp(float v) const;
    void apply(float v, bool notify);
    void follow_pointer(const PointerEvent& e);
    void place_visuals();
    float shown_ = NAN;  // the value last applied and announced
};

}  // namespace engine::ui
