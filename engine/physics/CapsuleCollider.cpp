/*
 * Works out a capsule's world-space geometry from its fields and the object's transform. The
 * capsule is reduced to a segment between the two cap centres plus a radius, and both the bounds
 * and the closest point are derived from that pair. The description given to the physics stays in
 * unscaled local units.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
int axis_of(int direction) { return std::clamp(direction, 0, 2); }
}  // namespace

float CapsuleCollider::world_radius() const {
  const Vector3 s = glm::abs(transform().lossy_scale());
  const int a = axis_of(direction);
  const float across = a == 0 ? std::max(s.y, s.z) : a == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  return std::abs(radius) * across;
}

void CapsuleCollider::world_segment(Vector3& a, Vector3& b) const {
  const Transform& t = transform();
  const int axis = axis_of(direction);
  const float r = world_radius();
  const float length = std::abs(height) * std::abs(t.lossy_scale()[axis]);
  // Height includes the caps, so the radius comes off each half: height 2 and radius 0.5 at scale
  // 1 give 0.5. Clamping at zero collapses a short capsule to a sphere.
  const float half = std::max(0.0f, length * 0.5f - r);
  Vector3 along(0.0f);
  along[axis] = 1.0f;
  const Vector3 c = t.transform_point(center.get());
  const Vector3 d = t.rotation() * along * half;
  a = c - d;
  b = c + d;
}

Bounds CapsuleCollider::world_bounds() const {
  Vector3 a, b;
  world_segment(a, b);
  const Vector3 r(world_radius());
  return {glm::min(a, b) - r, glm::max(a, b) + r};
}

Vector3 CapsuleCollider::closest_point(const Vector3& p) const {
  Vector3 a, b;
  world_segment(a, b);
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A zero-length segment would divide by zero, so its single point is used.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  const Vector3 on_axis = a + ab * t;
  const Vector3 d = p - on_axis;
  const float dist = glm::length(d);
  const float r = world_radius();
  // Past this test dist exceeds r, which is never negative, so the division cannot be by zero.
  return dist <= r ? p : on_axis + d * (r / dist);
}

ShapeDescription CapsuleCollider::shape_description() const {
  ShapeDescription s;
  s.kind = ShapeDescription::Kind::Capsule;
  s.size = Vector3(radius.get(), height.get(), 0.0f);
  s.axis = direction;
  return s;
}

}  // namespace engine
