#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelSet.h"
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
  float full_turn_speed = 5.0f;        // up to this speed the wheels may turn to full lock
  float handbrake_turn_boost = 1.5f;
  float max_steer_angle = 35.0f;       // degrees the steered wheels turn at most
};

// What each wheel of a wheel set does: the steered ones (front), the driven ones, and those
// the handbrake locks (rear); `wheelbase` is the distance between the front and rear axles.
struct WheelRoles {
  std::vector<std::size_t> steered, driven, rear;
  float wheelbase = 2.5f;
};

// Drives a wheeled body like its driver asks: engine force on the driven wheels up to the top
// speed (and the reverse speed backwards), brakes that slow it and then reverse it, a rolling
// drag with no pedal, a handbrake that locks the rear wheels (they slide, the turn tightens),
// and steering that turns the car at about `turn_rate` once it rolls. The tyres, the springs
// and the ground do the rest.
class GroundDrive {
 public:
  float speed = 0.0f;  // along the heading at the last step; negative when reversing

  // Sets the wheels for one physics step.
  void step(engine::WheelSet& wheels, const engine::Rigidbody& body, const WheelRoles& roles, const DriveHandling& h,
            const CarInput& in);
  // No drive, no steering, brakes holding: the vehicle stands.
  void stop(engine::WheelSet& wheels, const engine::Rigidbody& body);
};

// The heading of `t` laid flat on the ground (zero when it points straight up or down).
engine::Vector3 flat_forward(const engine::Transform& t);

}  // namespace platform
