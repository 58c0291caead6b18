#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
constexpr float kMinMass = 1e-7f;
}

float Rigidbody::effective_mass() const { return mass > kMinMass ? mass : kMinMass; }

void Rigidbody::add_force(const Vector3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pending_force_ += force; break;
    case ForceMode::Acceleration: pending_force_ += force * effective_mass(); break;
    case ForceMode::Impulse: pending_velocity_change_ += force / effective_mass(); break;
    case ForceMode::VelocityChange: pending_velocity_change_ += force; break;
  }
}

void Rigidbody::add_explosion_force(float force, const Vector3& position, float radius, float upwards_modifier,
                                    ForceMode mode) {
  const Vector3 at = transform().position();
  const float distance = glm::length(at - position);
  if (!(distance < radius)) return;
  const Vector3 up(0.0f, 1.0f, 0.0f);
  Vector3 direction = at - (position - up * upwards_modifier);
  const float length = glm::length(direction);
  // A body sitting on the blast's apparent centre is thrown straight up.
  direction = length > 1e-6f ? direction / length : up;
  add_force(direction * (force * (1.0f - distance / radius)), mode);
}

void Rigidbody::on_enable() { world().physics().add(*this); }
void Rigidbody::on_disable() { world().physics().remove(*this); }

}  // namespace engine
