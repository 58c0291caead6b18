#include "platform/vehicles/CarController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/VehicleBody.h"

namespace platform {

namespace {
engine::ProcessValue<CarBehaviour>& preset() {
  static engine::ProcessValue<CarBehaviour> value(CarBehaviour::Simulator);
  return value;
}
}  // namespace

void CarController::set_behaviour(CarBehaviour behaviour) { preset() = behaviour; }
CarBehaviour CarController::behaviour() { return preset().get(); }

DriveHandling CarController::handling() const {
  DriveHandling h;
  h.top_speed = top_speed;
  h.acceleration = acceleration;
  h.brake_deceleration = brake_deceleration;
  h.reverse_speed = reverse_speed;
  h.coast_deceleration = coast_deceleration;
  h.handbrake_deceleration = handbrake_deceleration;
  h.turn_rate = turn_rate;
  switch (behaviour()) {
    case CarBehaviour::Simulator:  // heavy: slow to pick up, wide turns
      h.acceleration *= 0.8f;
      h.turn_rate *= 0.75f;
      h.coast_deceleration *= 0.6f;
      break;
    case CarBehaviour::Racing:  // quick and fast, stiff steering
      h.top_speed *= 1.15f;
      h.acceleration *= 1.2f;
      h.turn_rate *= 0.9f;
      break;
    case CarBehaviour::SemiArcade:  // forgiving: sharp turns, strong brakes, turns at low speed
      h.acceleration *= 1.1f;
      h.brake_deceleration *= 1.25f;
      h.turn_rate *= 1.3f;
      h.full_turn_speed = 2.0f;
      break;
  }
  return h;
}

void CarController::on_cloned(const engine::CloneMap& map) { body = map.remap(body); }

void CarController::on_create() {
  engine::Rigidbody* b = vehicle_body(game_object(), body);
  if (!body && b) body = b;
  take_charge_of(b);
}

void CarController::on_physics_step() {
  engine::Rigidbody* b = vehicle_body(game_object(), body);
  take_charge_of(b);  // also a body added after this component
  last_input_ = can_control ? DriverInput::of(world()).car() : CarInput{};
  if (body_state(b) == BodyState::Frozen) {
    drive_.stop();
    return;
  }
  const float dt = world().time().fixed_delta();
  const engine::Vector3 v = drive_.step(transform(), handling(), last_input_, dt);
  move_vehicle(game_object(), b, v, dt);
}

void CarController::reset_vehicle() {
  engine::Transform& t = transform();
  const engine::Vector3 heading = flat_forward(t);
  const float yaw = glm::length(heading) > 0.0f ? std::atan2(heading.x, heading.z) : 0.0f;
  t.set_rotation(glm::angleAxis(yaw, engine::Vector3(0, 1, 0)));
  drive_.stop();
  if (engine::Rigidbody* b = vehicle_body(game_object(), body)) {
    b->velocity = engine::Vector3(0.0f);
    b->angular_velocity = engine::Vector3(0.0f);
  }
}

}  // namespace platform
