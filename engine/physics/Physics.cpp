#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine {

using namespace bullet;

namespace bullet {

namespace {

bool valid_layer(int layer) { return layer >= 0 && layer < kLayers; }

const PhysicMaterial& material_of(const btCollisionObject* object, int child) {
  static const PhysicMaterial kDefault;
  const Entity* e = entity_of(object);
  if (!e) return kDefault;
  const ColliderRec* c = e->impl->collider_at(*e, child);
  return c ? c->material : kDefault;
}

// Every contact point made between our objects takes the materials of the two colliders that
// meet (a body's compound may carry colliders of several materials).
bool combine_materials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                       const btCollisionObjectWrapper* w1, int, int index1) {
  const PhysicMaterial& a = material_of(w0->getCollisionObject(), index0);
  const PhysicMaterial& b = material_of(w1->getCollisionObject(), index1);
  point.m_combinedFriction = (a.friction + b.friction) * 0.5f;
  point.m_combinedRestitution = std::max(a.bounciness, b.bounciness);
  return true;
}

// Children of a body's compound meet other shapes only when their layers do.
bool child_shapes_meet(const btCollisionShape* s0, const btCollisionShape* s1) {
  const auto* a = static_cast<const ColliderRec*>(s0->getUserPointer());
  const auto* b = static_cast<const ColliderRec*>(s1->getUserPointer());
  if (!a || !b) return true;
  return a->impl->colliders_meet(*a, *b);
}

// Pairs whose kind of contact cannot report at the moment (a kinematic body against a static
// solid, layers now ignored) are not worked out; what they had is forgotten.
void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const Physics::Impl& impl = static_cast<Dispatcher&>(dispatcher).impl;
  const Entity* a = entity_of(pair.m_pProxy0);
  const Entity* b = entity_of(pair.m_pProxy1);
  if (a && b && !impl.pair_allowed(*a, *b)) {
    if (pair.m_algorithm) {
      btManifoldArray manifolds;
      pair.m_algorithm->getAllContactManifolds(manifolds);
      for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The global hooks are the same functions for every world; each reads its world from the
// records it is handed.
void install_callbacks() {
  gContactAddedCallback = &combine_materials;
  gCompoundChildShapePairCallback = &child_shapes_meet;
  gCompoundCompoundChildShapePairCallback = &child_shapes_meet;
}

struct RemoveAll : btOverlapCallback {
  bool processOverlap(btBroadphasePair&) override { return true; }
};

}  // namespace

Entity* entity_of(const btCollisionObject* object) {
  return object ? static_cast<Entity*>(object->getUserPointer()) : nullptr;
}

Entity* entity_of(const btBroadphaseProxy* proxy) {
  return proxy ? entity_of(static_cast<const btCollisionObject*>(proxy->m_clientObject)) : nullptr;
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (const Entity* e = entity_of(proxy); e && e->pairs_gone) return;
  btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (const Entity* e = entity_of(proxy); e && e->pairs_gone) return;
  btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

void DynamicsWorld::add_body(BodyRec& rec) {
  btRigidBody* rb = &rec.rb;
  addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  rec.nonstatic_index = rb->isStaticObject() ? -1 : m_nonStaticRigidBodies.size() - 1;
}

void DynamicsWorld::remove_body(BodyRec& rec) {
  btRigidBody* rb = &rec.rb;
  const int i = rec.nonstatic_index;
  if (i >= 0 && i < m_nonStaticRigidBodies.size() && m_nonStaticRigidBodies[i] == rb) {
    const int last = m_nonStaticRigidBodies.size() - 1;
    btRigidBody* moved = m_nonStaticRigidBodies[last];
    m_nonStaticRigidBodies[i] = moved;
    m_nonStaticRigidBodies.pop_back();
    if (moved != rb)
      if (auto* e = entity_of(moved); e && e->kind == Entity::Kind::Body) static_cast<BodyRec*>(e)->nonstatic_index = i;
  } else {
    m_nonStaticRigidBodies.remove(rb);
  }
  rec.nonstatic_index = -1;
  btCollisionWorld::removeCollisionObject(rb);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const Entity* a = entity_of(p0);
  const Entity* b = entity_of(p1);
  if (!a || !b) return true;
  // The body each side moves with, if any.
  const auto carrier = [](const Entity& e) {
    return e.kind == Entity::Kind::Body ? e.slot : static_cast<const ColliderRec&>(e).body;
  };
  const std::uint32_t ca = carrier(*a);
  const std::uint32_t cb = carrier(*b);
  if (ca == kNone && cb == kNone) return false;  // two static colliders never report
  return ca != cb;                                // nor do the parts of one body
}

Dispatcher::Dispatcher(btCollisionConfiguration* config, Physics::Impl& owner)
    : btCollisionDispatcher(config), impl(owner) {
  setNearCallback(&near_callback);
}

}  // namespace bullet

// ---- Impl --------------------------------------------------------------------------------------

namespace {
// Bullet fills its pools of contact manifolds and pair algorithms up front (4,096 of each by
// default, a few megabytes written at once: a good part of starting a world). A scene of the
// game keeps far fewer pairs; past the pools Bullet takes each from its allocator instead.
btDefaultCollisionConstructionInfo pool_sizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}
}  // namespace

Physics::Impl::Impl(World& w)
    : world(w),
      config(pool_sizes()),
      dispatcher(&config, *this),
      broadphase(&pair_cache),
      dynamics(&dispatcher, &broadphase, &solver, &config) {
  install_callbacks();
  pair_cache.setOverlapFilterCallback(&pair_filter);
  // Each body carries its own gravity (bodies may opt out); the world's stays zero.
  dynamics.setGravity(btVector3(0.0f, 0.0f, 0.0f));
  // Static objects keep their bounds until code moves them; only moving ones are refreshed.
  dynamics.setForceUpdateAllAabbs(false);
  // Overlaps are pushed apart by position alone, never by added speed: a body that drove
  // into a wall stops there instead of bouncing back out of it.
  dynamics.getSolverInfo().m_splitImpulse = 1;
  dynamics.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
}

Physics::Impl::~Impl() {
  // Every pair at once; then each object leaves without walking the pairs again.
  RemoveAll all;
  pair_cache.processAllOverlappingPairs(&all, &dispatcher);
  wheel_sets.for_each([this](WheelRec& w) { drop_vehicle(w); });
  bodies.for_each([this](BodyRec& b) {
    if (!b.in_world) return;
    b.pairs_gone = true;
    dynamics.remove_body(b);
  });
  colliders.for_each([this](ColliderRec& c) {
    if (!c.in_world) return;
    c.pairs_gone = true;
    dynamics.btCollisionWorld::removeCollisionObject(c.own.get());
  });
  wheel_sets.clear();
  bodies.clear();
  colliders.clear();
}

void Physics::Impl::warn(const std::string& message) const { world.log().warning(message); }

bool Physics::Impl::layers_collide(int a, int b) const {
  return !valid_layer(a) || !valid_layer(b) || ((ignored[static_cast<std::size_t>(a)] >> b) & 1u) == 0;
}

bool Physics::Impl::registered(const Collider& c) const {
  const ColliderRec* r = colliders.at(c.physics_slot_);
  return r && r->collider == &c;
}

bool Physics::Impl::registered(const Collider& c, std::uint64_t id) const {
  return registered(c) && c.physics_id_ == id;
}

bool Physics::Impl::registered(const Rigidbody& b) const {
  const BodyRec* r = bodies.at(b.physics_slot_);
  return r && r->body == &b;
}

std::uint32_t Physics::Impl::body_on(const GameObject& o) const {
  for (std::size_t i = 0; i < o.component_count(); ++i)
    if (const auto* b = dynamic_cast<const Rigidbody*>(o.component(i)); b && registered(*b)) return b->physics_slot_;
  return kNone;
}

void Physics::Impl::add(Collider& c) {
  if (registered(c)) return;
  const std::uint32_t slot = colliders.emplace(*this);
  ColliderRec& rec = *colliders.at(slot);
  rec.collider = &c;
  rec.object = &c.game_object();
  rec.id = next_id++;
  c.physics_slot_ = slot;
  c.physics_id_ = rec.id;
  ++membership;
}

void Physics::Impl::remove(Collider& c) {
  if (!registered(c)) return;
  colliders.at(c.physics_slot_)->collider = nullptr;
  doomed_colliders.push_back(c.physics_slot_);
  c.physics_id_ = 0;
  ++membership;
}

void Physics::Impl::field_written(Collider& c) {
  ColliderRec* r = colliders.at(c.physics_slot_);
  if (!r || r->collider != &c || r->written) return;
  r->written = true;
  written.push_back(r->slot);
}

void Physics::Impl::add(Rigidbody& b) {
  if (registered(b)) return;
  const std::uint32_t slot = bodies.emplace(*this);
  BodyRec& rec = *bodies.at(slot);
  rec.body = &b;
  rec.object = &b.game_object();
  rec.id = next_id++;
  rec.kinematic = b.is_kinematic;
  rec.rb.setUserPointer(static_cast<Entity*>(&rec));
  rec.rb.setFlags(rec.rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rec.rb.setCollisionFlags(rec.rb.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  // Bullet's default thresholds put slowly drifting bodies to sleep; these only catch rest.
  rec.rb.setSleepingThresholds(0.05f, 0.05f);
  b.physics_slot_ = slot;
  b.physics_id_ = rec.id;
  ++body_count;
  dirty_bodies.push_back(slot);
  ++body_epoch;
  ++membership;
}

void Physics::Impl::remove(Rigidbody& b) {
  if (!registered(b)) return;
  const std::uint32_t slot = b.physics_slot_;
  bodies.at(slot)->body = nullptr;
  doomed_bodies.push_back(slot);
  b.physics_id_ = 0;
  --body_count;
  ++body_epoch;
  ++membership;
}

void Physics::Impl::add(WheelSet& w) {
  const WheelRec* existing = wheel_sets.at(w.physics_slot_);
  if (existing && existing->wheels == &w) return;
  const std::uint32_t slot = wheel_sets.emplace(*this);
  WheelRec& rec = *wheel_sets.at(slot);
  rec.wheels = &w;
  rec.id = next_id++;
  w.physics_slot_ = slot;
  w.physics_id_ = rec.id;
}

void Physics::Impl::remove(WheelSet& w) {
  WheelRec* r = wheel_sets.at(w.physics_slot_);
  if (!r || r->wheels != &w) return;
  r->wheels = nullptr;
  doomed_wheels.push_back(w.physics_slot_);
  w.physics_id_ = 0;
}

// ---- Physics -----------------------------------------------------------------------------------

Physics::Physics(World& world) : world_(world), impl_(new Impl(world)) {}
Physics::~Physics() { delete impl_; }

void Physics::step(double dt) {
  Impl& m = *impl_;
  if (bullet::finite(gravity)) {
    m.gravity = gravity;
  } else {
    m.warn("Physics: non-finite gravity dropped");
    gravity = m.gravity;
  }
  m.sync();
  m.run_wheels(static_cast<float>(dt));
  m.snapshot_wheeled();
  m.forget_trigger_points();
  // One simulation step of exactly `dt`: no substeps of Bullet's own, so the world's time
  // scale and pause keep their meaning.
  m.dynamics.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  m.aabbs_fresh = false;
  m.write_back();
  m.gather_contacts();
  m.merge_contacts();
  m.deliver();
}

std::vector<Collider*> Physics::overlap_sphere(const Vector3& center, float radius, std::uint32_t layer_mask) const {
  return impl_->overlap_sphere(center, radius, layer_mask);
}

bool Physics::raycast(const Vector3& origin, const Vector3& direction, float max_distance, RaycastHit* hit,
                      std::uint32_t layer_mask) const {
  return impl_->raycast(origin, direction, max_distance, hit, layer_mask);
}

void Physics::ignore_layer_collision(int a, int b, bool ignore) {
  if (!valid_layer(a) || !valid_layer(b)) {
    world_.log().warning("Layer numbers must be between 0 and 31");
    return;
  }
  const auto set = [&](int x, int y) {
    std::uint32_t& row = impl_->ignored[static_cast<std::size_t>(x)];
    const std::uint32_t bit = 1u << y;
    row = ignore ? (row | bit) : (row & ~bit);
  };
  set(a, b);
  set(b, a);
  impl_->layers_changed = true;
}

bool Physics::layers_collide(int a, int b) const { return impl_->layers_collide(a, b); }

std::size_t Physics::colliders_synced() const { return impl_->synced; }

void Physics::add(Collider& c) { impl_->add(c); }
void Physics::remove(Collider& c) { impl_->remove(c); }
void Physics::field_written(Collider& c) { impl_->field_written(c); }
void Physics::add(Rigidbody& b) { impl_->add(b); }
void Physics::remove(Rigidbody& b) { impl_->remove(b); }
void Physics::add(WheelSet& w) { impl_->add(w); }
void Physics::remove(WheelSet& w) { impl_->remove(w); }

}  // namespace engine
