/*
 * Builds UI objects in code: a canvas goes on an object created without a parent, an element under
 * its parent, sized through its rectangle.
 */
#include "engine/ui/build.h"

#include "engine/ui/canvas.h"

namespace engine::ui {

Object& add_canvas(World& w, std::string name, int sorting_order) {
    Object& o = *w.create(std::move(name));
    o.add<Canvas>()->sorting_order = sorting_order;
    return o;
}

Object& add_element(Object& parent, std::string name, Vec2 size) {
    Object& o = *parent.world().create(std::move(name), &parent);
    RectTransform& r = rect_of(o);
    r.size_delta = size;
    return o;
}

}  // namespace engine::ui
