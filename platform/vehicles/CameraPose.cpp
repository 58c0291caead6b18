#include "platform/vehicles/CameraPose.h"

#include <cmath>

namespace platform {

engine::Quaternion look_rotation(const engine::Vector3& dir) {
  const float len = glm::length(dir);
  if (len < 1e-5f) return engine::kIdentityRotation;
  const engine::Vector3 d = dir / len;
  // Yaw about Y, then pitch about the local X: forward +Z, so a positive pitch looks down.
  const float yaw = std::atan2(d.x, d.z);
  const float pitch = -std::asin(std::fmax(-1.0f, std::fmin(1.0f, d.y)));
  return glm::angleAxis(yaw, engine::Vector3(0, 1, 0)) * glm::angleAxis(pitch, engine::Vector3(1, 0, 0));
}

void look_from(engine::Transform& camera, const engine::Vector3& from, const engine::Vector3& at) {
  camera.set_position(from);
  camera.set_rotation(look_rotation(at - from));
}

}  // namespace platform
