#pragma once
// Vector, quaternion and matrix types of the engine. glm does the arithmetic; the engine's
// conventions: Y-up world, views look down -Z, OpenGL clip space, Euler angles in degrees
// applied about Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

// Rotation from Euler angles in degrees: Z first, then X, then Y.
inline Quaternion euler(const Vector3& degrees) {
  const Vector3 r = degrees * kDeg2Rad;
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}
inline Quaternion euler(float x, float y, float z) { return euler(Vector3(x, y, z)); }

inline const Quaternion kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
