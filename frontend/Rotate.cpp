/*
 * Turns the object every frame from three per-axis rates until a flag stops it, and registers the
 * component under its field names.
 */
#include "frontend/Rotate.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"

namespace game {

namespace {
const engine::Registration<Rotate> registration("Rotate", [](auto& t) {
  // "rot" has no storage of its own: reading it assembles the three rates, and writing it
  // overwrites them.
  t.field("rot_x", &Rotate::rot_x)
      .field("rot_y", &Rotate::rot_y)
      .field("rot_z", &Rotate::rot_z)
      .field("rot", &Rotate::rot, &Rotate::set_rot)
      .field("speed", &Rotate::speed)
      .field("stopped", &Rotate::stopped)
      .op("StopRotation", &Rotate::StopRotation);
});
}  // namespace

void Rotate::on_update() {
  if (stopped) return;
  // With rot_y 90, speed 2 and a frame of 0.02 real seconds, the step is 90 * 2 * 0.02 = 3.6
  // degrees.
  transform().rotate(rot() * (speed * world().time().real_delta()), engine::Space::Self);
}

void Rotate::StopRotation() { stopped = true; }

void Rotate::set_rot(const engine::Vector3& degrees_per_second) {
  rot_x = degrees_per_second.x;
  rot_y = degrees_per_second.y;
  rot_z = degrees_per_second.z;
}

}  // namespace game
