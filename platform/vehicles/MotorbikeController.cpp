#include "platform/vehicles/MotorbikeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/VehicleBoost.h"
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
  const BoostFactors boost = VehicleBoost::on(world(), game_object());
  h.top_speed *= boost.speed;
  h.acceleration *= boost.acceleration;
  return h;
}

bool MotorbikeController::listening() const { return can_control && controls_shown(controls); }

void MotorbikeController::on_create() { bind_vehicle_body(game_object(), body); }

void MotorbikeController::on_physics_step() {
  const CarInput in = listening() ? DriverInput::of(world()).car() : CarInput{};
  const DriveHandling h = handling();
  if (!drive_ground_vehicle(game_object(), body, drive_, h, in, world().time().fixed_delta())) {
    lean_ = 0.0f;
    return;
  }
  const float pace = h.top_speed > 0.0f ? std::min(1.0f, std::fabs(drive_.speed) / h.top_speed) : 0.0f;
  lean_ = in.steer * max_lean * pace;
}

void MotorbikeController::reset_vehicle() {
  reset_ground_vehicle(game_object(), body, drive_);
  lean_ = 0.0f;
}

}  // namespace platform
