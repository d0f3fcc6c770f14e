#pragma once
// Lights: the sun (directional, along the object's forward), point lamps and spot lamps
// (headlights, along the object's forward). A disabled light gives no light.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace engine::render {

enum class LightType : uint8_t { Directional, Point, Spot };

class Light : public Component {
    JIAKAO_COMPONENT(Light)
  public:
    LightType type = LightType::Point;
    Color color{1};
    float intensity = 1;    ///< multiplies the colour
    float range = 10;       ///< metres the light reaches (point and spot)
    float spot_angle = 30;  ///< degrees, full width of the cone (spot)
};

}  // namespace engine::render
