#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body the physics moves: it carries the solid colliders on its object and on descendants
// without a body of their own. The fields are read at every physics step (and query), so code
// may write them at any time; after each step the physics writes back the velocities and the
// object's pose. Velocities are world-space metres and radians per second.
//
// A kinematic body is moved only by code: it follows its object, pushing what it meets at the
// speed of the move (a jump of more than 2 m in one step places it without pushing), and forces
// on it are dropped. Made kinematic a body stops; made dynamic again it starts from rest
// (unless code gives it a velocity at the same time). Writing the object's pose moves a dynamic
// body there and keeps its velocity.
class Rigidbody : public Behaviour<Rigidbody> {
  // First, beside the fields the physics reads and writes each step (one cache line for most).
  bool sleeping_ = false;
  bool pending_ = false;  // a force, torque or change waits below

 public:
  bool is_kinematic = false;
  bool use_gravity = true;
  float mass = 1.0f;         // kilograms; zero or less counts as a tiny positive mass
  float drag = 0.0f;         // velocity lost per second, as a fraction of itself
  float angular_drag = 0.05f;
  Vector3 velocity{0.0f};
  Vector3 angular_velocity{0.0f};
  Vector3 center_of_mass{0.0f};  // metres from the object's origin, along its own axes
  bool freeze_rotation = false;  // nothing turns it but code (a character standing upright)

  // Every mode takes effect in the next step: Force and Acceleration spread over it, Impulse and
  // VelocityChange as a whole. A kinematic body drops them; so does a body given a value that
  // is not a finite number (logged).
  void add_force(const Vector3& force, ForceMode mode = ForceMode::Force);
  // The same for turning, about world axes through the centre of mass (newton metres for Force).
  void add_torque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Pushes the body away from `position`, weaker with distance, none beyond `radius`;
  // `upwards_modifier` lifts the apparent centre of the blast below the body.
  void add_explosion_force(float force, const Vector3& position, float radius, float upwards_modifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

  // A body that has rested for a while sleeps: it costs nothing until something touches it or
  // code writes to it.
  bool is_sleeping() const { return sleeping_; }

  void on_enable() override;
  void on_disable() override;

 private:
  friend class Physics;
  // Zero or negative masses would turn forces into infinities.
  float effective_mass() const;
  bool finite_or_warn(const Vector3& v, const char* what) const;
  Vector3 pending_force_{0.0f};  // newtons, applied over the next step
  Vector3 pending_velocity_change_{0.0f};
  Vector3 pending_torque_{0.0f};  // newton metres, applied over the next step
  Vector3 pending_torque_impulse_{0.0f};
  Vector3 pending_spin_change_{0.0f};  // radians per second
  // Set by Physics while registered, trusted only when its table points back (see Collider).
  std::uint64_t physics_id_ = 0;
  std::uint32_t physics_slot_ = 0;
};

}  // namespace engine
