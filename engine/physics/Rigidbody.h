#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body the physics step moves: velocity and angular velocity (radians per second),
// gravity, mass and drag. A kinematic body is moved only by code; forces on it are dropped.
class Rigidbody : public Behaviour<Rigidbody> {
 public:
  bool is_kinematic = false;
  bool use_gravity = true;
  float mass = 1.0f;
  float drag = 0.0f;
  float angular_drag = 0.05f;
  Vector3 velocity{0.0f};
  Vector3 angular_velocity{0.0f};

  // Every mode takes effect in the next step: Force and Acceleration spread over it, Impulse and
  // VelocityChange as a whole. A kinematic body drops them.
  void add_force(const Vector3& force, ForceMode mode = ForceMode::Force);
  // Pushes the body away from `position`, weaker with distance, none beyond `radius`;
  // `upwards_modifier` lifts the apparent centre of the blast below the body.
  void add_explosion_force(float force, const Vector3& position, float radius, float upwards_modifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

  void on_enable() override;
  void on_disable() override;

 private:
  friend class Physics;
  // A zero or negative mass would turn forces into infinities.
  float effective_mass() const;
  Vector3 pending_force_{0.0f};          // newtons, applied over the next step
  Vector3 pending_velocity_change_{0.0f};
};

}  // namespace engine
