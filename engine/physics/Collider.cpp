/*
 * Ties colliders to the physics and computes the world volumes of boxes and spheres. Enabling a
 * collider registers it, disabling removes it, and field writes in between are passed on. Boxes
 * and spheres derive their bounds and closest point from world_shape(), while the base
 * world_shape() is built from world_bounds(). A subclass whose world_bounds() calls world_shape()
 * must therefore override world_shape() too, or the two recurse without end.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The world pose of a transform in one walk up its parents.
struct Pose {
  glm::mat3 linear;  // rotation and scale of the whole chain
  Vector3 origin;
  Quaternion rotation;
  Vector3 scale;  // lossy scale
  Vector3 point(const Vector3& local) const { return linear * local + origin; }
};

// Recurses to the root, then composes on the way back. With a parent at x = 10 scaled by 2, a
// child at local x = 3 lands at 2 * 3 + 10 = 16.
Pose world_pose(const Transform& t) {
  glm::mat3 local = glm::mat3_cast(t.local_rotation());
  // Scaling the columns equals rotation times scale, so points are scaled along local axes before
  // they turn.
  local[0] *= t.local_scale().x;
  local[1] *= t.local_scale().y;
  local[2] *= t.local_scale().z;
  const Transform* parent = t.parent();
  if (!parent) return {local, t.local_position(), t.local_rotation(), t.local_scale()};
  const Pose p = world_pose(*parent);
  return {p.linear * local, p.point(t.local_position()), glm::normalize(p.rotation * t.local_rotation()),
          p.scale * t.local_scale()};
}

float largest_axis(const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

// ---- Collider ----------------------------------------------------------------------------------

Rigidbody* Collider::attached_rigidbody() const {
  for (const GameObject* o = &game_object(); o; o = o->parent())
    for (Rigidbody* b : o->get_all<Rigidbody>())
      if (b->enabled()) return b;
  return nullptr;
}

Shape Collider::world_shape() const {
  // The box is axis-aligned, so a tilted capsule, which keeps this version, overlaps by its
  // bounding box.
  const Bounds b = world_bounds();
  return Shape::box(b.center(), kIdentityRotation, (b.max - b.min) * 0.5f);
}

bool Collider::overlaps(const Collider& other) const { return engine::overlaps(world_shape(), other.world_shape()); }

void Collider::field_written() {
  // An id of 0 means unregistered: the value is stored and no physics is told.
  if (physics_id_ != 0) world().physics().field_written(*this);
}

void Collider::on_enable() { world().physics().add(*this); }
void Collider::on_disable() { world().physics().remove(*this); }

// ---- BoxCollider -------------------------------------------------------------------------------

Shape BoxCollider::world_shape() const {
  const Pose p = world_pose(transform());
  // Shape::box takes half extents: size (1, 2, 1) at scale 2 gives (1, 2, 1).
  return Shape::box(p.point(center), p.rotation, size.get() * p.scale * 0.5f);
}

Bounds BoxCollider::world_bounds() const { return world_shape().bounds(); }
Vector3 BoxCollider::closest_point(const Vector3& q) const { return world_shape().closest_point(q); }

ShapeDescription BoxCollider::shape_description() const {
  ShapeDescription s;
  s.kind = ShapeDescription::Kind::Box;
  s.size = size;
  return s;
}

// ---- SphereCollider ----------------------------------------------------------------------------

float SphereCollider::world_radius() const { return std::abs(radius) * largest_axis(transform().lossy_scale()); }
Vector3 SphereCollider::world_center() const { return transform().transform_point(center.get()); }

Shape SphereCollider::world_shape() const {
  const Pose p = world_pose(transform());
  // Uneven scale still yields a sphere: radius 0.5 under scale (1, 3, 2) becomes 1.5.
  return Shape::sphere(p.point(center), std::abs(radius) * largest_axis(p.scale));
}

Bounds SphereCollider::world_bounds() const { return world_shape().bounds(); }
Vector3 SphereCollider::closest_point(const Vector3& q) const { return world_shape().closest_point(q); }

ShapeDescription SphereCollider::shape_description() const {
  ShapeDescription s;
  s.kind = ShapeDescription::Kind::Sphere;
  s.size = Vector3(radius.get(), 0.0f, 0.0f);
  return s;
}

}  // namespace engine
