#include "platform/vehicles/AeroplaneController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/VehicleBoost.h"
#include "platform/vehicles/VehicleBody.h"

namespace platform {

void AeroplaneController::on_cloned(const engine::CloneMap& map) {
  body = map.remap(body);
  throttle_slider = map.remap(throttle_slider);
  controls = map.remap(controls);
}

void AeroplaneController::on_create() {
  engine::Rigidbody* b = vehicle_body(game_object(), body);
  if (!body && b) body = b;
  if (b) {
    take_charge_of(b);
    if (waits_on_ground) b->is_kinematic = true;
    charged_ = b;
  }
}

float AeroplaneController::throttle_level() const {
  if (immobilized_ || !controls_shown(controls)) return 0.0f;
  float set = throttle;
  if (const engine::Slider* s = throttle_slider.get()) set = s->normalized_value();
  if (!std::isfinite(set)) set = 0.0f;
  return std::clamp(set + DriverInput::of(world()).axis(throttle_axis), 0.0f, 1.0f);
}

engine::Vector3 AeroplaneController::velocity() const {
  const engine::Rigidbody* b = body.get();
  if (!b) b = game_object().get<engine::Rigidbody>();
  return b ? b->velocity : own_velocity_;
}

void AeroplaneController::immobilize() {
  immobilized_ = true;
  speed_ = 0.0f;
  own_velocity_ = engine::Vector3(0.0f);
  if (engine::Rigidbody* b = vehicle_body(game_object(), body)) {
    b->velocity = engine::Vector3(0.0f);
    b->angular_velocity = engine::Vector3(0.0f);
  }
}

void AeroplaneController::on_physics_step() {
  engine::Rigidbody* b = vehicle_body(game_object(), body);
  if (b && charged_.get() != b) {
    // A body that arrived after this component waits on the ground like one that was there.
    take_charge_of(b);
    if (waits_on_ground) b->is_kinematic = true;
    charged_ = b;
  }
  const BodyState state = body_state(b);
  if (immobilized_) {
    // Held at rest for good, whatever the body is set to later.
    if (state != BodyState::None) hold_frozen(*b);
    return;
  }
  if (state == BodyState::Frozen) {
    speed_ = 0.0f;
    own_velocity_ = engine::Vector3(0.0f);
    hold_frozen(*b);
    return;
  }
  const float dt = world().time().fixed_delta();
  DriverInput& input = DriverInput::of(world());
  const bool listening = controls_shown(controls);
  const float pitch = listening ? input.axis(pitch_axis) : 0.0f;
  const float roll = listening ? input.axis(roll_axis) : 0.0f;
  const float yaw = listening ? input.axis(yaw_axis) : 0.0f;

  const BoostFactors boost = VehicleBoost::on(world(), game_object());
  const float wanted = throttle_level() * max_speed * boost.speed;
  speed_ = speed_ < wanted ? std::min(wanted, speed_ + acceleration * boost.acceleration * dt)
                           : std::max(wanted, speed_ - deceleration * dt);

  engine::Transform& t = transform();
  if (pitch != 0.0f || roll != 0.0f || yaw != 0.0f)
    t.set_rotation(t.rotation() *
                   glm::angleAxis(yaw * yaw_rate * dt * engine::kDeg2Rad, engine::Vector3(0, 1, 0)) *
                   glm::angleAxis(pitch * pitch_rate * dt * engine::kDeg2Rad, engine::Vector3(1, 0, 0)) *
                   glm::angleAxis(-roll * roll_rate * dt * engine::kDeg2Rad, engine::Vector3(0, 0, 1)));
  const engine::Vector3 v = t.forward() * speed_;
  own_velocity_ = v;
  move_vehicle(game_object(), b, v, dt);
}

}  // namespace platform
