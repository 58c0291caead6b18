/*
 * Collects pushes and turns on a body until the physics takes them; nothing here changes the
 * velocity itself. Each request is checked for finite values, converted for its mode and summed,
 * so several calls before a step add up. An explosion is reduced to one such push. Enabling and
 * disabling the component registers it with the world's physics and removes it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
constexpr float kMinMass = 1e-7f;
bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Zero, negative and NaN masses all fail the comparison and give the minimum.
float Rigidbody::effective_mass() const { return mass > kMinMass ? mass : kMinMass; }

// Callers must return on false before touching the sums, as one NaN or infinity would spoil
// everything added later.
bool Rigidbody::finite_or_warn(const Vector3& v, const char* what) const {
  if (finite(v)) return true;
  world().log().warning("Rigidbody '" + game_object().name() + "': non-finite " + what + " dropped");
  return false;
}

void Rigidbody::add_force(const Vector3& force, ForceMode mode) {
  if (!finite_or_warn(force, "force")) return;
  pending_ = true;
  // The mass is read at the time of the call: at mass 4, an Acceleration of 3 adds a force of 12
  // and an Impulse of 10 adds a velocity of 2.5.
  switch (mode) {
    case ForceMode::Force: pending_force_ += force; break;
    case ForceMode::Acceleration: pending_force_ += force * effective_mass(); break;
    case ForceMode::Impulse: pending_velocity_change_ += force / effective_mass(); break;
    case ForceMode::VelocityChange: pending_velocity_change_ += force; break;
  }
}

void Rigidbody::add_torque(const Vector3& torque, ForceMode mode) {
  if (!finite_or_warn(torque, "torque")) return;
  pending_ = true;
  switch (mode) {
    case ForceMode::Force: pending_torque_ += torque; break;
    case ForceMode::Acceleration: pending_spin_change_ += torque * static_cast<float>(Time::kFixedStep); break;
    // Kept apart from the spin change because turning it into one needs the body's inertia, which
    // is not held here.
    case ForceMode::Impulse: pending_torque_impulse_ += torque; break;
    case ForceMode::VelocityChange: pending_spin_change_ += torque; break;
  }
}

void Rigidbody::add_explosion_force(float force, const Vector3& position, float radius, float upwards_modifier,
                                    ForceMode mode) {
  if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwards_modifier) || !finite(position)) {
    world().log().warning("Rigidbody '" + game_object().name() + "': non-finite explosion dropped");
    return;
  }
  const Vector3 at = transform().position();
  const float distance = glm::length(at - position);
  // Also rejects a zero or negative radius, so the division below is by a positive number.
  if (!(distance < radius)) return;
  const Vector3 up(0.0f, 1.0f, 0.0f);
  Vector3 direction = at - (position - up * upwards_modifier);
  const float length = glm::length(direction);
  // A body sitting on the blast's apparent centre is thrown straight up.
  direction = length > 1e-6f ? direction / length : up;
  // Strength falls linearly from the true position, not the lowered centre: force 100, radius 10
  // and distance 4 give 60.
  add_force(direction * (force * (1.0f - distance / radius)), mode);
}

void Rigidbody::on_enable() { world().physics().add(*this); }
void Rigidbody::on_disable() { world().physics().remove(*this); }

}  // namespace engine
