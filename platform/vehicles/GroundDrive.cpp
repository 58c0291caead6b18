#include "platform/vehicles/GroundDrive.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
float toward_zero(float v, float amount) { return v > 0.0f ? std::max(0.0f, v - amount) : std::min(0.0f, v + amount); }
}  // namespace

engine::Vector3 flat_forward(const engine::Transform& t) {
  engine::Vector3 f = t.forward();
  f.y = 0.0f;
  const float len = glm::length(f);
  return len > 1e-4f ? f / len : engine::Vector3(0.0f);
}

engine::Vector3 GroundDrive::step(engine::Transform& t, const DriveHandling& h, const CarInput& raw, float dt) {
  const CarInput in = raw.clamped();
  float s = speed;
  if (in.throttle > 0.0f) {
    // Throttle while rolling backwards first brakes.
    s = s < 0.0f ? std::min(0.0f, s + h.brake_deceleration * in.throttle * dt) : s + h.acceleration * in.throttle * dt;
  }
  if (in.brake > 0.0f) {
    if (s > 0.0f)
      s = std::max(0.0f, s - h.brake_deceleration * in.brake * dt);
    else if (in.throttle <= 0.0f)
      s -= h.acceleration * 0.5f * in.brake * dt;  // a held brake at rest reverses
  }
  if (in.throttle <= 0.0f && in.brake <= 0.0f) s = toward_zero(s, h.coast_deceleration * dt);
  if (in.handbrake) s = toward_zero(s, h.handbrake_deceleration * dt);
  s = std::clamp(s, -std::max(0.0f, h.reverse_speed), std::max(0.0f, h.top_speed));
  speed = s;

  // A standing vehicle does not turn; reversing turns the other way, as a car does.
  const float grip = h.full_turn_speed > 0.0f ? std::min(1.0f, std::fabs(s) / h.full_turn_speed) : 1.0f;
  float yaw = in.steer * h.turn_rate * grip * dt * (s < 0.0f ? -1.0f : 1.0f);
  if (in.handbrake) yaw *= h.handbrake_turn_boost;
  if (yaw != 0.0f) t.set_rotation(glm::angleAxis(yaw * engine::kDeg2Rad, engine::Vector3(0, 1, 0)) * t.rotation());
  return flat_forward(t) * s;
}

}  // namespace platform
