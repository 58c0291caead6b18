#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class World;
class Collider;
class Rigidbody;

// Contact detection for game rules, not a dynamics solver. Each step: integrate the
// non-kinematic bodies (gravity, forces, drag, velocity), then compare overlaps with the
// previous step and deliver trigger enter / stay / exit and collision enter to the
// components of both objects (and of the objects carrying their bodies), in a fixed order.
// A pair only reports when at least one side has a rigid body, as real engines do.
//
// Order of a step's events: every exit, then every enter (trigger and collision), then every
// stay; within each group by pair, lower registration id first, and for each pair the side
// with the lower id first. A pair reports stay from the step after its enter. Each collider
// gets a new registration id whenever it is enabled.
//
// A collider that is disabled, or whose object is deactivated or destroyed, leaves its
// contacts silently: neither side hears an exit, and a collider enabled again starts afresh
// with an enter. Pairs that come apart while both stay (moved away, trigger flag changed,
// layers now ignored) report exit.
class Physics {
 public:
  explicit Physics(World& world);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  Vector3 gravity{0.0f, -9.81f, 0.0f};
  // Push overlapping solids apart (only non-kinematic bodies move) and stop their closing speed.
  bool separate_solids = true;

  // One physics step of `dt` game seconds, run by the world after the physics-step hooks.
  void step(double dt);

  // Colliders (enabled, on active objects) touching the sphere, in a fixed order.
  std::vector<Collider*> overlap_sphere(const Vector3& center, float radius, std::uint32_t layer_mask = ~0u) const;

  // Layer pairs that never touch (layers 0 to 31).
  void ignore_layer_collision(int a, int b, bool ignore = true);
  bool layers_collide(int a, int b) const;

  // Registration, by the collider and body components themselves.
  void add(Collider& c);
  void remove(Collider& c);
  void add(Rigidbody& b);
  void remove(Rigidbody& b);

 private:
  struct Impl;
  World& world_;
  Impl* impl_;
};

}  // namespace engine
