/*
 * Converts between a transform's stored local pose and its world pose. Nothing in world space is
 * cached: each world getter recurses through parent() up to the root, so its cost grows with
 * depth. World setters go the other way, undoing the parent's pose before storing a local value
 * and calling touch() to renew the version.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
float wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  // Rounding noise just below zero would read as almost a full turn: -0.0001 becomes 359.9999,
  // then 0 here.
  if (d >= 359.9995f) d = 0.0f;
  return d;
}
}  // namespace

Vector3 to_euler(const Quaternion& qin) {
  const Quaternion q = glm::normalize(qin);
  // Rotation matrix of q = Ry * Rx * Rz; read the angles back from it.
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]; element (row 1, col 2) = -sin(x)
  const float sx = -m[2][1];
  float x, y, z;
  // Within about 0.26 degrees of straight up or down, Y and Z turn about nearly the same axis and
  // the general formulas lose precision.
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: put everything in Y
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    // Only the combined turn is known here: X 90, Y 30, Z 10 reads back as 90, 20, 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vector3 Transform::local_euler_angles() const { return to_euler(local_rotation_); }
Vector3 Transform::euler_angles() const { return to_euler(rotation()); }

Matrix4x4 Transform::local_matrix() const {
  Matrix4x4 m = glm::translate(Matrix4x4(1.0f), local_position_);
  m = m * glm::mat4_cast(local_rotation_);
  return glm::scale(m, local_scale_);
}

Matrix4x4 Transform::local_to_world() const {
  const Transform* p = parent();
  return p ? p->local_to_world() * local_matrix() : local_matrix();
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? Vector3(p->local_to_world() * Vector4(local_position_, 1.0f)) : local_position_;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * local_rotation_) : local_rotation_;
}

// Multiplies scales per axis and ignores rotations, so it is only approximate when a rotated child
// sits under an unevenly scaled parent.
Vector3 Transform::lossy_scale() const {
  const Transform* p = parent();
  return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::set_position(const Vector3& world) {
  const Transform* p = parent();
  // Needs an invertible parent matrix, so no scale along the chain may be zero.
  local_position_ = p ? Vector3(p->world_to_local() * Vector4(world, 1.0f)) : world;
  touch();
}

void Transform::set_rotation(const Quaternion& world) {
  const Transform* p = parent();
  local_rotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  touch();
}

void Transform::translate(const Vector3& delta, Space relative_to) {
  translate(relative_to == Space::Self ? rotation() * delta : delta);
}

void Transform::rotate(const Vector3& degrees, Space relative_to) {
  if (relative_to == Space::Self) {
    rotate(degrees);
  } else {
    set_rotation(euler(degrees) * rotation());
  }
}

void Transform::rotate(const Vector3& axis, float degrees, Space relative_to) {
  const Quaternion turn = angle_axis(degrees, axis);
  if (relative_to == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    set_local_rotation(local_rotation_ * turn);
  } else {
    set_rotation(turn * rotation());
  }
}

void Transform::look_at(const Vector3& world_point, const Vector3& world_up) {
  const Vector3 direction = world_point - position();
  if (normalized(direction) == Vector3(0.0f)) return;
  set_rotation(look_rotation(direction, world_up));
}

Vector3 Transform::transform_point(const Vector3& local) const {
  return Vector3(local_to_world() * Vector4(local, 1.0f));
}

Vector3 Transform::inverse_transform_point(const Vector3& world) const {
  // Inverts the whole matrix on each call; for many points, fetch world_to_local() once.
  return Vector3(world_to_local() * Vector4(world, 1.0f));
}

}  // namespace engine
