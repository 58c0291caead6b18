/*
 * Turns the object a little further each frame about an axis in its own local space, scaled by
 * frame time.
 */
#include "platform/vehicles/ConstantRotation.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"

namespace platform {

// Reached by name from scenes, scripts and the inspector.
namespace {
using R = ConstantRotation;
const engine::Registration<R> registration("ConstantRotation", [](auto& t) {
  t.field("axis", &R::axis).field("degrees_per_second", &R::degrees_per_second);
});
}  // namespace

void ConstantRotation::on_update() {
  const float len = glm::length(axis);
  // A near-zero axis gives no direction, and dividing by its length below would spoil the
  // rotation.
  if (len < 1e-6f) return;
  const float angle = degrees_per_second * world().time().delta() * engine::kDeg2Rad;
  engine::Transform& t = transform();
  t.set_local_rotation(t.local_rotation() * glm::angleAxis(angle, axis / len));
}

}  // namespace platform
