/*
 * Works out how many pixels one canvas unit covers and counts canvas creations and destructions in
 * a global epoch, by which a cached canvas list can be recognised as stale.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {
uint64_t g_canvas_epoch = 1;
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sorting_order)
        .field("referenceResolution", &Canvas::reference_resolution)
        .field("matchWidthOrHeight", &Canvas::match_width_or_height)
        .field("scaleFactor", &Canvas::scale_factor);
}
void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocks_raycasts);
}
void RectMask::describe(TypeBuilder<RectMask>&) {}

float Canvas::scale_for(Vec2 screen) const {
    if (!scale_with_screen) return scale_factor;
    // Without this, a zero or negative size would reach the division or the logarithm.
    if (reference_resolution.x <= 0 || reference_resolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0)
        return 1;
    const float rw = screen.x / reference_resolution.x, rh = screen.y / reference_resolution.y;
    if (screen_match == ScreenMatch::Expand) return std::min(rw, rh);
    // Blending logarithms treats doubling and halving as equal and opposite. A 2560 x 720 screen
    // against 1280 x 720 gives ratios 2 and 1; a match of 0.5 yields 2^0.5, about 1.41, where
    // Expand yields 1.
    const float lw = std::log2(rw), lh = std::log2(rh);
    return std::exp2(lw + (lh - lw) * match_width_or_height);
}

void Canvas::on_create() {
    ++g_canvas_epoch;
    rect_of(object());
}
void Canvas::on_destroy() {
    ++g_canvas_epoch;
}
uint64_t Canvas::epoch() {
    return g_canvas_epoch;
}

Vec2 ui_screen_size(const World& w) {
    const UiSystem* s = ui_system(w);
    return s ? s->screen_size() : Vec2(1280, 720);
}

}  // namespace engine::ui
