/*
 * Follows the target's position and heading in the late update, and maps world points relative to
 * that centre.
 */
#include "platform/vehicles/Minimap.h"

#include <cmath>

#include "platform/vehicles/GroundDrive.h"

namespace platform {

engine::Vector2 Minimap::map_point(const engine::Vector3& p) const {
  // With a span of 200, a point 50 m along +X from the centre maps to 0.5; points beyond the span
  // are not clamped.
  const float half = world_span > 0.0f ? world_span * 0.5f : 1.0f;
  return {(p.x - center_.x) / half, (p.z - center_.y) / half};
}

void Minimap::on_late_update() {
  const engine::GameObject* t = target.get();
  if (!t) return;
  const engine::Vector3 p = t->transform().position();
  center_ = {p.x, p.z};
  if (rotate_with_target) {
    const engine::Vector3 f = flat_forward(t->transform());
    // A target pointing straight up or down keeps the last heading.
    if (glm::length(f) > 0.0f) heading_ = std::atan2(f.x, f.z) * engine::kRad2Deg;
  }
}

}  // namespace platform
