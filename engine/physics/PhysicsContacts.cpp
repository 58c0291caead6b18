// Contacts of a step, compared with the previous step's, delivered as hooks.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/HookGuard.h"
#include "engine/core/World.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine {

using namespace bullet;

namespace {

// Bullet keeps a point in a pair's manifold while the two are within its contact breaking
// threshold (0.02 m) and works out the push from it; a point only counts as touching once
// the volumes are this close. The tolerance keeps a resting contact from flickering.
constexpr float kTouching = 0.005f;

}  // namespace

const ColliderRec* Physics::Impl::collider_at(const Entity& e, int child) const {
  if (e.kind == Entity::Kind::Collider) return &static_cast<const ColliderRec&>(e);
  const auto& b = static_cast<const BodyRec&>(e);
  if (b.direct) return b.children.empty() ? nullptr : colliders.at(b.children.front());
  if (child < 0 || static_cast<std::size_t>(child) >= b.children.size()) return nullptr;
  return colliders.at(b.children[static_cast<std::size_t>(child)]);
}

bool Physics::Impl::colliders_meet(const ColliderRec& a, const ColliderRec& b) const {
  return layers_collide(a.layer, b.layer);
}

// Whether two of our objects may touch now: a trigger meets anything with a body; two solids
// only when one of them is moved by the simulation; layers must touch (a body's compound is
// checked child by child as Bullet meets them).
bool Physics::Impl::pair_allowed(const Entity& a, const Entity& b) const {
  const auto trigger = [](const Entity& e) {
    return e.kind == Entity::Kind::Collider && static_cast<const ColliderRec&>(e).trigger;
  };
  const auto moving = [](const Entity& e) {
    return e.kind == Entity::Kind::Body && !static_cast<const BodyRec&>(e).kinematic;
  };
  if (!trigger(a) && !trigger(b) && !moving(a) && !moving(b)) return false;
  // Each side's one collider, where it has one (a compound's are met child by child).
  const auto single = [this](const Entity& e) -> const ColliderRec* {
    if (e.kind == Entity::Kind::Collider) return &static_cast<const ColliderRec&>(e);
    return static_cast<const BodyRec&>(e).direct ? collider_at(e, 0) : nullptr;
  };
  const ColliderRec* ca = single(a);
  const ColliderRec* cb = single(b);
  return !ca || !cb || colliders_meet(*ca, *cb);
}

Vector3 Physics::Impl::step_velocity(const ColliderRec& c) const {
  const BodyRec* b = bodies.at(c.body);
  return b && b->body ? b->step_velocity : Vector3(0.0f);
}

// Bullet keeps a manifold's points from step to step and only re-measures them along their old
// normals, so a trigger could go on hearing a body that has left it through another side. A
// trigger pushes nothing and needs no memory of its points: they are found afresh each step
// (pairs that will not be looked at, both sides asleep, keep theirs).
void Physics::Impl::forget_trigger_points() {
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (a->hasContactResponse() && b->hasContactResponse()) continue;
    if (!a->isActive() && !b->isActive()) continue;
    m->clearManifold();
  }
}

// Every point of every pair that touches after the step, attributed to the two colliders that
// meet there (a body's compound point names its child).
void Physics::Impl::gather_contacts() {
  touches.clear();
  const int manifolds = dispatcher.getNumManifolds();
  std::uint32_t order = 0;
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const Entity* e0 = entity_of(m->getBody0());
    const Entity* e1 = entity_of(m->getBody1());
    if (!e0 || !e1 || !pair_allowed(*e0, *e1)) continue;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > kTouching) continue;
      const ColliderRec* c0 = collider_at(*e0, p.m_index0);
      const ColliderRec* c1 = collider_at(*e1, p.m_index1);
      if (!c0 || !c1 || !c0->collider || !c1->collider || c0 == c1 || !colliders_meet(*c0, *c1)) continue;
      const bool swap = c0->id > c1->id;
      const ColliderRec& a = swap ? *c1 : *c0;
      const ColliderRec& b = swap ? *c0 : *c1;
      // Bullet's normal points from body 1 to body 0.
      const Vector3 normal = from_bt(p.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
      Touch t{a.id, b.id, a.trigger || b.trigger, a.slot, b.slot, {}, p.getAppliedImpulse(), order++};
      t.point.point = (from_bt(p.getPositionWorldOnA()) + from_bt(p.getPositionWorldOnB())) * 0.5f;
      t.point.normal = normal;
      t.point.separation = p.getDistance();
      touches.push_back(t);
    }
  }
  std::sort(touches.begin(), touches.end(), [](const Touch& l, const Touch& r) {
    return std::tie(l.id_a, l.id_b, l.trigger, l.order) < std::tie(r.id_a, r.id_b, r.trigger, r.order);
  });
}

void Physics::Impl::merge_contacts() {
  next.clear();
  ended.clear();
  fresh_points.clear();
  const auto key_of = [](const Touch& t) { return std::tie(t.id_a, t.id_b, t.trigger); };
  // A new contact from the touches [first, last) of one pair.
  const auto begin = [&](std::size_t first, std::size_t last) {
    const Touch& t = touches[first];
    const ColliderRec& a = *colliders.at(t.a);
    const ColliderRec& b = *colliders.at(t.b);
    Contact k;
    k.id_a = t.id_a;
    k.id_b = t.id_b;
    k.trigger = t.trigger;
    k.a = a.collider;
    k.b = b.collider;
    if (!t.trigger) {
      if (const BodyRec* ba = bodies.at(a.body)) k.body_a = ba->body;
      if (const BodyRec* bb = bodies.at(b.body)) k.body_b = bb->body;
      k.velocity_a = step_velocity(a);
      k.velocity_b = step_velocity(b);
      k.first_point = static_cast<std::uint32_t>(fresh_points.size());
      k.point_count = static_cast<std::uint32_t>(last - first);
      for (std::size_t i = first; i < last; ++i) {
        fresh_points.push_back(touches[i].point);
        k.impulse += touches[i].point.normal * touches[i].impulse;
      }
    }
    next.push_back(std::move(k));
  };
  std::size_t i = 0, j = 0;
  while (i < contacts.size() || j < touches.size()) {
    if (j == touches.size() || (i < contacts.size() && contacts[i].key() < key_of(touches[j]))) {
      ended.push_back(std::move(contacts[i++]));
      continue;
    }
    std::size_t last = j + 1;
    while (last < touches.size() && key_of(touches[last]) == key_of(touches[j])) ++last;
    if (i == contacts.size() || key_of(touches[j]) < contacts[i].key()) {
      begin(j, last);
    } else {
      contacts[i].fresh = false;
      next.push_back(std::move(contacts[i++]));
    }
    j = last;
  }
  contacts.swap(next);
}

// Hooks may disable, deactivate or destroy anything, so every call re-checks that the
// receiving side is still registered under the same id, that the receiving object and
// component are alive and running, and that the other collider still exists.
template <class Call>
void Physics::Impl::call_components(const Ref<GameObject>& object, const Ref<Collider>& self, std::uint64_t id,
                                    const Ref<Collider>& other, const Call& call) const {
  for (std::size_t i = 0;; ++i) {
    GameObject* o = object.get();
    const Collider* me = self.get();
    Collider* them = other.get();
    if (!o || i >= o->component_count() || !me || !registered(*me, id) || !them) return;
    Component* c = o->component(i);
    if (c->is_active_and_enabled()) call(*c, *them);
  }
}

template <class Call>
void Physics::Impl::deliver_side(const Ref<Collider>& self, std::uint64_t id, const Ref<Collider>& other,
                                 const Call& call) const {
  const Collider* me = self.get();
  if (!me || !registered(*me, id)) return;  // this side went away: it hears nothing more
  GameObject& own = me->game_object();
  const ColliderRec* rec = colliders.at(me->physics_slot_);
  const BodyRec* carried_by = rec ? bodies.at(rec->body) : nullptr;
  const Rigidbody* body = carried_by ? carried_by->body : nullptr;
  const Ref<GameObject> carrier(body && &body->game_object() != &own ? &body->game_object() : nullptr);
  call_components(Ref<GameObject>(&own), self, id, other, call);
  if (carrier.raw()) call_components(carrier, self, id, other, call);
}

void Physics::Impl::deliver() {
  using TriggerHook = void (Component::*)(Collider&);
  const auto trigger = [this](const Contact& k, TriggerHook hook, Hook name) {
    const auto call = [hook, name](Component& c, Collider& other) { guarded(c, name, [&] { (c.*hook)(other); }); };
    deliver_side(k.a, k.id_a, k.b, call);
    deliver_side(k.b, k.id_b, k.a, call);
  };
  const auto collision = [this](const Contact& k) {
    // Each side sees the other's velocity relative to its own, and normals out of the other.
    const auto tell = [this, &k](const Ref<Rigidbody>& other_body, const Vector3& relative, float facing) {
      return [this, &k, &other_body, relative, facing](Component& c, Collider& other) {
        // One Collision reused for every hook: its list of points keeps its room. A hook that
        // keeps what it was shown keeps a copy.
        shown.contacts.clear();
        shown.collider = &other;
        shown.rigidbody = other_body.get();
        shown.game_object = &other.game_object();
        shown.relative_velocity = relative;
        shown.impulse = k.impulse * facing;
        Vector3 sum(0.0f), normals(0.0f);
        const auto first = fresh_points.begin() + k.first_point;
        for (auto p_it = first; p_it != first + k.point_count; ++p_it) {
          const ContactPoint& p = *p_it;
          ContactPoint seen = p;
          seen.normal = p.normal * facing;
          shown.contacts.push_back(seen);
          sum += p.point;
          normals += seen.normal;
        }
        shown.point = Vector3(0.0f);
        shown.normal = Vector3(0.0f, 1.0f, 0.0f);
        if (k.point_count > 0) {
          shown.point = sum / static_cast<float>(k.point_count);
          const Vector3 n = normalized(normals);
          shown.normal = n == Vector3(0.0f) ? shown.contacts.front().normal : n;
        }
        guarded(c, Hook::CollisionEnter, [&] { c.on_collision_enter(shown); });
      };
    };
    deliver_side(k.a, k.id_a, k.b, tell(k.body_b, k.velocity_b - k.velocity_a, 1.0f));
    deliver_side(k.b, k.id_b, k.a, tell(k.body_a, k.velocity_a - k.velocity_b, -1.0f));
  };
  // Only pairs that came apart while both sides stayed in the physics hear an exit; a side
  // that was disabled, deactivated or destroyed ends its contacts silently, for both sides.
  const auto still_there = [this](const Ref<Collider>& c, std::uint64_t id) {
    const Collider* p = c.get();
    return p && registered(*p, id);
  };
  for (const Contact& k : ended)
    if (k.trigger && still_there(k.a, k.id_a) && still_there(k.b, k.id_b)) trigger(k, &Component::on_trigger_exit, Hook::TriggerExit);
  for (const Contact& k : contacts)
    if (k.fresh) {
      if (k.trigger) {
        trigger(k, &Component::on_trigger_enter, Hook::TriggerEnter);
      } else {
        collision(k);
      }
    }
  for (const Contact& k : contacts)
    if (!k.fresh && k.trigger) trigger(k, &Component::on_trigger_stay, Hook::TriggerStay);
}

}  // namespace engine
