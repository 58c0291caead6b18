#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Rigidbody;

// World-space axis-aligned box.
struct Bounds {
  Vector3 min{0.0f}, max{0.0f};
  bool intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  Vector3 center() const { return (min + max) * 0.5f; }
};

// A shape that takes part in contacts: a trigger volume or a solid. Disabling the component
// (or deactivating its object) takes it out of the physics and ends its contacts.
class Collider : public Component {
 public:
  Vector3 center{0.0f};
  bool is_trigger = false;

  // The body this collider moves with: on its own object or the nearest parent with one.
  Rigidbody* attached_rigidbody() const;
  virtual Bounds world_bounds() const = 0;
  // Closest point of the shape to `p` (p itself when inside).
  virtual Vector3 closest_point(const Vector3& p) const = 0;
  // Exact shape overlap with another collider.
  bool overlaps(const Collider& other) const;

  void on_enable() override;
  void on_disable() override;
};

// A box oriented with its object.
class BoxCollider : public Behaviour<BoxCollider, Collider> {
 public:
  Vector3 size{1.0f};
  Bounds world_bounds() const override;
  Vector3 closest_point(const Vector3& p) const override;
};

// A sphere; the radius scales with the largest axis of the object's scale.
class SphereCollider : public Behaviour<SphereCollider, Collider> {
 public:
  float radius = 0.5f;
  float world_radius() const;
  Vector3 world_center() const;
  Bounds world_bounds() const override;
  Vector3 closest_point(const Vector3& p) const override;
};

// What a collision-enter hook is told about the other side.
struct Collision {
  Collider* collider = nullptr;       // the other collider
  Rigidbody* rigidbody = nullptr;     // the other body, if any
  GameObject* game_object = nullptr;  // the other collider's object
  Vector3 relative_velocity{0.0f};
  Vector3 point{0.0f};
};

}  // namespace engine
