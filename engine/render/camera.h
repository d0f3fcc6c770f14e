#pragma once
// A camera looks along its object's forward (+Z) with its up (+Y) up and +X to the right of
// the picture. It draws into a rectangle of the window, or of a render target texture.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "engine/render/texture.h"

namespace engine::render {

enum class ClearMode : uint8_t {
    Sky,         ///< the world's sky gradient
    SolidColor,  ///< `background`
    DepthOnly,   ///< keep the picture of cameras drawn before, start a fresh depth
    Nothing,
};

struct Ray {
    Vec3 origin{0};     ///< metres
    Vec3 direction{0};  ///< unit length
};

class Camera : public Component {
    JIAKAO_COMPONENT(Camera)
  public:
    float field_of_view = 60;   ///< degrees, vertical
    float near = 0.3f;          ///< metres
    float far = 1000;           ///< metres
    Vec4 viewport{0, 0, 1, 1};  ///< x, y, width, height as fractions of the target, y up
    float depth = 0;            ///< cameras with lower depth draw first
    ClearMode clear = ClearMode::Sky;
    Color background{0.19f, 0.3f, 0.47f, 1};
    bool orthographic = false;
    float orthographic_size = 5;  ///< metres, half the picture's height
    uint32_t culling_mask = ~0u;  ///< bit per object layer drawn
    TextureRef target;            ///< a render target to draw into; empty: the window

    /// Width over height of the picture for a window of `screen` pixels.
    float aspect(Vec2 screen) const;
    /// World to camera space: +X right, +Y up, +Z forward, metres.
    Mat4 view_matrix() const;
    /// Camera space to clip space; depth -1 at `near`, 1 at `far`.
    Mat4 projection_matrix(float aspect) const;
    /// Pixel rectangle (x, y from the bottom, width, height) in a target of `size` pixels.
    Vec4 pixel_rect(Vec2 size) const;

    /// Window pixels (origin top-left) of a world point and its distance in front, metres.
    Vec3 world_to_screen(Vec3 world, Vec2 screen) const;
    /// The ray from the camera through a window pixel (origin top-left).
    Ray screen_ray(Vec2 pixel, Vec2 screen) const;
};

}  // namespace engine::render
