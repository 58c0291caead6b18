// Overlap and ray queries through Bullet's broadphase.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine {

using namespace bullet;

namespace {

// A layer is shifted only after the range check, since a shift by a negative or too large amount
// is undefined. With mask 5 (bits 0 and 2), layer 2 passes and layer 1 does not; layer 40 passes
// only with every bit set.
bool in_mask(int layer, std::uint32_t mask) {
  // Layers outside 0..31 have no bit; only the all-layers mask takes them.
  return layer >= 0 && layer < kLayers ? ((mask >> layer) & 1u) != 0 : mask == ~0u;
}

}  // namespace

// Bodies have moved since Bullet last worked out their bounds (it does so as a step begins).
void Physics::Impl::ensure_fresh_aabbs() {
  // flush() clears the flag, as does any pose written during a sync, so this has to run after
  // sync() and not before it.
  if (aabbs_fresh) return;
  dynamics.updateAabbs();
  aabbs_fresh = true;
}

// Gives each touched collider once, in id order, triggers included. A bad centre or radius gives
// an empty list; a radius of zero is accepted.
std::vector<Collider*> Physics::Impl::overlap_sphere(const Vector3& center, float radius, std::uint32_t layer_mask) {
  std::vector<Collider*> found;
  // Written as a negated >= so that NaN fails along with negative radii; infinity would pass that
  // test, so finite() stops it.
  if (!(radius >= 0.0f) || !finite(radius) || !finite(center)) return found;
  sync();
  ensure_fresh_aabbs();

  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(center)));

  struct Callback : btCollisionWorld::ContactResultCallback {
    Callback(const Physics::Impl& i, const btCollisionObject& p, std::uint32_t m) : impl(i), probe(p), mask(m) {}
    // Stands in for Bullet's own group filter. The layer is not tested here because one body can
    // carry colliders on several layers.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return entity_of(proxy) != nullptr; }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      if (point.getDistance() > 0.0f) return 0.0f;  // touching counts, a gap does not
      // Bullet may report the pair either way round, so the index must be taken from the same side
      // as the other object.
      const bool first_is_probe = w0->getCollisionObject() == &probe;
      const btCollisionObject* other = first_is_probe ? w1->getCollisionObject() : w0->getCollisionObject();
      const Entity* e = entity_of(other);
      if (!e) return 0.0f;
      const ColliderRec* c = impl.collider_at(*e, first_is_probe ? index1 : index0);
      if (c && c->collider && in_mask(c->layer, mask)) hits.push_back(c);
      return 0.0f;
    }
    const Physics::Impl& impl;
    const btCollisionObject& probe;
    std::uint32_t mask;
    std::vector<const ColliderRec*> hits;
  } callback(*this, probe, layer_mask);
  dynamics.contactTest(&probe, callback);

  // One collider can give several contact points. Sorting brings its repeats together for
  // unique(), and by id rather than address the order does not depend on the heap: ids 7, 3, 7 end
  // as 3, 7.
  std::sort(callback.hits.begin(), callback.hits.end(),
            [](const ColliderRec* l, const ColliderRec* r) { return l->id < r->id; });
  callback.hits.erase(std::unique(callback.hits.begin(), callback.hits.end()), callback.hits.end());
  found.reserve(callback.hits.size());
  for (const ColliderRec* c : callback.hits) found.push_back(c->collider);
  return found;
}

// True for the nearest solid collider in the mask; triggers never stop the ray. The hit argument
// may be null, and is left untouched on a miss.
bool Physics::Impl::raycast(const Vector3& origin, const Vector3& direction, float max_distance, RaycastHit* hit,
                            std::uint32_t layer_mask) {
  const Vector3 dir = normalized(direction);
  if (!finite(origin) || !finite(dir) || dir == Vector3(0.0f) || !finite(max_distance) || !(max_distance > 0.0f))
    return false;
  sync();
  ensure_fresh_aabbs();
  const btVector3 from = to_bt(origin);
  const btVector3 to = to_bt(origin + dir * max_distance);

  struct Closest : btCollisionWorld::ClosestRayResultCallback {
    Closest(const Physics::Impl& i, std::uint32_t m, const btVector3& f, const btVector3& t)
        : ClosestRayResultCallback(f, t), impl(i), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const Entity* e = entity_of(proxy);
      if (!e) return false;
      if (e->kind == Entity::Kind::Body) return true;  // its colliders are looked at one by one
      const auto& c = static_cast<const ColliderRec&>(*e);
      return !c.trigger && in_mask(c.layer, mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
      const Entity* e = entity_of(result.m_collisionObject);
      // For a compound, Bullet puts the child's index in m_triangleIndex; without shape info there
      // is no part to name, hence -1.
      const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
      const ColliderRec* c = e ? impl.collider_at(*e, part) : nullptr;
      // Handing back the current fraction leaves the ray as long as it was, so a refused collider
      // does not hide what lies behind it.
      if (!c || !c->collider || c->trigger || !in_mask(c->layer, mask)) return m_closestHitFraction;
      // The base class stores point and normal and shortens the ray; nearest is set with it so
      // that all three describe the same hit.
      const btScalar fraction = ClosestRayResultCallback::addSingleResult(result, normal_in_world);
      nearest = c;
      return fraction;
    }
    const Physics::Impl& impl;
    std::uint32_t mask;
    const ColliderRec* nearest = nullptr;
  } ray(*this, layer_mask, from, to);
  dynamics.rayTest(from, to, ray);
  if (!ray.hasHit() || !ray.nearest) return false;
  if (hit) {
    hit->collider = ray.nearest->collider;
    const BodyRec* b = bodies.at(ray.nearest->body);
    hit->rigidbody = b ? b->body : nullptr;
    hit->point = from_bt(ray.m_hitPointWorld);
    hit->normal = normalized(from_bt(ray.m_hitNormalWorld));
    // The fraction runs along a ray of length max_distance, because dir has unit length: 0.25 of a
    // 20 m ray is 5 m.
    hit->distance = ray.m_closestHitFraction * max_distance;
  }
  return true;
}

}  // namespace engine
