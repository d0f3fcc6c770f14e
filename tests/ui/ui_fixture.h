#pragma once
// A world with the UI installed and small helpers to build elements in code.
#include <gtest/gtest.h>

#include "engine/core/script_hooks.h"
#include "engine/core/world.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace ui_test {

using namespace engine;
using namespace engine::ui;

struct Box {
    Vec2 anchor_min{0.5f}, anchor_max{0.5f}, pivot{0.5f}, position{0}, size{100, 100};
};

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() : ui(install_ui(world)) {}

    Object& canvas(int sorting = 0) { return add_canvas(world, "Canvas", sorting); }
    /// An element laid out by `b`; with an image when `image` is set.
    Object& element(Object& parent, std::string name, const Box& b, bool image = true) {
        Object& o = add_element(parent, std::move(name), b.size);
        RectTransform& r = rect_of(o);
        r.anchor_min = b.anchor_min;
        r.anchor_max = b.anchor_max;
        r.pivot = b.pivot;
        r.anchored_position = b.position;
        if (image) o.add<Image>();
        return o;
    }
    /// Screen-space bounds of an element's corners (min x, min y, max x, max y).
    static Vec4 bounds(Object& o) {
        Vec2 lo{1e9f}, hi{-1e9f};
        for (Vec2 p : rect_of(o).screen_corners()) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return {lo.x, lo.y, hi.x, hi.y};
    }
    void frame() { world.frame(1.0 / 60); }

    World world;
    UiSystem& ui;
};

}  // namespace ui_test
