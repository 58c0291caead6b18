#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "platform/vehicles/InputSource.h"

namespace platform {

// Handling of a ground vehicle. Speeds in m/s, rates in m/s² and degrees per second.
struct DriveHandling {
  float top_speed = 30.0f;
  float acceleration = 6.0f;           // at full throttle
  float brake_deceleration = 12.0f;    // at full brake
  float reverse_speed = 8.0f;
  float coast_deceleration = 1.5f;     // rolling to a stop with no pedal
  float handbrake_deceleration = 9.0f;
  float turn_rate = 60.0f;             // at full lock, once rolling
  float full_turn_speed = 5.0f;        // below this speed the turn rate scales down
  float handbrake_turn_boost = 1.5f;
};

// The kinematic model shared by the ground vehicles: a signed speed along the heading and a
// heading that turns about the world vertical. No tyres, no slip; enough for a driver or a
// bot to reach a place in a predictable time.
class GroundDrive {
 public:
  float speed = 0.0f;  // negative when reversing

  // Advances the speed, turns `t` and returns the velocity for this step.
  engine::Vector3 step(engine::Transform& t, const DriveHandling& h, const CarInput& in, float dt);
  void stop() { speed = 0.0f; }
};

// The heading of `t` laid flat on the ground (zero when it points straight up or down).
engine::Vector3 flat_forward(const engine::Transform& t);

}  // namespace platform
