#include "platform/vehicles/MotorbikeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/VehicleBody.h"

namespace platform {

DriveHandling MotorbikeController::handling() const {
  DriveHandling h;
  h.top_speed = top_speed;
  h.acceleration = acceleration;
  h.brake_deceleration = brake_deceleration;
  h.reverse_speed = reverse_speed;
  h.coast_deceleration = coast_deceleration;
  h.handbrake_deceleration = brake_deceleration * 0.6f;
  h.turn_rate = turn_rate;
  h.full_turn_speed = full_turn_speed;
  h.handbrake_turn_boost = 1.2f;
  return h;
}

void MotorbikeController::on_create() {
  engine::Rigidbody* b = vehicle_body(game_object(), body);
  if (!body && b) body = b;
  take_charge_of(b);
}

void MotorbikeController::on_physics_step() {
  engine::Rigidbody* b = vehicle_body(game_object(), body);
  take_charge_of(b);  // also a body added after this component
  const CarInput in = can_control ? DriverInput::of(world()).car() : CarInput{};
  if (body_state(b) == BodyState::Frozen) {
    drive_.stop();
    lean_ = 0.0f;
    return;
  }
  const float dt = world().time().fixed_delta();
  const DriveHandling h = handling();
  const engine::Vector3 v = drive_.step(transform(), h, in, dt);
  move_vehicle(game_object(), b, v, dt);
  const float pace = h.top_speed > 0.0f ? std::min(1.0f, std::fabs(drive_.speed) / h.top_speed) : 0.0f;
  lean_ = in.steer * max_lean * pace;
}

void MotorbikeController::reset_vehicle() {
  engine::Transform& t = transform();
  const engine::Vector3 heading = flat_forward(t);
  const float yaw = glm::length(heading) > 0.0f ? std::atan2(heading.x, heading.z) : 0.0f;
  t.set_rotation(glm::angleAxis(yaw, engine::Vector3(0, 1, 0)));
  drive_.stop();
  lean_ = 0.0f;
  if (engine::Rigidbody* b = vehicle_body(game_object(), body)) {
    b->velocity = engine::Vector3(0.0f);
    b->angular_velocity = engine::Vector3(0.0f);
  }
}

}  // namespace platform
