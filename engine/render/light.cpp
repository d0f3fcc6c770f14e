/*
 * Gives reflection the names under which a light's colour, strength, reach and cone are found.
 */
#include "engine/render/light.h"

namespace engine::render {

void Light::describe(TypeBuilder<Light>& t) {
    t.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spot_angle);
}

}  // namespace engine::render
