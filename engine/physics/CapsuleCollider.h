#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule: a cylinder with a half sphere at each end, standing along one of the object's
// axes (a character's body). `height` is end to end, caps included; a height below twice the
// radius makes a sphere. The radius scales with the larger of the two other axes' scales.
class CapsuleCollider : public Behaviour<CapsuleCollider, Collider> {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(const CapsuleCollider& other)
      : Behaviour(other), radius(*this, other.radius), height(*this, other.height),
        direction(*this, other.direction) {}
  ColliderField<float> radius{*this, 0.5f};
  ColliderField<float> height{*this, 2.0f};
  ColliderField<int> direction{*this, 1};  // 0 along x, 1 along y, 2 along z

  float world_radius() const;
  // The two centres of the end spheres, in world space.
  void world_segment(Vector3& a, Vector3& b) const;
  Bounds world_bounds() const override;
  Vector3 closest_point(const Vector3& p) const override;
  ShapeDescription shape_description() const override;
};

}  // namespace engine
