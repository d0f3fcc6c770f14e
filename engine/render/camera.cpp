/*
 * Maps between world space and window pixels. world_to_screen and screen_ray run the same
 * projection and view matrices in opposite directions, through the rectangle from pixel_rect. That
 * rectangle counts y from the bottom while window pixels count from the top, so both flip y by the
 * screen's height. Nothing is cached: a changed field shows in the next call.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"

namespace engine::render {

// `clear`, `culling_mask` and `target` are not listed, so they cannot be reached by field name.
void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::field_of_view)
        .field("near", &Camera::near)
        .field("far", &Camera::far)
        .field("viewport", &Camera::viewport)
        .field("depth", &Camera::depth)
        .field("background", &Camera::background)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographic_size);
}

Vec4 Camera::pixel_rect(Vec2 size) const {
    const Vec2 lo = glm::clamp(Vec2(viewport.x, viewport.y), Vec2(0), Vec2(1));
    // Clamping against `lo` turns a negative width into an empty rectangle. Viewport (0.5, 0, 1,
    // 1) on 800 × 600 gives x 400 and width 400.
    const Vec2 hi = glm::clamp(Vec2(viewport.x + viewport.z, viewport.y + viewport.w), lo, Vec2(1));
    return {lo.x * size.x, lo.y * size.y, (hi.x - lo.x) * size.x, (hi.y - lo.y) * size.y};
}

float Camera::aspect(Vec2 screen) const {
    const Vec2 size = target ? Vec2(target->width(), target->height()) : screen;
    const Vec4 r = pixel_rect(size);
    // An empty rectangle gets 1, which avoids a division by zero here and in the projection.
    return r.w > 0 && r.z > 0 ? r.z / r.w : 1.0f;
}

Mat4 Camera::view_matrix() const {
    const Object& o = object();
    // Undoes the object's placement: move first, then rotate back. The conjugate is the inverse
    // only for a unit quaternion, and the object's scale plays no part.
    return glm::mat4_cast(glm::conjugate(o.rotation())) * glm::translate(Mat4(1), -o.position());
}

Mat4 Camera::projection_matrix(float aspect) const {
    // Keeps the near plane in front of the camera and the depth range from being empty.
    const float n = std::max(near, 1e-4f);
    const float f = std::max(far, n * 1.001f);
    if (orthographic) {
        const float h = orthographic_size, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    const float fov = std::clamp(field_of_view, 0.01f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect, n, f);
}

Vec3 Camera::world_to_screen(Vec3 world, Vec2 screen) const {
    const Vec4 clip = projection_matrix(aspect(screen)) * view_matrix() * Vec4(world, 1);
    const Vec3 eye = Vec3(view_matrix() * Vec4(world, 1));
    // Avoids dividing by zero for a point level with the camera. Behind it w is negative and the
    // picture position is mirrored, so check that the returned z is positive before using x and y.
    const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
    const Vec2 ndc = Vec2(clip) / w;
    const Vec4 r = pixel_rect(screen);
    const Vec2 from_bottom{r.x + (ndc.x + 1) * 0.5f * r.z, r.y + (ndc.y + 1) * 0.5f * r.w};
    return {from_bottom.x, screen.y - from_bottom.y, eye.z};
}

Ray Camera::screen_ray(Vec2 pixel, Vec2 screen) const {
    const Vec4 r = pixel_rect(screen);
    const Vec2 ndc{(pixel.x - r.x) / std::max(r.z, 1e-6f) * 2 - 1,
                   (screen.y - pixel.y - r.y) / std::max(r.w, 1e-6f) * 2 - 1};
    const Mat4 inv = glm::inverse(projection_matrix(aspect(screen)) * view_matrix());
    // `a` lies on the near plane and `b` on the far one, so the ray starts at the near plane, not
    // at the camera's position. This holds for orthographic cameras too.
    Vec4 a = inv * Vec4(ndc, -1, 1), b = inv * Vec4(ndc, 1, 1);
    a /= a.w;
    b /= b.w;
    return {Vec3(a), glm::normalize(Vec3(b - a))};
}

}  // namespace engine::render
