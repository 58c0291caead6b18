#include "platform/vehicles/AeroplaneController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/GroundDrive.h"
#include "platform/vehicles/VehicleBody.h"
#include "platform/vehicles/VehicleBoost.h"

namespace platform {

// Reached by name from scenes, scripts and the inspector.
namespace {
using A = AeroplaneController;
const engine::Registration<A> registration("AeroplaneController", [](auto& t) {
  t.field("body", &A::body)
      .field("throttle_slider", &A::throttle_slider)
      .field("controls", &A::controls)
      .field("pitch_axis", &A::pitch_axis)
      .field("roll_axis", &A::roll_axis)
      .field("yaw_axis", &A::yaw_axis)
      .field("throttle_axis", &A::throttle_axis)
      .field("waits_on_ground", &A::waits_on_ground)
      .field("throttle", &A::throttle)
      .field("max_speed", &A::max_speed)
      .field("acceleration", &A::acceleration)
      .field("deceleration", &A::deceleration)
      .field("takeoff_speed", &A::takeoff_speed)
      .field("pitch_rate", &A::pitch_rate)
      .field("roll_rate", &A::roll_rate)
      .field("yaw_rate", &A::yaw_rate)
      .field("nose_wheel_angle", &A::nose_wheel_angle)
      .read_only("immobilized", &A::immobilized)
      .read_only("velocity", &A::velocity)
      .read_only("speed", &A::speed)
      .read_only("throttle_level", &A::throttle_level)
      .op("immobilize", &A::immobilize);
});
}  // namespace

void AeroplaneController::on_cloned(const engine::CloneMap& map) {
  body = map.remap(body);
  throttle_slider = map.remap(throttle_slider);
  controls = map.remap(controls);
}

void AeroplaneController::on_create() {
  engine::Rigidbody* b = vehicle_body(game_object(), body);
  if (!body && b) body = b;
  if (b) {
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
  return b ? b->velocity : engine::Vector3(0.0f);
}

void AeroplaneController::immobilize() {
  immobilized_ = true;
  speed_ = 0.0f;
  if (engine::Rigidbody* b = vehicle_body(game_object(), body)) hold_frozen(*b);
}

void AeroplaneController::on_physics_step() {
  engine::Rigidbody* b = vehicle_body(game_object(), body);
  if (b && charged_.get() != b) {
    // A body that arrived after this component waits on the ground like one that was there.
    if (waits_on_ground) b->is_kinematic = true;
    charged_ = b;
  }
  if (missing_body(*this, b, warned_no_body_)) return;
  engine::WheelSet& gear = wheel_set_for(*b, vehicle_wheels(*b, WheelPlan::Aeroplane, tyres, wheel_positions));
  GroundDrive idle;
  if (immobilized_) {
    // A wreck: no thrust, no lift, no control, whatever its body is set to later; it stopped
    // dead where it crashed (immobilize) and lies there.
    idle.stop(gear, *b);
    return;
  }
  if (body_state(b) == BodyState::Frozen) {
    speed_ = 0.0f;
    hold_frozen(*b);
    idle.stop(gear, *b);
    return;
  }
  fly(*b, gear);
}

void AeroplaneController::fly(engine::Rigidbody& b, engine::WheelSet& gear) {
  constexpr float kGravity = 9.81f;
  constexpr float kTurnToNose = 1.5f;  // per second: how fast the air turns the path to the nose
  constexpr float kControlResponse = 6.0f;  // per second: how fast the rates follow the stick
  const float dt = static_cast<float>(world().time().fixed_delta());
  DriverInput& input = DriverInput::of(world());
  const bool listening = controls_shown(controls);
  const float pitch = listening ? input.axis(pitch_axis) : 0.0f;
  const float roll = listening ? input.axis(roll_axis) : 0.0f;
  const float yaw = listening ? input.axis(yaw_axis) : 0.0f;

  const engine::Transform& t = transform();
  const engine::Vector3 nose = t.forward();
  const engine::Vector3 v = b.velocity;
  const float forward = glm::dot(v, nose);
  speed_ = forward;
  const float lift_speed = std::max(takeoff_speed, 1.0f);
  const float airflow = std::clamp(forward / lift_speed, 0.0f, 1.0f);

  // Thrust: towards the throttle's speed at the plane's pick-up, slowing at its deceleration.
  const BoostFactors boost = VehicleBoost::on(world(), game_object());
  const float wanted = throttle_level() * max_speed * boost.speed;
  const float change = std::clamp((wanted - forward) / dt, -std::max(0.0f, deceleration),
                                  std::max(0.0f, acceleration) * boost.acceleration);
  b.add_force(nose * change, engine::ForceMode::Acceleration);

  // Lift along the plane's up, from nothing at rest to its weight at take-off speed.
  b.add_force(t.up() * (kGravity * airflow * airflow), engine::ForceMode::Acceleration);

  // The air turns the path towards the nose, more the faster it flows.
  const engine::Vector3 across = v - nose * forward;
  b.add_force(-across * std::min(1.0f, kTurnToNose * airflow * dt), engine::ForceMode::VelocityChange);

  // Control: the turn rates follow the stick (pitch about the wings, yaw about the plane's up,
  // roll about its nose), with full authority once the air carries it.
  const engine::Vector3 wanted_rates = t.right() * (pitch * pitch_rate * engine::kDeg2Rad) +
                                       t.up() * (yaw * yaw_rate * engine::kDeg2Rad) -
                                       nose * (roll * roll_rate * engine::kDeg2Rad);
  const float follow = std::min(1.0f, kControlResponse * dt) * airflow;
  b.add_torque((wanted_rates - b.angular_velocity) * follow, engine::ForceMode::VelocityChange);

  // Rolling on the ground: free wheels, the nose wheel steering with the yaw axis, a light
  // brake once the throttle is closed so that it comes to a stand.
  const float hold = throttle_level() <= 0.0f ? std::max(b.mass, 1e-3f) * 0.5f : 0.0f;
  for (std::size_t i = 0; i < gear.wheels.size(); ++i) {
    gear.set_drive(i, 0.0f);
    gear.set_brake(i, hold);
    gear.set_steer(i, i == 0 ? yaw * nose_wheel_angle : 0.0f);
  }
}

}  // namespace platform
