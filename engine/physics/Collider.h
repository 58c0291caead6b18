#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Shape.h"

namespace engine {

class Rigidbody;

// A shape that takes part in contacts: a trigger volume or a solid. Disabling the component
// (or deactivating its object) takes it out of the physics and ends its contacts.
class Collider : public Component {
 public:
  Vector3 center{0.0f};
  bool is_trigger = false;

  // The body this collider moves with: the nearest enabled one on its own object or a parent.
  Rigidbody* attached_rigidbody() const;
  // The volume in world space, from the object's current pose.
  virtual Shape world_shape() const;
  virtual Bounds world_bounds() const = 0;
  // Closest point of the shape to `p` (p itself when inside).
  virtual Vector3 closest_point(const Vector3& p) const = 0;
  // Exact shape overlap with another collider.
  bool overlaps(const Collider& other) const;

  void on_enable() override;
  void on_disable() override;

 private:
  friend class Physics;
  // Set by Physics while registered. A copy made by instantiate carries stale values, so
  // Physics trusts them only when its own table points back at this collider.
  std::uint64_t physics_id_ = 0;
  std::uint32_t physics_slot_ = 0;
};

// A box oriented with its object; its size scales with the object's scale.
class BoxCollider : public Behaviour<BoxCollider, Collider> {
 public:
  Vector3 size{1.0f};
  Shape world_shape() const override;
  Bounds world_bounds() const override;
  Vector3 closest_point(const Vector3& p) const override;
};

// A sphere; the radius scales with the largest axis of the object's scale.
class SphereCollider : public Behaviour<SphereCollider, Collider> {
 public:
  float radius = 0.5f;
  float world_radius() const;
  Vector3 world_center() const;
  Shape world_shape() const override;
  Bounds world_bounds() const override;
  Vector3 closest_point(const Vector3& p) const override;
};

// What a collision-enter hook is told about the other side.
struct Collision {
  Collider* collider = nullptr;       // the other collider
  Rigidbody* rigidbody = nullptr;     // the other body, if any
  GameObject* game_object = nullptr;  // the other collider's object
  Vector3 relative_velocity{0.0f};    // the other side's velocity minus this side's
  Vector3 point{0.0f};                // a point where the two volumes meet
};

}  // namespace engine
