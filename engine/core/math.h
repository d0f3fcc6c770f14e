#pragma once
// Vector maths for the whole game. World axes: +X right, +Y up, +Z forward.
// Angles are degrees wherever the game sees them; rotations are unit quaternions.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
/// Linear RGBA, each channel 0..1.
using Color = glm::vec4;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

/// Rotation from Euler angles in degrees, applied about Z, then X, then Y.
Quat quat_from_euler(Vec3 degrees);
/// Euler angles in degrees (each 0..360) of a rotation, inverse of quat_from_euler.
Vec3 euler_from_quat(Quat q);
/// Rotation whose forward (+Z) points along `forward` with +Y as close to `up` as possible.
Quat look_rotation(Vec3 forward, Vec3 up = kUp);
/// Rotation of `degrees` about `axis` (any length but zero).
Quat angle_axis(float degrees, Vec3 axis);

}  // namespace engine
