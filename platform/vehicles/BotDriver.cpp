#include "platform/vehicles/BotDriver.h"

#include <algorithm>
#include <cmath>

namespace platform {

void BotDriver::poll(engine::World&, InputFrame& out) {
  out = {};
  out.set_axis("Vertical", 0.0f);
  out.set_axis("Horizontal", 0.0f);
  engine::GameObject* v = vehicle.get();
  if (!v) return;
  const engine::Transform& t = v->transform();
  engine::Vector3 to = destination - t.position();
  to.y = 0.0f;
  const float dist = glm::length(to);
  arrived_ = dist <= arrive_radius;
  if (arrived_) {
    out.car.brake = 1.0f;
    return;
  }
  // Heading error in the vehicle's own frame: positive means the goal is to the right.
  const engine::Vector3 local = glm::inverse(t.rotation()) * to;
  const float angle = std::atan2(local.x, local.z) * engine::kRad2Deg;
  const float steer = std::clamp(angle / std::max(full_steer_angle, 1.0f), -1.0f, 1.0f);
  // Ease off while the goal is behind, so the turn stays tight.
  const float throttle = cruise_throttle * (std::fabs(angle) > 100.0f ? 0.4f : 1.0f);
  out.car.throttle = throttle;
  out.car.steer = steer;
  out.set_axis("Vertical", throttle);
  out.set_axis("Horizontal", steer);
}

}  // namespace platform
