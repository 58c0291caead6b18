/*
 * Free functions that find the body a vehicle drives, tell whether it can move, and stop it, stand
 * it up or turn it level. They keep no state between calls: the reference to the body and the
 * warning flag belong to the caller.
 */
#include "platform/vehicles/VehicleBody.h"

#include <cmath>

#include "engine/core/World.h"
#include "platform/vehicles/GroundDrive.h"

namespace platform {

// A disabled body counts as none, the same test missing_body makes.
BodyState body_state(const engine::Rigidbody* body) {
  if (!body || !body->enabled()) return BodyState::None;
  return body->is_kinematic ? BodyState::Frozen : BodyState::Free;
}

engine::Rigidbody* vehicle_body(engine::GameObject& object, const engine::Ref<engine::Rigidbody>& named) {
  if (engine::Rigidbody* b = named.get()) return b;
  return object.get<engine::Rigidbody>();
}

void bind_vehicle_body(engine::GameObject& object, engine::Ref<engine::Rigidbody>& named) {
  engine::Rigidbody* b = vehicle_body(object, named);
  if (!named && b) named = b;
}

bool controls_shown(const engine::Ref<engine::GameObject>& controls) {
  // An unset reference listens, but one that is set and no longer resolves counts as hidden.
  if (!controls.raw()) return true;
  const engine::GameObject* c = controls.get();
  return c && c->active_in_hierarchy();
}

void hold_frozen(engine::Rigidbody& body) {
  body.velocity = engine::Vector3(0.0f);
  body.angular_velocity = engine::Vector3(0.0f);
}

void reset_upright(engine::GameObject& object, engine::Rigidbody* body) {
  engine::Transform& t = object.transform();
  const engine::Vector3 heading = flat_forward(t);
  // Yaw runs from +Z towards +X: a heading of (1, 0, 0) gives atan2(1, 0), 90 degrees. A
  // zero-length heading falls back to yaw 0.
  const float yaw = glm::length(heading) > 0.0f ? std::atan2(heading.x, heading.z) : 0.0f;
  t.set_rotation(glm::angleAxis(yaw, engine::Vector3(0, 1, 0)));
  if (body) hold_frozen(*body);
}

void level_out(engine::Rigidbody& body, float stiffness, float damping) {
  const engine::Vector3 world_up(0.0f, 1.0f, 0.0f);
  const engine::Vector3 up = body.transform().up();
  const engine::Vector3 axis = glm::cross(up, world_up);
  const float s = glm::length(axis);
  const float angle = std::atan2(s, glm::dot(up, world_up));
  // Near-parallel vectors give no usable axis to divide by, so the righting term is zero and the
  // damping acts alone.
  const engine::Vector3 turn = s > 1e-6f ? axis / s * angle : engine::Vector3(0.0f);
  const engine::Vector3 spin = body.angular_velocity;
  // Spin about the world's vertical is taken out, so the damping does not slow a turn.
  const engine::Vector3 tumbling = spin - world_up * glm::dot(spin, world_up);
  body.add_torque(turn * stiffness - tumbling * damping, engine::ForceMode::Acceleration);
}

bool missing_body(const engine::Component& vehicle, const engine::Rigidbody* body, bool& warned) {
  if (body && body->enabled()) {
    // Finding a usable body rearms the warning, so a later loss is logged again.
    warned = false;
    return false;
  }
  if (!warned)
    vehicle.world().log().warning("'" + vehicle.game_object().name() + "' has no Rigidbody to drive: it stands");
  warned = true;
  return true;
}

}  // namespace platform
