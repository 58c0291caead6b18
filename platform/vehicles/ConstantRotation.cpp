/*
 * Spins the object each frame about its local axis, scaled to unit length so that only
 * degrees_per_second sets the rate.
 */
#include "platform/vehicles/ConstantRotation.h"

#include "engine/core/World.h"

namespace platform {

void ConstantRotation::on_update() {
  const float len = glm::length(axis);
  if (len < 1e-6f) return;
  const float angle = degrees_per_second * world().time().delta() * engine::kDeg2Rad;
  engine::Transform& t = transform();
  t.set_local_rotation(t.local_rotation() * glm::angleAxis(angle, axis / len));
}

}  // namespace platform
