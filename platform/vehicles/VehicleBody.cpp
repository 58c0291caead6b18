#include "platform/vehicles/VehicleBody.h"

namespace platform {

BodyState body_state(const engine::Rigidbody* body) {
  if (!body || !body->enabled()) return BodyState::None;
  return body->is_kinematic ? BodyState::Frozen : BodyState::Free;
}

engine::Rigidbody* vehicle_body(engine::GameObject& object, const engine::Ref<engine::Rigidbody>& named) {
  if (engine::Rigidbody* b = named.get()) return b;
  return object.get<engine::Rigidbody>();
}

void take_charge_of(engine::Rigidbody* body) {
  if (body) body->use_gravity = false;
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
