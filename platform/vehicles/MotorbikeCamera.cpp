#include "platform/vehicles/MotorbikeCamera.h"

#include "platform/vehicles/CameraPose.h"
#include "platform/vehicles/GroundDrive.h"

namespace platform {

void MotorbikeCamera::on_late_update() {
  engine::GameObject* t = target.get();
  if (!t) return;
  const engine::Transform& tt = t->transform();
  engine::Vector3 back = flat_forward(tt);
  if (glm::length(back) == 0.0f) back = engine::Vector3(0, 0, 1);
  const engine::Vector3 at = tt.position();
  look_from(transform(), at - back * distance + engine::Vector3(0, height, 0), at);
}

}  // namespace platform
