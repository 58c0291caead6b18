#pragma once
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class GameObject;

// The axes a translation or rotation is measured along: the world's, or the object's own.
enum class Space { World, Self };

// Position, rotation and scale of an object, local to its parent; world values derive
// from the chain of parents.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& game_object() const { return *owner_; }
  Transform* parent() const;

  const Vector3& local_position() const { return local_position_; }
  const Quaternion& local_rotation() const { return local_rotation_; }
  const Vector3& local_scale() const { return local_scale_; }
  void set_local_position(const Vector3& p) {
    local_position_ = p;
    touch();
  }
  void set_local_rotation(const Quaternion& q) {
    local_rotation_ = glm::normalize(q);
    touch();
  }
  void set_local_scale(const Vector3& s) {
    local_scale_ = s;
    touch();
  }
  Vector3 local_euler_angles() const;
  void set_local_euler_angles(const Vector3& degrees) { set_local_rotation(euler(degrees)); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossy_scale() const;
  void set_position(const Vector3& p);
  void set_rotation(const Quaternion& q);
  Vector3 euler_angles() const;
  void set_euler_angles(const Vector3& degrees) { set_rotation(euler(degrees)); }
  void set_position_and_rotation(const Vector3& p, const Quaternion& q) { set_position(p); set_rotation(q); }

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  void translate(const Vector3& world_delta) { set_position(position() + world_delta); }
  // Moves along the world axes, or along the object's own axes (turned with it, not scaled).
  void translate(const Vector3& delta, Space relative_to);
  // Rotates about the object's own axes by Euler degrees.
  void rotate(const Vector3& degrees) { set_local_rotation(local_rotation_ * euler(degrees)); }

  // Takes a new value at every write to this transform and when its object changes parent, a
  // value no transform has had before; so the largest version along a chain of parents changes
  // whenever the world pose may have. The physics compares it instead of poses.
  std::uint64_t version() const { return version_; }
  void touch() {
    version_ = ++last_version_;
    if (watched_) ++watched_writes_;
  }
  // A watcher (the physics, for colliders that rest) marks the transforms it relies on; writes
  // to marked transforms, and to their objects' layers, are counted for the whole process, so
  // an unchanged count tells the watcher that none of them was written. The mark stays.
  void watch() { watched_ = true; }
  bool watched() const { return watched_; }
  void notice_object_write() const {
    if (watched_) ++watched_writes_;
  }
  static std::uint64_t watched_writes() { return watched_writes_; }
  // Rotates by Euler degrees about the object's own axes or about the world's.
  void rotate(const Vector3& degrees, Space relative_to);
  // Rotates by `degrees` about `axis`, an axis of the object's own or of the world.
  void rotate(const Vector3& axis, float degrees, Space relative_to);
  // Turns the object so that its forward axis points at `world_point` and its up axis leans to
  // `world_up`. A point at the object's own position leaves the rotation as it is.
  void look_at(const Vector3& world_point, const Vector3& world_up = Vector3(0, 1, 0));
  void look_at(const Transform& target, const Vector3& world_up = Vector3(0, 1, 0)) {
    look_at(target.position(), world_up);
  }

  // Directions between the object's own axes and the world's: rotation only, no scale.
  Vector3 transform_direction(const Vector3& local) const { return rotation() * local; }
  Vector3 inverse_transform_direction(const Vector3& world) const { return glm::inverse(rotation()) * world; }

  Matrix4x4 local_matrix() const;
  Matrix4x4 local_to_world() const;
  Matrix4x4 world_to_local() const { return glm::inverse(local_to_world()); }
  Vector3 transform_point(const Vector3& local) const;
  Vector3 inverse_transform_point(const Vector3& world) const;

 private:
  GameObject* owner_;
  Vector3 local_position_{0.0f};
  Quaternion local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 local_scale_{1.0f};
  std::uint64_t version_ = 0;
  bool watched_ = false;
  static inline std::uint64_t last_version_ = 0;
  static inline std::uint64_t watched_writes_ = 0;
};

// Degrees about X, Y and Z (each in [0, 360)) of a rotation built Z, then X, then Y.
Vector3 to_euler(const Quaternion& q);

}  // namespace engine
