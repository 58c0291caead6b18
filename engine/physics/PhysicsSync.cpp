// What code changed since the last step reaches the simulation, and after the step what the
// simulation did comes back to the components and transforms.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine {

using namespace bullet;

namespace {

constexpr float kMinMass = 1e-7f;

float positive_mass(float mass) { return mass > kMinMass ? mass : kMinMass; }

// Velocity lost per second as a fraction of itself, as Bullet's per-step damping factor.
float damping(float drag) {
  if (!(drag > 0.0f)) return 0.0f;
  const float dt = static_cast<float>(Time::kFixedStep);
  const float kept = 1.0f - drag * dt;
  if (kept <= 0.0f) return 1.0f;
  return 1.0f - std::pow(kept, 1.0f / dt);
}

Vector3 lossy_scale(const GameObject& o) { return o.transform().lossy_scale(); }

// Removes every pair of the objects that leave, in one walk.
struct RemoveLeavingPairs : btOverlapCallback {
  bool processOverlap(btBroadphasePair& pair) override {
    const Entity* a = entity_of(pair.m_pProxy0);
    const Entity* b = entity_of(pair.m_pProxy1);
    return (a && a->leaving) || (b && b->leaving);
  }
};

// Bullet's conversion of a rotation matrix, step for step (so the same bits), with each case
// written out: Bullet's own fills an array by a computed index and reads it back whole, which
// stalls the store buffer once per body.
Quaternion rotation_of(const btMatrix3x3& m) {
  const btScalar trace = m[0].x() + m[1].y() + m[2].z();
  if (trace > btScalar(0.0)) {
    btScalar s = btSqrt(trace + btScalar(1.0));
    const btScalar w = s * btScalar(0.5);
    s = btScalar(0.5) / s;
    return {w, (m[2].y() - m[1].z()) * s, (m[0].z() - m[2].x()) * s, (m[1].x() - m[0].y()) * s};
  }
  const int i = m[0].x() < m[1].y() ? (m[1].y() < m[2].z() ? 2 : 1) : (m[0].x() < m[2].z() ? 2 : 0);
  const int j = (i + 1) % 3;
  const int k = (i + 2) % 3;
  btScalar s = btSqrt(m[i][i] - m[j][j] - m[k][k] + btScalar(1.0));
  const btScalar big = s * btScalar(0.5);
  s = btScalar(0.5) / s;
  const btScalar w = (m[k][j] - m[j][k]) * s;
  const btScalar at_j = (m[j][i] + m[i][j]) * s;
  const btScalar at_k = (m[k][i] + m[i][k]) * s;
  switch (i) {
    case 0: return {w, big, at_j, at_k};
    case 1: return {w, at_k, big, at_j};
    default: return {w, at_j, at_k, big};
  }
}

// The walks over bodies read each one's component and object, which live elsewhere on the heap:
// the next body's start loading while this one is worked on.
void load_ahead(const BodyRec& next) {
  __builtin_prefetch(&next.kinematic);  // the fields as last seen
  __builtin_prefetch(&next.step_velocity);
  if (!next.body) return;  // left: its object may be gone
  __builtin_prefetch(next.body);
  __builtin_prefetch(reinterpret_cast<const char*>(next.body) + 64);
  __builtin_prefetch(reinterpret_cast<const char*>(next.body) + 128);
  __builtin_prefetch(&next.object->transform());
}

const std::string& name_of(const GameObject* o) {
  static const std::string kNoName = "?";
  return o ? o->name() : kNoName;
}

}  // namespace

// ---- bodies and colliders finding each other ----------------------------------------------------

std::uint32_t Physics::Impl::find_body(const GameObject* o) const {
  if (body_count == 0) return kNone;
  for (; o; o = o->parent())
    if (const std::uint32_t b = body_on(*o); b != kNone) return b;
  return kNone;
}

void Physics::Impl::mark_compound(std::uint32_t body) {
  BodyRec* b = bodies.at(body);
  if (!b || b->compound_dirty) return;
  b->compound_dirty = true;
  dirty_bodies.push_back(body);
}

void Physics::Impl::unbind(ColliderRec& r) {
  if (r.body == kNone) return;
  if (BodyRec* b = bodies.at(r.body)) {
    b->solids.erase(r.slot);
    b->triggers.erase(r.slot);
    if (!r.trigger) mark_compound(r.body);
  }
  r.body = kNone;
  r.child = -1;
}

void Physics::Impl::bind(ColliderRec& r, std::uint32_t body) {
  unbind(r);
  r.body = body;
  if (BodyRec* b = bodies.at(body)) {
    if (r.trigger) {
      b->triggers.push_back(r.slot);
    } else {
      b->solids.push_back(r.slot);
      mark_compound(body);
    }
  }
}

// ---- the world's membership ---------------------------------------------------------------------

void Physics::Impl::schedule_leave(Entity& e) {
  if (e.leaving) return;
  e.leaving = true;
  leaving.push_back(&e);
}

void Physics::Impl::schedule_enter(Entity& e) { entering.push_back(&e); }

// A collider's own object (static, or a trigger carried by a body) matches what it should be.
void Physics::Impl::refresh_own_object(ColliderRec& r) {
  if (r.in_world) schedule_leave(r);
  const bool mesh_kind = r.shape_desc.kind == ShapeDescription::Kind::Mesh || r.shape_desc.kind == ShapeDescription::Kind::HeightField;
  if (!r.collider || !r.built || !r.has_own_object() || (mesh_kind && r.body != kNone)) return;
  if (!r.own) {
    r.own = std::make_unique<btCollisionObject>();
    r.own->setUserPointer(static_cast<Entity*>(&r));
  }
  schedule_enter(r);
}

// Where a collider's own object stands: its object's pose, the centre moved with it. False
// (and the object left where it was) for a pose that is not finite.
bool Physics::Impl::place_own_object(ColliderRec& r) {
  if (!r.own || !r.collider) return false;
  const Transform& t = r.object->transform();
  const Vector3 at = t.transform_point(r.center);
  const Quaternion q = t.rotation();
  if (!finite(at) || !finite(q)) {
    warn("Physics: non-finite pose of '" + name_of(r.object) + "' dropped");
    return false;
  }
  const btTransform pose(to_bt(q), to_bt(at));
  r.own->setWorldTransform(pose * r.shape_offset);
  r.posed = true;
  if (r.in_world && r.body == kNone) dynamics.updateSingleAabb(r.own.get());
  aabbs_fresh = false;
  return true;
}

void Physics::Impl::enter(Entity& e) {
  if (e.kind == Entity::Kind::Body) {
    auto& b = static_cast<BodyRec&>(e);
    if (!b.body || b.in_world || !b.posed) return;
    dynamics.add_body(b);
    b.in_world = true;
    set_activation(b);
    snapshot(b);
    return;
  }
  auto& c = static_cast<ColliderRec&>(e);
  if (!c.collider || c.in_world || !c.own || !c.built) return;
  btCollisionObject& o = *c.own;
  o.setCollisionShape(c.shape.get());
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= c.body == kNone ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  o.setCollisionFlags(flags);
  o.setFriction(c.material.friction);
  o.setRestitution(c.material.bounciness);
  if (!place_own_object(c)) return;
  dynamics.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  c.in_world = true;
  // A static object rests until code moves it (and then its bounds are refreshed by hand); a
  // carried trigger moves with its body every step.
  o.forceActivationState(c.body == kNone ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
}

void Physics::Impl::set_activation(BodyRec& r) {
  btRigidBody& rb = r.rb;
  // Kinematic bodies and wheeled vehicles are driven by code every step: they never sleep.
  const bool awake = r.kinematic || r.wheels != kNone;
  if (awake) {
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else if (rb.getActivationState() == DISABLE_DEACTIVATION) {
    rb.forceActivationState(ACTIVE_TAG);
  }
  rb.activate(true);
}

// Everything that leaves goes out together: its pairs in one walk, then each object without
// the walk Bullet would make for it. What comes back (or comes first) goes in after.
void Physics::Impl::flush() {
  if (!leaving.empty()) {
    RemoveLeavingPairs callback;
    pair_cache.processAllOverlappingPairs(&callback, &dispatcher);
    // Bullet fills a removed object's place in its lists with the last one: taken from the end
    // first, nothing needs moving when many go at once.
    const auto index = [](const Entity* e) {
      const btCollisionObject* o = e->kind == Entity::Kind::Body ? &static_cast<const BodyRec*>(e)->rb
                                                                  : static_cast<const ColliderRec*>(e)->own.get();
      return o ? o->getWorldArrayIndex() : -1;
    };
    std::sort(leaving.begin(), leaving.end(),
              [&](const Entity* l, const Entity* r) { return index(l) > index(r); });
    for (Entity* e : leaving) {
      e->pairs_gone = true;
      if (e->kind == Entity::Kind::Body) {
        auto& b = static_cast<BodyRec&>(*e);
        if (b.in_world) dynamics.remove_body(b);
        b.in_world = false;
      } else {
        auto& c = static_cast<ColliderRec&>(*e);
        if (c.in_world) dynamics.btCollisionWorld::removeCollisionObject(c.own.get());
        c.in_world = false;
      }
      e->pairs_gone = false;
      e->leaving = false;
    }
    leaving.clear();
  }
  // Records that left are still allocated here, so entries for them are skipped safely.
  for (Entity* e : entering) enter(*e);
  entering.clear();
  for (std::uint32_t s : doomed_wheels) wheel_sets.release(s);
  doomed_wheels.clear();
  for (std::uint32_t s : doomed_colliders) colliders.release(s);
  doomed_colliders.clear();
  for (std::uint32_t s : doomed_bodies) bodies.release(s);
  doomed_bodies.clear();
  retired_shapes.clear();
  retired_meshes.clear();
  retired_data.clear();
  aabbs_fresh = false;
}

// ---- the sync ------------------------------------------------------------------------------------

bool Physics::Impl::still_resting(const Resting& r) const {
  return r.object->transform().version() == r.version && r.object->layer() == r.layer;
}

bool Physics::Impl::settled(const ColliderRec& r) const {
  return r.bound_epoch == body_epoch && r.object->layer() == r.layer && pose_stamp(*r.object) == r.stamp;
}

// Which colliders may rest: a root object's collider that no body carries, standing in the
// world with a simple shape, synced just now. Which are carried: a solid in the compound of the
// body on its own object, which moves only with that body.
void Physics::Impl::sort_colliders() {
  resting.clear();
  unsettled.clear();
  colliders.for_each([this](ColliderRec& r) {
    r.standing = ColliderRec::Standing::Unsettled;
    if (!r.collider) return;
    if (r.body != kNone) {
      const BodyRec* b = bodies.at(r.body);
      if (b && b->body && b->object == r.object && !r.trigger && r.child >= 0) {
        r.standing = ColliderRec::Standing::Carried;
        return;
      }
      unsettled.push_back(&r);
      return;
    }
    const auto kind = r.shape_desc.kind;
    const bool simple = kind == ShapeDescription::Kind::Box || kind == ShapeDescription::Kind::Sphere ||
                        kind == ShapeDescription::Kind::Capsule;
    if (!r.in_world || !simple || r.object->parent() || r.stamp != r.object->transform().version()) {
      unsettled.push_back(&r);
      return;
    }
    r.object->transform().watch();
    r.standing = ColliderRec::Standing::Resting;
    resting.push_back(Resting{&r, r.object, r.stamp, r.layer});
  });
  resting_membership = membership;
  resting_writes = Transform::watched_writes();
}

void Physics::Impl::sync() {
  using Standing = ColliderRec::Standing;
  synced = 0;
  bodies.for_each([this](BodyRec& b) {
    if (b.body) sync_body(b);
  }, load_ahead);
  // The writes so far are synced now; what the sync itself writes back (a value dropped) is
  // noticed for the next one.
  written_now.swap(written);
  std::sort(written_now.begin(), written_now.end());  // slot order, as the full sync visits them
  if (resting_membership == membership && !layers_changed) {
    // Carried colliders that were written, or whose body's object code wrote to.
    checks.clear();
    for (std::uint32_t s : written_now)
      if (const ColliderRec* c = colliders.at(s); c && c->standing == Standing::Carried) checks.push_back(s);
    for (std::uint32_t body : bodies_written)
      if (const BodyRec* b = bodies.at(body))
        for (std::uint32_t s : b->solids)
          if (const ColliderRec* c = colliders.at(s); c && c->standing == Standing::Carried) checks.push_back(s);
    if (!bodies_written.empty()) {
      std::sort(checks.begin(), checks.end());
      checks.erase(std::unique(checks.begin(), checks.end()), checks.end());
    }
    // Those and the unsettled ones, in slot order.
    const auto sync_now = [this](ColliderRec& c) {
      c.written = false;
      sync_collider(c);
    };
    auto next_check = checks.begin();
    const auto sync_checks_before = [&](std::uint32_t slot) {
      for (; next_check != checks.end() && *next_check < slot; ++next_check)
        if (ColliderRec* c = colliders.at(*next_check); c && c->collider) sync_now(*c);
    };
    for (ColliderRec* c : unsettled) {
      sync_checks_before(c->slot);
      if (c->collider && (c->written || !settled(*c))) sync_now(*c);
    }
    sync_checks_before(kNone);
    // A resting collider that was written or moved is synced, and the lists are sorted again
    // next step.
    const auto wake = [&](ColliderRec& c) {
      sync_now(c);
      resting_membership = 0;
    };
    if (Transform::watched_writes() == resting_writes) {
      for (std::uint32_t s : written_now)
        if (ColliderRec* c = colliders.at(s); c && c->collider && c->standing == Standing::Resting && c->written)
          wake(*c);
    } else {
      for (const Resting& r : resting)
        if (r.rec->written || !still_resting(r)) wake(*r.rec);
      resting_writes = Transform::watched_writes();
    }
  } else {
    colliders.for_each([this](ColliderRec& c) {
      c.written = false;
      if (c.collider) sync_collider(c);
    });
    resting_membership = 0;
  }
  written_now.clear();
  bodies_written.clear();

  // Colliders that left: out of their body's compound or out of the world.
  for (std::uint32_t s : doomed_colliders) {
    ColliderRec& r = *colliders.at(s);
    unbind(r);
    if (r.in_world) schedule_leave(r);
  }
  // Bodies that left: their colliders have found other bodies (or none) above.
  for (std::uint32_t s : doomed_bodies) {
    BodyRec& r = *bodies.at(s);
    if (WheelRec* w = wheel_sets.at(r.wheels)) drop_vehicle(*w);
    for (std::uint32_t c : r.solids)
      if (ColliderRec* cr = colliders.at(c); cr && cr->body == s) cr->body = kNone;
    for (std::uint32_t c : r.triggers)
      if (ColliderRec* cr = colliders.at(c); cr && cr->body == s) cr->body = kNone;
    if (r.in_world) schedule_leave(r);
  }
  for (std::uint32_t s : doomed_wheels)
    if (WheelRec* w = wheel_sets.at(s)) drop_vehicle(*w);

  for (std::uint32_t s : dirty_bodies)
    if (BodyRec* b = bodies.at(s); b && b->body && b->compound_dirty) rebuild_compound(*b);
  dirty_bodies.clear();
  if (masses_dirty) {
    masses_dirty = false;
    bodies.for_each([this](BodyRec& b) {
      if (b.body && b.mass_dirty) update_mass(b);
    });
  }

  if (layers_changed) {
    // Layer rules changed: what ignored pairs had is forgotten, and every pair is worked out
    // again under the new rules in this step.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    layers_changed = false;
  }
  flush();
  // After the flush: what entered the world this step may rest from the next.
  if (resting_membership != membership) sort_colliders();
  wheel_sets.for_each([this](WheelRec& w) {
    if (w.wheels) sync_wheels(w);
  });
}

btTransform Physics::Impl::body_frame(const BodyRec& r) const {
  const Transform& t = r.object->transform();
  const Quaternion q = t.rotation();
  const Vector3 at = t.position() + q * r.com;
  return btTransform(to_bt(q), to_bt(at));
}

void Physics::Impl::sync_body(BodyRec& r) {
  Rigidbody& b = *r.body;
  btRigidBody& rb = r.rb;
  const auto bad = [&](const char* what) {
    warn("Rigidbody '" + name_of(r.object) + "': non-finite " + what + " dropped");
  };

  bool woken = false;
  if (b.is_kinematic != r.kinematic) {
    r.kinematic = b.is_kinematic;
    if (r.kinematic) {
      // It stops, and from now on follows its object.
      b.velocity = Vector3(0.0f);
      b.angular_velocity = Vector3(0.0f);
    } else if (b.velocity == r.velocity && b.angular_velocity == r.spin) {
      // Released: from rest, unless code gave it a velocity as it let go.
      b.velocity = Vector3(0.0f);
      b.angular_velocity = Vector3(0.0f);
    }
    r.velocity = Vector3(std::nanf(""));  // written below
    r.spin = Vector3(std::nanf(""));
    r.mass_dirty = masses_dirty = true;
    r.stamp = kUnknownStamp;  // take the object's pose as it is
    if (r.in_world) {
      schedule_leave(r);
      schedule_enter(r);
    }
  }

  if (!finite(b.mass)) {
    bad("mass");
    b.mass = r.mass;
  }
  if (b.mass != r.mass || b.freeze_rotation != r.freeze) {
    r.mass = b.mass;
    r.freeze = b.freeze_rotation;
    r.mass_dirty = masses_dirty = true;
  }
  if (!finite(b.center_of_mass)) {
    bad("centre of mass");
    b.center_of_mass = r.com;
  }
  if (b.center_of_mass != r.com) {
    r.com = b.center_of_mass;
    r.stamp = kUnknownStamp;  // the frame moves with it
    mark_compound(r.slot);
  }
  if (!finite(b.drag)) {
    bad("drag");
    b.drag = finite(r.drag) ? r.drag : 0.0f;
  }
  if (!finite(b.angular_drag)) {
    bad("angular drag");
    b.angular_drag = finite(r.angular_drag) ? r.angular_drag : 0.05f;
  }
  if (b.drag != r.drag || b.angular_drag != r.angular_drag) {
    r.drag = b.drag;
    r.angular_drag = b.angular_drag;
    rb.setDamping(damping(r.drag), damping(r.angular_drag));
  }
  const Vector3 g = b.use_gravity && !r.kinematic ? gravity : Vector3(0.0f);
  if (g != r.gravity || b.use_gravity != r.use_gravity) {
    r.gravity = g;
    r.use_gravity = b.use_gravity;
    rb.setGravity(to_bt(g));
    woken = true;
  }

  // A pose written by code moves the body there (a dynamic body keeps its velocity).
  const std::uint64_t stamp = pose_stamp(*r.object);
  const int layer = r.object->layer();
  if (stamp != r.stamp || layer != r.layer) bodies_written.push_back(r.slot);  // its carried solids look again
  r.layer = layer;
  if (stamp != r.stamp) {
    r.stamp = stamp;
    const btTransform frame = body_frame(r);
    if (finite(from_bt(frame.getOrigin())) && finite(from_bt(frame.getRotation()))) {
      // A kinematic body moved by code pushes what it meets at the speed of the move (Bullet
      // works it out from where the body was); one put somewhere else entirely (farther than
      // 2 m in a step: a respawn, a parking spot) is placed there without that speed.
      constexpr float kPlacedBeyond = 2.0f;
      const bool placed = !r.posed || !r.kinematic ||
                          (frame.getOrigin() - rb.getWorldTransform().getOrigin()).length2() > kPlacedBeyond * kPlacedBeyond;
      rb.setWorldTransform(frame);
      if (placed) rb.setInterpolationWorldTransform(frame);
      aabbs_fresh = false;
      woken = true;
      if (!r.posed && !r.compound_dirty) schedule_enter(r);
      r.posed = true;
    } else {
      warn("Physics: non-finite pose of '" + name_of(r.object) + "' dropped");
    }
  }

  if (!finite(b.velocity)) {
    bad("velocity");
    b.velocity = finite(r.velocity) ? r.velocity : Vector3(0.0f);
  }
  if (!finite(b.angular_velocity)) {
    bad("angular velocity");
    b.angular_velocity = finite(r.spin) ? r.spin : Vector3(0.0f);
  }
  if (b.velocity != r.velocity) {
    r.velocity = b.velocity;
    rb.setLinearVelocity(r.kinematic ? btVector3(0, 0, 0) : to_bt(r.velocity));
    woken = true;
  }
  if (b.freeze_rotation) b.angular_velocity = Vector3(0.0f);
  if (b.angular_velocity != r.spin) {
    r.spin = b.angular_velocity;
    rb.setAngularVelocity(r.kinematic ? btVector3(0, 0, 0) : to_bt(r.spin));
    woken = true;
  }

  // Forces wait in the component until the step; a kinematic body drops them.
  if (b.pending_) {
    b.pending_ = false;
    const Vector3 force = std::exchange(b.pending_force_, Vector3(0.0f));
    const Vector3 kick = std::exchange(b.pending_velocity_change_, Vector3(0.0f));
    const Vector3 torque = std::exchange(b.pending_torque_, Vector3(0.0f));
    const Vector3 twist = std::exchange(b.pending_torque_impulse_, Vector3(0.0f));
    const Vector3 spin = std::exchange(b.pending_spin_change_, Vector3(0.0f));
    if (!r.kinematic) {
      const Vector3 zero(0.0f);
      if (force != zero) rb.applyCentralForce(to_bt(force));
      if (kick != zero) rb.setLinearVelocity(rb.getLinearVelocity() + to_bt(kick));
      if (!r.freeze) {
        if (torque != zero) rb.applyTorque(to_bt(torque));
        if (twist != zero) rb.applyTorqueImpulse(to_bt(twist));
        if (spin != zero) rb.setAngularVelocity(rb.getAngularVelocity() + to_bt(spin));
      }
      if (force != zero || kick != zero || torque != zero || twist != zero || spin != zero) woken = true;
    }
  }
  if (woken && r.in_world) rb.activate(true);
  snapshot(r);
}

// Shape, binding and pose of one collider.
void Physics::Impl::sync_collider(ColliderRec& r) {
  ++synced;
  Collider& c = *r.collider;
  const std::uint64_t stamp = pose_stamp(*r.object);
  bool moved = stamp != r.stamp;
  r.stamp = stamp;

  // Which body carries it (a body added or removed anywhere, or the object re-parented).
  bool reform = false;
  if (moved || r.bound_epoch != body_epoch) {
    r.bound_epoch = body_epoch;
    const std::uint32_t want = find_body(r.object);
    if (want != r.body) {
      bind(r, want);
      reform = true;
    }
  }
  if (c.is_trigger != r.trigger) {
    const std::uint32_t carrier = r.body;
    unbind(r);
    r.trigger = c.is_trigger;
    if (carrier != kNone) bind(r, carrier);
    reform = true;
  }

  const int layer = r.object->layer();
  if (layer != r.layer) {
    r.layer = layer;
    layers_changed = true;
  }
  if (!(c.material == r.material)) {
    r.material = c.material;
    if (r.own) {
      r.own->setFriction(r.material.friction);
      r.own->setRestitution(r.material.bounciness);
    }
  }

  // The shape, rebuilt when its description or the object's scale changed. A description
  // that cannot be built is warned about once and the collider keeps what it had.
  const ShapeDescription described = c.shape_description();
  const Vector3 scale = moved ? lossy_scale(*r.object) : r.scale;
  if (!(described == r.shape_desc) || scale != r.scale) {
    r.shape_desc = described;
    r.scale = scale;
    if (build_shape(r)) reform = true;
  }
  if (c.center.get() != r.center) {
    if (finite(c.center)) {
      r.center = c.center;
      moved = true;
    } else {
      warn("Collider '" + name_of(r.object) + "': non-finite centre dropped");
      c.center = r.center;
    }
  }

  if (reform) {
    if (r.body != kNone && !r.trigger) mark_compound(r.body);
    refresh_own_object(r);
    return;
  }
  if (!moved) return;
  if (r.has_own_object()) {
    if (r.in_world) {
      place_own_object(r);
    } else if (!r.posed) {
      refresh_own_object(r);  // waiting for a pose it can stand at
    }
  } else if (BodyRec* b = bodies.at(r.body); b && r.child >= 0 && !b->compound_dirty) {
    btTransform local;
    if (relative_pose(r, *b, local) && !(local == r.local)) {
      r.local = local;
      if (b->direct) {
        mark_compound(r.body);  // no longer at the body's frame
      } else {
        b->compound.updateChildTransform(r.child, local * r.shape_offset, true);
        b->mass_dirty = masses_dirty = true;
      }
    }
  }
}

// The collider's pose in its body's frame, from the transforms between them: it does not
// change when the body moves, only when something between them does.
bool Physics::Impl::relative_pose(const ColliderRec& r, const BodyRec& body, btTransform& out) const {
  Vector3 p = r.center;
  Quaternion q = kIdentityRotation;
  for (const GameObject* o = r.object; o != body.object; o = o->parent()) {
    if (!o) return false;
    const Transform& t = o->transform();
    p = t.local_position() + t.local_rotation() * (t.local_scale() * p);
    q = t.local_rotation() * q;
  }
  p = lossy_scale(*body.object) * p - body.com;
  if (!finite(p) || !finite(q)) return false;
  out = btTransform(to_bt(glm::normalize(q)), to_bt(p));
  return true;
}

void Physics::Impl::rebuild_compound(BodyRec& r) {
  r.compound_dirty = false;
  btCompoundShape& compound = r.compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  r.children.clear();
  for (std::uint32_t s : r.solids) {
    ColliderRec* c = colliders.at(s);
    if (!c) continue;
    c->child = -1;
    if (!c->collider || !c->built) continue;
    if (c->shape_desc.kind == ShapeDescription::Kind::Mesh || c->shape_desc.kind == ShapeDescription::Kind::HeightField) {
      if (!c->warned_mesh_on_body) {
        warn("MeshCollider '" + name_of(c->object) +
             "': a mesh is static ground and is left out of the body it is under");
        c->warned_mesh_on_body = true;
      }
      continue;
    }
    btTransform local;
    if (!relative_pose(*c, r, local)) continue;
    c->local = local;
    c->child = static_cast<int>(r.children.size());
    c->stamp = pose_stamp(*c->object);
    r.children.push_back(s);
  }
  const ColliderRec* only = r.children.size() == 1 ? colliders.at(r.children.front()) : nullptr;
  const btTransform place = only ? only->local * only->shape_offset : btTransform::getIdentity();
  r.direct = only && place.getOrigin() == btVector3(0, 0, 0) && place.getBasis() == btMatrix3x3::getIdentity();
  r.children_elsewhere = false;
  for (std::uint32_t s : r.children)
    if (colliders.at(s)->object != r.object) r.children_elsewhere = true;
  if (r.direct) {
    r.rb.setCollisionShape(only->shape.get());
  } else {
    for (std::uint32_t s : r.children) {
      const ColliderRec& c = *colliders.at(s);
      compound.addChildShape(c.local * c.shape_offset, c.shape.get());
    }
    r.rb.setCollisionShape(&compound);
  }
  r.mass_dirty = masses_dirty = true;
  if (r.in_world) {
    // Its pairs were made for the old shape.
    schedule_leave(r);
    schedule_enter(r);
  } else {
    schedule_enter(r);  // entering twice is harmless
  }
}

void Physics::Impl::update_mass(BodyRec& r) {
  r.mass_dirty = false;
  btRigidBody& rb = r.rb;
  int flags = rb.getCollisionFlags();
  if (r.kinematic) {
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
    // Kinematic, not static: Bullet works out its velocity from its moves, to push what it meets.
    flags = (rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    const float m = positive_mass(r.mass);
    btVector3 inertia(0, 0, 0);
    if (r.direct) {
      r.rb.getCollisionShape()->calculateLocalInertia(m, inertia);
    } else if (r.compound.getNumChildShapes() > 0) {
      r.compound.calculateLocalInertia(m, inertia);
    } else {
      inertia = btVector3(1, 1, 1) * (0.1f * m);  // a ball half a metre across
    }
    rb.setCollisionFlags(flags & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    rb.setMassProps(m, inertia);
    rb.setAngularFactor(r.freeze ? 0.0f : 1.0f);
    rb.updateInertiaTensor();
  }
  // Bullet keeps gravity as a force, which the new mass changes.
  r.gravity = r.use_gravity && !r.kinematic ? gravity : Vector3(0.0f);
  rb.setGravity(to_bt(r.gravity));
  if (r.in_world) set_activation(r);
  snapshot(r);
}

// ---- after the step -----------------------------------------------------------------------------

void Physics::Impl::snapshot(BodyRec& b) {
  if (!b.body || !b.in_world) return;
  b.active_at_step = b.rb.isActive();
  b.step_velocity = b.kinematic ? Vector3(0.0f) : from_bt(b.rb.getLinearVelocity());
}

// The wheels pushed their bodies after the sync took what they had.
void Physics::Impl::snapshot_wheeled() {
  wheel_sets.for_each([this](WheelRec& w) {
    if (!w.wheels || !w.vehicle) return;
    if (BodyRec* b = bodies.at(w.body)) snapshot(*b);
  });
}

void Physics::Impl::write_back() {
  bodies.for_each([this](BodyRec& r) {
    if (!r.body || !r.in_world) return;
    Rigidbody& b = *r.body;
    btRigidBody& rb = r.rb;
    if (r.kinematic) {
      r.step_velocity = from_bt(rb.getLinearVelocity());  // worked out by Bullet from its move
      b.sleeping_ = false;
      return;
    }
    b.sleeping_ = !rb.isActive();
    if (!r.active_at_step && !rb.isActive()) return;
    const btTransform& frame = rb.getWorldTransform();
    const Quaternion q = rotation_of(frame.getBasis());
    // Worked out in registers and written once: a pose built in pieces on the stack and read
    // back whole stalls the store buffer (as do the velocities below).
    const btVector3& origin = frame.getOrigin();
    float x = origin.x(), y = origin.y(), z = origin.z();
    if (r.com != Vector3(0.0f)) {
      const Vector3 d = q * r.com;
      x -= d.x;
      y -= d.y;
      z -= d.z;
    }
    if (finite(x) && finite(y) && finite(z) && finite(q)) {
      Transform& t = r.object->transform();
      if (r.object->parent()) {
        t.set_position(Vector3(x, y, z));
        t.set_rotation(Quaternion(q));
      } else {
        t.set_local_position(Vector3(x, y, z));
        t.set_local_rotation(q);
      }
    }
    r.stamp = pose_stamp(*r.object);
    // The solids it carries moved with it, not against it. Those on its own object are
    // looked at only when code writes to it, so their stamps need no keeping.
    if (r.children_elsewhere)
      for (std::uint32_t s : r.children)
        if (ColliderRec* c = colliders.at(s); c && c->collider) c->stamp = pose_stamp(*c->object);
    const Vector3 velocity = from_bt(rb.getLinearVelocity());
    const Vector3 spin = from_bt(rb.getAngularVelocity());
    r.velocity = velocity;
    r.spin = spin;
    b.velocity = velocity;
    b.angular_velocity = spin;
  }, load_ahead);
  wheel_sets.for_each([this](WheelRec& w) {
    if (w.wheels && w.vehicle) read_wheels(w);
  });
}

}  // namespace engine
