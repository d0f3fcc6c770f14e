#pragma once
// Canvases: the roots of retained UI, drawn over the 3D view in the order of their
// sorting order (then creation order), and the helpers that affect whole subtrees.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace engine::ui {

/// How a canvas that scales with the screen picks its pixels per canvas unit.
enum class ScreenMatch {
    /// The smaller of the width and height ratios: the canvas is never smaller than the
    /// reference either way, so whatever fits the reference stays whole on any screen shape
    /// (the spare room goes to the longer side, where anchored groups move apart).
    Expand,
    /// A blend in log space of the width and height ratios by `match_width_or_height`; on
    /// a screen of another shape one side of the canvas is shorter than the reference.
    WidthOrHeight,
};

/// A screen-overlay canvas. Its rectangle covers the screen; its size in canvas units
/// follows the reference resolution as a mobile UI does. The UI sets its object's pose
/// (centre of the screen, scaled to pixels). A canvas below another one is simply part of
/// that one: only the outermost canvas's sorting order counts.
class Canvas : public Component {
    JIAKAO_COMPONENT(Canvas)
  public:
    int sorting_order = 0;                 ///< higher draws later (on top) and is hit first
    bool scale_with_screen = true;         ///< false: `scale_factor` canvas units per pixel
    Vec2 reference_resolution{1280, 720};  ///< canvas units the design was made for
    ScreenMatch screen_match = ScreenMatch::Expand;  ///< how the reference meets the screen
    float match_width_or_height = 0.5f;  ///< WidthOrHeight: 0 width, 1 height, between: blend
    float scale_factor = 1;              ///< pixels per canvas unit when not scaling

    /// Pixels per canvas unit for a screen of `screen` pixels.
    float scale_for(Vec2 screen) const;

    void on_create() override;
    void on_destroy() override;
    /// Grows whenever a canvas is made or destroyed anywhere.
    static uint64_t epoch();
};

/// Fades and blocks a subtree: `alpha` multiplies the colour of every graphic below.
class CanvasGroup : public Component {
    JIAKAO_COMPONENT(CanvasGroup)
  public:
    float alpha = 1;              ///< 0..1
    bool interactable = true;     ///< false: controls below ignore the user
    bool blocks_raycasts = true;  ///< false: nothing below is hit by pointers
};

/// Clips what is drawn below it (and what pointers can hit there) to its rectangle's
/// screen bounds.
class RectMask : public Component {
    JIAKAO_COMPONENT(RectMask)
};

/// Screen size in pixels the UI of this world lays out for (1280 × 720 until the shell
/// says otherwise).
Vec2 ui_screen_size(const World& w);

}  // namespace engine::ui
