#pragma once
#include "engine/math/Math.h"

namespace engine {

// World-space axis-aligned box.
struct Bounds {
  Vector3 min{0.0f}, max{0.0f};
  bool intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  Vector3 center() const { return (min + max) * 0.5f; }
};

// A collider's volume in world space: an oriented box or a sphere. Touching counts as overlap.
struct Shape {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Sphere;
  Vector3 center{0.0f};
  Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit axes of a box
  Vector3 half{0.0f};                                   // half extents of a box along its axes
  float radius = 0.0f;                                  // of a sphere

  static Shape box(const Vector3& center, const Quaternion& rotation, const Vector3& half_extents);
  static Shape sphere(const Vector3& center, float radius);

  Bounds bounds() const;
  // Closest point of the volume to `p` (p itself when inside).
  Vector3 closest_point(const Vector3& p) const;
};

// Exact overlap: sphere against sphere, sphere against box, box against box by separating axes.
bool overlaps(const Shape& a, const Shape& b);

}  // namespace engine
