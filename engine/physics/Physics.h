#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class World;
class Collider;
class Rigidbody;
class WheelSet;

// What a ray met.
struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body carrying the collider, if any
  Vector3 point{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
};

// Rigid-body dynamics for one world, with contact events for game rules.
//
// A step, run by the world after the physics-step hooks:
//   1. what code changed since the last step reaches the simulation: colliders and bodies that
//      came or went, their fields, poses written to transforms, forces, wheel commands;
//   2. one simulation step of the given length (contacts found at the poses the step starts
//      from, solved, bodies moved);
//   3. each moving body's velocities and pose are written back to its fields and transform;
//   4. contact events are delivered.
//
// Order of a step's events: every exit, then every enter (trigger and collision), then every
// stay; within each group by pair, lower registration id first, and for each pair the side
// with the lower id first. A pair reports stay from the step after its enter. Each collider
// gets a new registration id whenever it is enabled. A pair only reports when at least one
// side has a rigid body; two solids only when one of them is moved by the simulation.
//
// A collider that is disabled, or whose object is deactivated or destroyed, leaves its
// contacts silently: neither side hears an exit, and a collider enabled again starts afresh
// with an enter. Pairs that come apart while both stay (moved away, trigger flag changed,
// layers now ignored) report exit.
//
// Values that are not finite numbers (forces, velocities, masses, sizes, poses, gravity) never
// reach the simulation: they are dropped with a logged warning.
class Physics {
 public:
  explicit Physics(World& world);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  Vector3 gravity{0.0f, -9.81f, 0.0f};

  // One physics step of `dt` game seconds, run by the world after the physics-step hooks.
  void step(double dt);

  // Colliders (enabled, on active objects, triggers included) touching the sphere, ordered by
  // registration id.
  std::vector<Collider*> overlap_sphere(const Vector3& center, float radius, std::uint32_t layer_mask = ~0u) const;
  // The nearest solid (triggers are passed through) along the ray within `max_distance`.
  bool raycast(const Vector3& origin, const Vector3& direction, float max_distance, RaycastHit* hit = nullptr,
               std::uint32_t layer_mask = ~0u) const;

  // How many colliders the last sync (of a step or a query) looked at in full: those code wrote
  // or moved, and those that came or went. A collider nothing touched costs none.
  std::size_t colliders_synced() const;

  // Layer pairs that never touch (layers 0 to 31).
  void ignore_layer_collision(int a, int b, bool ignore = true);
  bool layers_collide(int a, int b) const;

  // Registration, by the components themselves.
  void add(Collider& c);
  void remove(Collider& c);
  // A field of a registered collider was written: it is synced at the next step or query.
  void field_written(Collider& c);
  void add(Rigidbody& b);
  void remove(Rigidbody& b);
  void add(WheelSet& w);
  void remove(WheelSet& w);

  struct Impl;

 private:
  World& world_;
  Impl* impl_;
};

}  // namespace engine
