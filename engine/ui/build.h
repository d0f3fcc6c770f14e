#pragma once
// Short-hands for building UI in code (content builders, tests).
#include <string>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

/// A new root object carrying a canvas.
Object& add_canvas(World& w, std::string name, int sorting_order = 0);
/// A new UI element under `parent`, centred in it, `size` canvas units large.
Object& add_element(Object& parent, std::string name, Vec2 size = {100, 100});

}  // namespace engine::ui
