#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Shape.h"

namespace engine {

class Rigidbody;
struct TriangleMesh;
struct HeightField;

// How a surface meets another: friction (0 slides like ice, 1 and more grips) and bounciness
// (0 stops dead, 1 bounces back at the speed it came). Two surfaces in contact use the average
// of their frictions and the larger of their bouncinesses.
struct PhysicMaterial {
  float friction = 0.6f;
  float bounciness = 0.0f;
  friend bool operator==(const PhysicMaterial&, const PhysicMaterial&) = default;
};

// What the physics builds a collider's volume from, in the collider's own units (the object's
// scale is applied on top).
struct ShapeDescription {
  enum class Kind : std::uint8_t { None, Box, Sphere, Capsule, Mesh, HeightField };
  Kind kind = Kind::None;
  Vector3 size{0.0f};  // box: full size; sphere: x = radius; capsule: x = radius, y = height
  int axis = 1;        // capsule: 0 x, 1 y, 2 z
  const TriangleMesh* mesh = nullptr;
  const HeightField* heightfield = nullptr;
  friend bool operator==(const ShapeDescription&, const ShapeDescription&) = default;
};

class Collider;

// A collider field that tells its collider when it is written, so that the physics syncs only
// the colliders code wrote (and those that moved) instead of comparing every field of every
// collider each step. Reads give the value (`get()`, `->`, or a conversion); an assignment stores
// it and marks the collider. A field belongs to one collider: a collider's copy constructor
// gives each of its fields to the copy (fields cannot be copied on their own).
template <class T>
class ColliderField {
 public:
  ColliderField(Collider& owner, const T& value) : owner_(&owner), value_(value) {}
  ColliderField(Collider& owner, const ColliderField& from) : owner_(&owner), value_(from.value_) {}
  ColliderField(const ColliderField&) = delete;
  ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
  ColliderField& operator=(const T& value);

  const T& get() const { return value_; }
  operator const T&() const { return value_; }
  // Members of the value (`size->x`), or what a pointer field points at (`mesh->indices`).
  decltype(auto) operator->() const {
    if constexpr (requires { value_.operator->(); })
      return (value_);
    else
      return &value_;
  }
  decltype(auto) operator*() const
    requires requires(const T& v) { v.operator->(); }
  {
    return *value_;
  }
  explicit operator bool() const
    requires requires(const T& v) { static_cast<bool>(v); v.operator->(); }
  {
    return static_cast<bool>(value_);
  }

 private:
  Collider* owner_;
  T value_;
};

// A shape that takes part in contacts: a trigger volume or a solid. Disabling the component
// (or deactivating its object) takes it out of the physics and ends its contacts. Changes to
// the fields take effect at the next physics step or query; every field is a ColliderField, so
// the physics hears of each write.
class Collider : public Component {
 public:
  Collider() = default;
  // The copy has the fields' values; it is not registered with any physics.
  Collider(const Collider& other)
      : Component(other), center(*this, other.center), is_trigger(*this, other.is_trigger),
        material(*this, other.material) {}

  ColliderField<Vector3> center{*this, Vector3(0.0f)};
  ColliderField<bool> is_trigger{*this, false};
  ColliderField<PhysicMaterial> material{*this, PhysicMaterial{}};

  // The body this collider moves with: the nearest enabled one on its own object or a parent.
  Rigidbody* attached_rigidbody() const;
  // The volume in world space, from the object's current pose.
  virtual Shape world_shape() const;
  virtual Bounds world_bounds() const = 0;
  // Closest point of the shape to `p` (p itself when inside).
  virtual Vector3 closest_point(const Vector3& p) const = 0;
  // Exact shape overlap with another collider (boxes and spheres; others by their bounds).
  bool overlaps(const Collider& other) const;
  // What the physics builds for this collider.
  virtual ShapeDescription shape_description() const = 0;

  void on_enable() override;
  void on_disable() override;

 private:
  friend class Physics;
  template <class T>
  friend class ColliderField;
  // A field was written: the physics that holds this collider syncs it at its next step.
  void field_written();
  // Set by Physics while registered; a copy starts unregistered. Physics trusts the slot only
  // when its own table points back at this collider.
  std::uint64_t physics_id_ = 0;
  std::uint32_t physics_slot_ = 0;
};

template <class T>
ColliderField<T>& ColliderField<T>::operator=(const T& value) {
  value_ = value;
  owner_->field_written();
  return *this;
}

// A box oriented with its object; its size scales with the object's scale.
class BoxCollider : public Behaviour<BoxCollider, Collider> {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider& other) : Behaviour(other), size(*this, other.size) {}
  ColliderField<Vector3> size{*this, Vector3(1.0f)};
  Shape world_shape() const override;
  Bounds world_bounds() const override;
  Vector3 closest_point(const Vector3& p) const override;
  ShapeDescription shape_description() const override;
};

// A sphere; the radius scales with the largest axis of the object's scale.
class SphereCollider : public Behaviour<SphereCollider, Collider> {
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider& other) : Behaviour(other), radius(*this, other.radius) {}
  ColliderField<float> radius{*this, 0.5f};
  float world_radius() const;
  Vector3 world_center() const;
  Shape world_shape() const override;
  Bounds world_bounds() const override;
  Vector3 closest_point(const Vector3& p) const override;
  ShapeDescription shape_description() const override;
};

// One point where two colliders meet, as one side sees it.
struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};  // out of the other collider, towards this side
  float separation = 0.0f;           // negative while they overlap
};

// What a collision-enter hook is told about the other side. The velocities are those the two
// sides had as the step that met began; the impulse is what the step's solver applied.
struct Collision {
  Collider* collider = nullptr;       // the other collider
  Rigidbody* rigidbody = nullptr;     // the other body, if any
  GameObject* game_object = nullptr;  // the other collider's object
  Vector3 relative_velocity{0.0f};    // the other side's velocity minus this side's
  Vector3 point{0.0f};                // the middle of the contact points
  Vector3 normal{0.0f, 1.0f, 0.0f};   // out of the other collider, towards this side
  Vector3 impulse{0.0f};              // pushed into this side, newton seconds
  std::vector<ContactPoint> contacts;
};

}  // namespace engine
