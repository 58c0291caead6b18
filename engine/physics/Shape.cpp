/*
 * Answers geometric questions about boxes and spheres: their bounds, the nearest point in them and
 * whether two overlap. Boxes are stored as a centre, three axes and half sizes, so the tests work
 * by projecting onto axes. A sphere against a box goes through closest_point, while two boxes are
 * searched for an axis that separates them. Shapes that just touch count as overlapping in every
 * pairing.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

Shape Shape::box(const Vector3& center, const Quaternion& rotation, const Vector3& half_extents) {
  Shape s;
  s.kind = Kind::Box;
  s.center = center;
  // The axes have unit length only if the rotation is normalised, and the projections below rely
  // on that.
  s.axis[0] = rotation * Vector3(1, 0, 0);
  s.axis[1] = rotation * Vector3(0, 1, 0);
  s.axis[2] = rotation * Vector3(0, 0, 1);
  // Half sizes must not be negative, or the clamp in closest_point would have its limits reversed.
  s.half = glm::abs(half_extents);
  return s;
}

Shape Shape::sphere(const Vector3& center, float radius) {
  Shape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = std::abs(radius);
  return s;
}

Bounds Shape::bounds() const {
  if (kind == Kind::Sphere) return {center - Vector3(radius), center + Vector3(radius)};
  // Each axis adds its reach along the world axes: a box of half size 1 turned 45 degrees about y
  // reaches about 0.71 + 0.71 = 1.41 along x.
  const Vector3 extent = glm::abs(axis[0]) * half.x + glm::abs(axis[1]) * half.y + glm::abs(axis[2]) * half.z;
  return {center - extent, center + extent};
}

Vector3 Shape::closest_point(const Vector3& p) const {
  const Vector3 d = p - center;
  if (kind == Kind::Sphere) {
    const float len = glm::length(d);
    // A point at the very centre returns here, so the division never sees a zero length.
    return len <= radius ? p : center + d * (radius / len);
  }
  Vector3 q = center;
  // Along an axis of half size 1, an offset of 3 is cut to 1 and one of 0.4 is kept, so a point
  // inside comes back as itself.
  for (int i = 0; i < 3; ++i) q += std::clamp(glm::dot(d, axis[i]), -half[i], half[i]) * axis[i];
  return q;
}

namespace {

float squared(float v) { return v * v; }

// Half the length of the box's projection on `axis`.
float projected_radius(const Shape& box, const Vector3& axis) {
  return box.half.x * std::abs(glm::dot(box.axis[0], axis)) + box.half.y * std::abs(glm::dot(box.axis[1], axis)) +
         box.half.z * std::abs(glm::dot(box.axis[2], axis));
}

// The axis need not have unit length, since its length scales both sides alike; the raw cross
// products in boxes_overlap rely on this.
bool separated_on(const Shape& a, const Shape& b, const Vector3& axis, const Vector3& offset) {
  return std::abs(glm::dot(offset, axis)) > projected_radius(a, axis) + projected_radius(b, axis);
}

bool boxes_overlap(const Shape& a, const Shape& b) {
  const Vector3 offset = b.center - a.center;
  for (const Vector3& axis : a.axis)
    if (separated_on(a, b, axis, offset)) return false;
  for (const Vector3& axis : b.axis)
    if (separated_on(a, b, axis, offset)) return false;
  // Edge-edge axes; nearly parallel edges give no new axis (the face axes already cover them).
  for (const Vector3& ea : a.axis)
    for (const Vector3& eb : b.axis) {
      const Vector3 axis = glm::cross(ea, eb);
      // This is the squared length, so edges within about 0.001 radians of parallel are skipped.
      if (glm::dot(axis, axis) < 1e-6f) continue;
      if (separated_on(a, b, axis, offset)) return false;
    }
  return true;
}

bool sphere_box_overlap(const Shape& sphere, const Shape& box) {
  // Zero when the sphere's centre is inside the box, which therefore counts as an overlap at any
  // radius.
  const Vector3 d = box.closest_point(sphere.center) - sphere.center;
  return glm::dot(d, d) <= squared(sphere.radius);
}

}  // namespace

bool overlaps(const Shape& a, const Shape& b) {
  using K = Shape::Kind;
  if (a.kind == K::Sphere && b.kind == K::Sphere) {
    const Vector3 d = b.center - a.center;
    return glm::dot(d, d) <= squared(a.radius + b.radius);
  }
  if (a.kind == K::Sphere) return sphere_box_overlap(a, b);
  if (b.kind == K::Sphere) return sphere_box_overlap(b, a);
  return boxes_overlap(a, b);
}

}  // namespace engine
