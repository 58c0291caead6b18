#include "platform/vehicles/GroundDrive.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace platform {

namespace {

constexpr float kGravity = 9.81f;

// Engine force fades out over the last few metres per second below a limit, so the speed
// settles on the limit instead of hunting around it.
float fade(float margin, float limit) { return std::clamp(margin / std::max(0.5f, 0.05f * limit), 0.0f, 1.0f); }

float mass_of(const engine::Rigidbody& body) { return body.mass > 1e-3f ? body.mass : 1e-3f; }

}  // namespace

engine::Vector3 flat_forward(const engine::Transform& t) {
  engine::Vector3 f = t.forward();
  f.y = 0.0f;
  const float len = glm::length(f);
  return len > 1e-4f ? f / len : engine::Vector3(0.0f);
}

void GroundDrive::step(engine::WheelSet& wheels, const engine::Rigidbody& body, const WheelRoles& roles,
                       const DriveHandling& h, const CarInput& raw) {
  const CarInput in = raw.clamped();
  const float s = glm::dot(body.velocity, body.transform().forward());
  speed = s;
  const float m = mass_of(body);
  const float top = std::max(0.0f, h.top_speed);
  const float reverse = std::max(0.0f, h.reverse_speed);

  float drive = 0.0f;  // newtons for the whole vehicle, forward positive
  float brake = 0.0f;  // newtons shared by every wheel
  if (in.throttle > 0.0f) {
    if (s < -0.5f) {
      brake += m * h.brake_deceleration * in.throttle;  // rolling backwards: the throttle brakes first
    } else if (s < top) {
      drive += m * h.acceleration * in.throttle * fade(top - s, top);
    } else {
      brake += m * h.brake_deceleration * 0.5f;  // over the top speed (a boost ended): back down
    }
  }
  if (in.brake > 0.0f) {
    if (s > 0.5f) {
      brake += m * h.brake_deceleration * in.brake;
    } else if (in.throttle <= 0.0f) {
      // A held brake at a standstill reverses.
      if (s > -reverse)
        drive -= m * h.acceleration * 0.5f * in.brake * fade(reverse + s, reverse);
      else
        brake += m * h.brake_deceleration * 0.5f;
    }
  }
  if (in.throttle <= 0.0f && in.brake <= 0.0f) brake += m * h.coast_deceleration;

  const std::size_t n = wheels.wheels.size();
  const float per_driven = roles.driven.empty() ? 0.0f : drive / static_cast<float>(roles.driven.size());
  const float per_wheel = n == 0 ? 0.0f : brake / static_cast<float>(n);
  for (std::size_t i = 0; i < n; ++i) {
    wheels.set_drive(i, 0.0f);
    wheels.set_brake(i, per_wheel);
    wheels.set_steer(i, 0.0f);
  }
  for (std::size_t i : roles.driven) wheels.set_drive(i, per_driven);
  if (in.handbrake && !roles.rear.empty()) {
    const float lock = m * h.handbrake_deceleration / static_cast<float>(roles.rear.size());
    for (std::size_t i : roles.rear) {
      wheels.set_drive(i, 0.0f);  // a driven wheel with force does not brake
      wheels.set_brake(i, per_wheel + lock);
    }
  }

  // The wheel angle that turns the car at the turn rate at this speed (v / wheelbase · tan a),
  // up to full lock.
  const float rate = h.turn_rate * (in.handbrake ? h.handbrake_turn_boost : 1.0f) * engine::kDeg2Rad;
  const float pace = std::max({std::fabs(s), h.full_turn_speed, 0.5f});
  const float angle =
      std::min(std::atan(std::max(0.0f, rate) * roles.wheelbase / pace) * engine::kRad2Deg, h.max_steer_angle);
  for (std::size_t i : roles.steered) wheels.set_steer(i, in.steer * angle);
}

void GroundDrive::stop(engine::WheelSet& wheels, const engine::Rigidbody& body) {
  speed = 0.0f;
  const float hold = mass_of(body) * kGravity;
  for (std::size_t i = 0; i < wheels.wheels.size(); ++i) {
    wheels.set_drive(i, 0.0f);
    wheels.set_brake(i, hold);
    wheels.set_steer(i, 0.0f);
  }
}

}  // namespace platform
