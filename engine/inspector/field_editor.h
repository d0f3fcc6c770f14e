#pragma once
// Dear ImGui widgets for reflected values and for the parts of components that are not
// reflected fields (transforms, materials).
#include "engine/core/object.h"
#include "engine/reflect/type.h"

namespace engine::inspector {

/// Shows one value with a widget fit for it; true when the user changed it. `colour` shows
/// a Vec4 as a colour. References are shown by name and, when clicked, set `follow`.
bool edit_value(const char* label, Value& v, bool colour, Object** follow);

/// Every reflected field of `c`, written back through the field's setter on change.
void edit_fields(Component& c, Object** follow);

/// Position, rotation and scale of `o`, local to its parent.
void edit_transform(Object& o);

/// The mesh and the material properties of a renderer; nothing for other components.
void edit_render_extras(Component& c);

}  // namespace engine::inspector
