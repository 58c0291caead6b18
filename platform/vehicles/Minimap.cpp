/*
 * Follows the target's position and flat heading once a frame, after the normal updates, and
 * converts world points to map coordinates around that centre.
 */
#include "platform/vehicles/Minimap.h"

#include <cmath>

#include "engine/registry/Registry.h"
#include "platform/vehicles/GroundDrive.h"

namespace platform {

// Reached by name from scenes, scripts and the inspector.
namespace {
using M = Minimap;
const engine::Registration<M> registration("Minimap", [](auto& t) {
  t.field("target", &M::target)
      .field("world_span", &M::world_span)
      .field("rotate_with_target", &M::rotate_with_target)
      .read_only("view_center", &M::view_center)
      .read_only("view_heading", &M::view_heading);
});
}  // namespace

engine::Vector2 Minimap::map_point(const engine::Vector3& p) const {
  // With a span of 200, a point 50 m along +X from the centre maps to 0.5. A span of zero or less
  // divides by 1 instead.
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
    // A target pointing straight up or down has no heading, so the last one stays.
    if (glm::length(f) > 0.0f) heading_ = std::atan2(f.x, f.z) * engine::kRad2Deg;
  }
}

}  // namespace platform
