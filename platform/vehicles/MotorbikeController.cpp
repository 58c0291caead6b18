#include "platform/vehicles/MotorbikeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/VehicleBody.h"
#include "platform/vehicles/VehicleBoost.h"

namespace platform {

// Reached by name from scenes, scripts and the inspector.
namespace {
using M = MotorbikeController;
const engine::Registration<M> registration("MotorbikeController", [](auto& t) {
  t.field("body", &M::body)
      .field("controls", &M::controls)
      .field("top_speed", &M::top_speed)
      .field("acceleration", &M::acceleration)
      .field("brake_deceleration", &M::brake_deceleration)
      .field("reverse_speed", &M::reverse_speed)
      .field("coast_deceleration", &M::coast_deceleration)
      .field("turn_rate", &M::turn_rate)
      .field("full_turn_speed", &M::full_turn_speed)
      .field("max_lean", &M::max_lean)
      .field("can_control", &M::can_control)
      .read_only("speed", &M::speed)
      .read_only("lean", &M::lean)
      .read_only("listening", &M::listening)
      .op("reset_vehicle", &M::reset_vehicle);
});
}  // namespace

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

namespace {

// Holds a two-wheeler's roll level: an angular acceleration about its heading against the lean
// and against the rate it leans at.
void keep_upright(engine::Rigidbody& b) {
  constexpr float kStiffness = 60.0f;  // per second squared
  constexpr float kDamping = 12.0f;    // per second
  const engine::Transform& t = b.transform();
  const engine::Vector3 forward = t.forward();
  const engine::Vector3 up = t.up();
  // Roll: how far the bike's up has turned about its heading away from the world's up.
  const engine::Vector3 level_right = glm::cross(engine::Vector3(0, 1, 0), forward);
  if (glm::length(level_right) < 1e-3f) return;  // nose straight up or down: nothing to level
  const engine::Vector3 right = glm::normalize(level_right);
  const float roll = std::atan2(glm::dot(up, right), glm::dot(up, glm::cross(forward, right)));
  const float roll_rate = glm::dot(b.angular_velocity, forward);
  b.add_torque(forward * (roll * kStiffness - roll_rate * kDamping), engine::ForceMode::Acceleration);
}

}  // namespace

void MotorbikeController::on_physics_step() {
  const CarInput in = listening() ? DriverInput::of(world()).car() : CarInput{};
  engine::Rigidbody* b = vehicle_body(game_object(), body);
  lean_ = 0.0f;
  if (missing_body(*this, b, warned_no_body_)) return;
  const auto wheels = vehicle_wheels(*b, WheelPlan::Motorbike, tyres, wheel_positions);
  if (balanced_.get() != b) {
    // A bike's weight sits low, at its axles: pulling away must not stand it on its tail.
    if (b->center_of_mass == engine::Vector3(0.0f) && !wheels.empty())
      b->center_of_mass = engine::Vector3(0.0f, wheels.front().position.y - wheels.front().suspension_rest, 0.0f);
    balanced_ = b;
  }
  engine::WheelSet& set = wheel_set_for(*b, wheels);
  if (body_state(b) == BodyState::Frozen) {
    hold_frozen(*b);
    drive_.stop(set, *b);
    return;
  }
  WheelRoles roles;
  roles.steered = {0};
  for (std::size_t i = 1; i < wheels.size(); ++i) {
    roles.driven.push_back(i);
    roles.rear.push_back(i);
  }
  if (wheels.size() >= 2) roles.wheelbase = std::fabs(wheels.front().position.z - wheels.back().position.z);
  const DriveHandling h = handling();
  drive_.step(set, *b, roles, h, in);
  keep_upright(*b);
  const float pace = h.top_speed > 0.0f ? std::min(1.0f, std::fabs(drive_.speed) / h.top_speed) : 0.0f;
  lean_ = in.clamped().steer * max_lean * pace;
}

void MotorbikeController::reset_vehicle() {
  reset_upright(game_object(), vehicle_body(game_object(), body));
  drive_.speed = 0.0f;
  lean_ = 0.0f;
}

}  // namespace platform
