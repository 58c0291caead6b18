#include "platform/vehicles/VehicleBody.h"

#include <cmath>

namespace platform {

BodyState body_state(const engine::Rigidbody* body) {
  if (!body || !body->enabled()) return BodyState::None;
  return body->is_kinematic ? BodyState::Frozen : BodyState::Free;
}

engine::Rigidbody* vehicle_body(engine::GameObject& object, const engine::Ref<engine::Rigidbody>& named) {
  if (engine::Rigidbody* b = named.get()) return b;
  return object.get<engine::Rigidbody>();
}

bool controls_shown(const engine::Ref<engine::GameObject>& controls) {
  if (!controls.raw()) return true;
  const engine::GameObject* c = controls.get();
  return c && c->active_in_hierarchy();
}

void hold_frozen(engine::Rigidbody& body) {
  body.velocity = engine::Vector3(0.0f);
  body.angular_velocity = engine::Vector3(0.0f);
}

void take_charge_of(engine::Rigidbody* body) {
  if (body) body->use_gravity = false;
}

void bind_vehicle_body(engine::GameObject& object, engine::Ref<engine::Rigidbody>& named) {
  engine::Rigidbody* b = vehicle_body(object, named);
  if (!named && b) named = b;
  take_charge_of(b);
}

bool drive_ground_vehicle(engine::GameObject& object, const engine::Ref<engine::Rigidbody>& named, GroundDrive& drive,
                          const DriveHandling& handling, const CarInput& input, float dt) {
  engine::Rigidbody* b = vehicle_body(object, named);
  take_charge_of(b);  // also a body added after the controller
  if (body_state(b) == BodyState::Frozen) {
    drive.stop();
    hold_frozen(*b);
    return false;
  }
  const engine::Vector3 v = drive.step(object.transform(), handling, input, dt);
  return move_vehicle(object, b, v, dt);
}

void reset_ground_vehicle(engine::GameObject& object, const engine::Ref<engine::Rigidbody>& named, GroundDrive& drive) {
  engine::Transform& t = object.transform();
  const engine::Vector3 heading = flat_forward(t);
  const float yaw = glm::length(heading) > 0.0f ? std::atan2(heading.x, heading.z) : 0.0f;
  t.set_rotation(glm::angleAxis(yaw, engine::Vector3(0, 1, 0)));
  drive.stop();
  if (engine::Rigidbody* b = vehicle_body(object, named)) {
    b->velocity = engine::Vector3(0.0f);
    b->angular_velocity = engine::Vector3(0.0f);
  }
}

bool move_vehicle(engine::GameObject& object, engine::Rigidbody* body, const engine::Vector3& velocity, float dt) {
  switch (body_state(body)) {
    case BodyState::Frozen:
      return false;
    case BodyState::Free:
      body->velocity = velocity;
      return true;
    case BodyState::None:
      object.transform().translate(velocity * dt);
      return true;
  }
  return true;
}

}  // namespace platform
