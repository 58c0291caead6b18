#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr int kLayers = 32;

bool valid_layer(int layer) { return layer >= 0 && layer < kLayers; }

// Layers outside 0..31 have no bit; only the all-layers mask takes them.
bool in_mask(int layer, std::uint32_t mask) {
  return valid_layer(layer) ? ((mask >> layer) & 1u) != 0 : mask == ~0u;
}

// One registered collider as the step sees it.
struct Proxy {
  Collider* collider;
  std::uint64_t id;
  Rigidbody* body;
  Shape shape;
  Bounds box;
  int layer;
  bool trigger;
  bool dynamic;  // has a non-kinematic body
};

// A collider's extent along the sweep axis.
// The whole box rides along so that most pairs are turned down without a look at the proxies.
struct SweepEntry {
  float min = 0.0f, max = 0.0f;
  Bounds box;
  std::uint32_t index = 0;  // proxy
  bool body = false;
  void refresh(const Proxy& p, int axis) {
    box = p.box;
    min = p.box.min[axis];
    max = p.box.max[axis];
    body = p.body != nullptr;
    // A pose gone NaN would break the sort's ordering (and std::sort with it): park the
    // collider past the end, where it meets nothing.
    if (!(min <= max) || !(box.min.x <= box.max.x && box.min.y <= box.max.y && box.min.z <= box.max.z)) {
      constexpr float kFar = std::numeric_limits<float>::infinity();
      min = kFar;
      max = -kFar;
      box = {Vector3(kFar), Vector3(-kFar)};
    }
  }
};

// Two overlapping colliders that report to each other, lower id first.
struct Candidate {
  std::uint64_t id_a, id_b;
  bool trigger;
  std::uint32_t a, b;  // proxy indices
  auto key() const { return std::tie(id_a, id_b, trigger); }
};

struct Contact {
  std::uint64_t id_a, id_b;
  bool trigger;
  Ref<Collider> a, b;
  bool fresh = true;  // began this step
  // What a collision enter tells each side, measured when it began.
  Ref<Rigidbody> body_a, body_b;
  Vector3 velocity_a{0.0f}, velocity_b{0.0f}, point{0.0f};
  auto key() const { return std::tie(id_a, id_b, trigger); }
};

}  // namespace

struct Physics::Impl {
  std::vector<Collider*> colliders;  // registered; each knows its slot
  std::uint64_t next_id = 1;
  std::vector<Rigidbody*> bodies;  // registered, in registration order
  std::unordered_map<const GameObject*, Rigidbody*> body_of;
  std::array<std::uint32_t, kLayers> ignored{};  // bit b of ignored[a]: layers a and b never pair
  std::vector<Contact> contacts;                 // sorted by key

  // Scratch of the step, kept to avoid allocating every step.
  std::vector<Proxy> proxies;
  std::vector<SweepEntry> sweep, active_bodies, active_others;
  bool sweep_valid = false;  // false when colliders came or went since the last sort
  int axis = 0;
  std::vector<Candidate> candidates;
  std::vector<Contact> next, ended;

  bool registered(const Collider& c) const {
    return c.physics_slot_ < colliders.size() && colliders[c.physics_slot_] == &c;
  }
  bool registered(const Collider& c, std::uint64_t id) const { return registered(c) && c.physics_id_ == id; }
  bool still_there(const Ref<Collider>& c, std::uint64_t id) const {
    const Collider* p = c.get();
    return p && registered(*p, id);
  }
  bool layers_collide(int a, int b) const {
    return !valid_layer(a) || !valid_layer(b) || ((ignored[static_cast<std::size_t>(a)] >> b) & 1u) == 0;
  }

  // Objects carrying a body, as bits of a small filter: most colliders' chains carry none, and
  // the filter answers that without a map look-up for each parent.
  std::array<std::uint64_t, 64> body_filter{};
  static std::size_t filter_bit(const GameObject* o) {
    return static_cast<std::size_t>(((reinterpret_cast<std::uintptr_t>(o) >> 4) * 0x9E3779B97F4A7C15ull) >> 52);
  }
  bool may_carry_body(const GameObject* o) const {
    const std::size_t bit = filter_bit(o);
    return ((body_filter[bit >> 6] >> (bit & 63)) & 1u) != 0;
  }
  void rebuild_body_filter() {
    body_filter.fill(0);
    for (const auto& [object, body] : body_of) {
      const std::size_t bit = filter_bit(object);
      body_filter[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    }
  }

  Rigidbody* find_body(const GameObject* o) const {
    if (body_of.empty()) return nullptr;
    for (; o; o = o->parent())
      if (may_carry_body(o))
        if (auto it = body_of.find(o); it != body_of.end()) return it->second;
    return nullptr;
  }

  void integrate(const Vector3& gravity, float dt);
  void build_proxies();
  void find_candidates();
  void consider(std::uint32_t i, std::uint32_t j);
  void merge_contacts();
  void separate_solids();
  void deliver();

  template <class Call>
  void deliver_side(const Ref<Collider>& self, std::uint64_t id, const Ref<Collider>& other, const Call& call) const;
  template <class Call>
  void call_components(const Ref<GameObject>& object, const Ref<Collider>& self, std::uint64_t id,
                       const Ref<Collider>& other, const Call& call) const;
};

// ---- bodies ------------------------------------------------------------------------------------

void Physics::Impl::integrate(const Vector3& gravity, float dt) {
  for (Rigidbody* b : bodies) {
    const Vector3 force = std::exchange(b->pending_force_, Vector3(0.0f));
    const Vector3 kick = std::exchange(b->pending_velocity_change_, Vector3(0.0f));
    if (b->is_kinematic) continue;
    Vector3 v = b->velocity;
    if (b->use_gravity) v += gravity * dt;
    v += force / b->effective_mass() * dt + kick;
    v *= std::max(0.0f, 1.0f - b->drag * dt);
    b->velocity = v;
    Transform& t = b->transform();
    t.set_position(t.position() + v * dt);

    const Vector3 w = b->angular_velocity * std::max(0.0f, 1.0f - b->angular_drag * dt);
    b->angular_velocity = w;
    const float rate = glm::length(w);
    if (rate > 0.0f) t.set_rotation(glm::angleAxis(rate * dt, w / rate) * t.rotation());
  }
}

// ---- broad and narrow phase --------------------------------------------------------------------

void Physics::Impl::build_proxies() {
  proxies.clear();
  proxies.reserve(colliders.size());
  for (Collider* c : colliders) {
    const GameObject& o = c->game_object();
    Rigidbody* body = find_body(&o);
    const Shape shape = c->world_shape();
    proxies.push_back({c, c->physics_id_, body, shape, shape.bounds(), o.layer(), c->is_trigger,
                       body && !body->is_kinematic});
  }
}

// Sort and sweep along the axis where the colliders spread most. The order is kept from step
// to step and repaired by insertion sort, which costs little while things move a little; it is
// rebuilt (and the axis chosen again) whenever colliders come or go. Pairs of colliders without
// bodies never report, so a collider without a body is only tested against those with one.
void Physics::Impl::find_candidates() {
  candidates.clear();
  const std::size_t n = proxies.size();
  if (n < 2) {
    sweep_valid = false;
    return;
  }
  if (!sweep_valid || sweep.size() != n) {
    Vector3 sum(0.0f), sum_sq(0.0f);
    for (const Proxy& p : proxies) {
      const Vector3 c = p.box.center();
      sum += c;
      sum_sq += c * c;
    }
    const Vector3 mean = sum / static_cast<float>(n);
    const Vector3 spread = sum_sq / static_cast<float>(n) - mean * mean;
    axis = spread.x >= spread.y ? (spread.x >= spread.z ? 0 : 2) : (spread.y >= spread.z ? 1 : 2);
    sweep.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) sweep[i].index = i;
    for (SweepEntry& e : sweep) e.refresh(proxies[e.index], axis);
    std::sort(sweep.begin(), sweep.end(), [](const SweepEntry& l, const SweepEntry& r) { return l.min < r.min; });
    sweep_valid = true;
  } else {
    for (SweepEntry& e : sweep) e.refresh(proxies[e.index], axis);
    for (std::size_t i = 1; i < n; ++i) {
      const SweepEntry e = sweep[i];
      std::size_t k = i;
      for (; k > 0 && sweep[k - 1].min > e.min; --k) sweep[k] = sweep[k - 1];
      sweep[k] = e;
    }
  }

  active_bodies.clear();
  active_others.clear();
  const auto pass = [&](std::vector<SweepEntry>& active, const SweepEntry& e) {
    std::size_t kept = 0;
    for (const SweepEntry& other : active) {
      if (other.max < e.min) continue;  // ended before this one begins
      active[kept++] = other;
      if (other.box.intersects(e.box)) consider(other.index, e.index);
    }
    active.resize(kept);
  };
  for (const SweepEntry& e : sweep) {
    pass(active_bodies, e);
    if (e.body) {
      pass(active_others, e);
      active_bodies.push_back(e);
    } else {
      active_others.push_back(e);
    }
  }
}

void Physics::Impl::consider(std::uint32_t i, std::uint32_t j) {
  const Proxy* a = &proxies[i];
  const Proxy* b = &proxies[j];
  if (a->body == b->body) return;  // colliders of one body never meet; nor do two without bodies
  if (!layers_collide(a->layer, b->layer)) return;
  const bool trigger = a->trigger || b->trigger;
  if (!trigger && !a->dynamic && !b->dynamic) return;
  if (!overlaps(a->shape, b->shape)) return;
  if (a->id > b->id) {
    std::swap(a, b);
    std::swap(i, j);
  }
  candidates.push_back({a->id, b->id, trigger, i, j});
}

// ---- contacts ----------------------------------------------------------------------------------

void Physics::Impl::merge_contacts() {
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& l, const Candidate& r) { return l.key() < r.key(); });
  next.clear();
  ended.clear();
  const auto begin = [&](const Candidate& c) {
    const Proxy& a = proxies[c.a];
    const Proxy& b = proxies[c.b];
    Contact k;
    k.id_a = c.id_a;
    k.id_b = c.id_b;
    k.trigger = c.trigger;
    k.a = a.collider;
    k.b = b.collider;
    if (!c.trigger) {
      k.body_a = a.body;
      k.body_b = b.body;
      k.velocity_a = a.body ? a.body->velocity : Vector3(0.0f);
      k.velocity_b = b.body ? b.body->velocity : Vector3(0.0f);
      k.point = (a.shape.closest_point(b.shape.center) + b.shape.closest_point(a.shape.center)) * 0.5f;
    }
    next.push_back(std::move(k));
  };
  std::size_t i = 0, j = 0;
  while (i < contacts.size() || j < candidates.size()) {
    if (j == candidates.size() || (i < contacts.size() && contacts[i].key() < candidates[j].key())) {
      ended.push_back(std::move(contacts[i++]));
    } else if (i == contacts.size() || candidates[j].key() < contacts[i].key()) {
      begin(candidates[j++]);
    } else {
      contacts[i].fresh = false;
      next.push_back(std::move(contacts[i++]));
      ++j;
    }
  }
  contacts.swap(next);
}

// A small push-out so that a body cannot pass through a solid: each solid pair moves its
// non-kinematic side(s) apart along the shallowest axis, shared by inverse mass, and stops the
// part of their velocity that closes the gap. A little overlap is left so that a resting
// contact stays a contact instead of flickering between enter and nothing.
void Physics::Impl::separate_solids() {
  constexpr float kSlop = 0.01f;
  for (const Candidate& c : candidates) {
    if (c.trigger) continue;
    const Proxy& a = proxies[c.a];
    const Proxy& b = proxies[c.b];
    const float ia = a.dynamic ? 1.0f / a.body->effective_mass() : 0.0f;
    const float ib = b.dynamic ? 1.0f / b.body->effective_mass() : 0.0f;
    const float sum = ia + ib;
    if (!(sum > 0.0f)) continue;
    const Penetration p = penetration(a.shape, b.shape);
    const float push = p.depth - kSlop;
    if (push > 0.0f) {
      if (a.dynamic) a.body->transform().translate(p.normal * (-push * ia / sum));
      if (b.dynamic) b.body->transform().translate(p.normal * (push * ib / sum));
    }
    const Vector3 va = a.dynamic ? a.body->velocity : Vector3(0.0f);
    const Vector3 vb = b.dynamic ? b.body->velocity : Vector3(0.0f);
    const float closing = glm::dot(vb - va, p.normal);
    if (closing < 0.0f) {
      const float j = -closing / sum;
      if (a.dynamic) a.body->velocity -= p.normal * (j * ia);
      if (b.dynamic) b.body->velocity += p.normal * (j * ib);
    }
  }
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
  const Rigidbody* body = find_body(&own);
  const Ref<GameObject> carrier(body && &body->game_object() != &own ? &body->game_object() : nullptr);
  call_components(Ref<GameObject>(&own), self, id, other, call);
  if (carrier.raw()) call_components(carrier, self, id, other, call);
}

void Physics::Impl::deliver() {
  using Hook = void (Component::*)(Collider&);
  const auto trigger = [this](const Contact& k, Hook hook) {
    const auto call = [hook](Component& c, Collider& other) { (c.*hook)(other); };
    deliver_side(k.a, k.id_a, k.b, call);
    deliver_side(k.b, k.id_b, k.a, call);
  };
  const auto collision = [this](const Contact& k) {
    const auto tell = [&k](const Ref<Rigidbody>& other_body, const Vector3& relative) {
      return [&k, &other_body, relative](Component& c, Collider& other) {
        c.on_collision_enter(Collision{&other, other_body.get(), &other.game_object(), relative, k.point});
      };
    };
    deliver_side(k.a, k.id_a, k.b, tell(k.body_b, k.velocity_b - k.velocity_a));
    deliver_side(k.b, k.id_b, k.a, tell(k.body_a, k.velocity_a - k.velocity_b));
  };
  // Only pairs that came apart while both sides stayed in the physics hear an exit; a side
  // that was disabled, deactivated or destroyed ends its contacts silently, for both sides.
  for (const Contact& k : ended)
    if (k.trigger && still_there(k.a, k.id_a) && still_there(k.b, k.id_b)) trigger(k, &Component::on_trigger_exit);
  for (const Contact& k : contacts)
    if (k.fresh) {
      if (k.trigger) {
        trigger(k, &Component::on_trigger_enter);
      } else {
        collision(k);
      }
    }
  for (const Contact& k : contacts)
    if (!k.fresh && k.trigger) trigger(k, &Component::on_trigger_stay);
}

// ---- Physics -----------------------------------------------------------------------------------

Physics::Physics(World& world) : world_(world), impl_(new Impl) {}
Physics::~Physics() { delete impl_; }

void Physics::step(double dt) {
  impl_->integrate(gravity, static_cast<float>(dt));
  impl_->build_proxies();
  impl_->find_candidates();
  impl_->merge_contacts();
  if (separate_solids) impl_->separate_solids();
  impl_->deliver();
}

std::vector<Collider*> Physics::overlap_sphere(const Vector3& center, float radius, std::uint32_t layer_mask) const {
  std::vector<Collider*> found;
  if (!(radius >= 0.0f)) return found;
  const Shape probe = Shape::sphere(center, radius);
  const Bounds reach = probe.bounds();
  for (Collider* c : impl_->colliders) {
    if (!in_mask(c->game_object().layer(), layer_mask)) continue;
    const Shape shape = c->world_shape();
    if (shape.bounds().intersects(reach) && overlaps(probe, shape)) found.push_back(c);
  }
  std::sort(found.begin(), found.end(), [](const Collider* l, const Collider* r) { return l->physics_id_ < r->physics_id_; });
  return found;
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
}

bool Physics::layers_collide(int a, int b) const { return impl_->layers_collide(a, b); }

void Physics::add(Collider& c) {
  if (impl_->registered(c)) return;
  c.physics_slot_ = static_cast<std::uint32_t>(impl_->colliders.size());
  c.physics_id_ = impl_->next_id++;
  impl_->colliders.push_back(&c);
  impl_->sweep_valid = false;
}

void Physics::remove(Collider& c) {
  if (!impl_->registered(c)) return;
  auto& list = impl_->colliders;
  Collider* last = list.back();
  list[c.physics_slot_] = last;
  last->physics_slot_ = c.physics_slot_;
  list.pop_back();
  impl_->sweep_valid = false;
  c.physics_id_ = 0;
}

void Physics::add(Rigidbody& b) {
  auto& bodies = impl_->bodies;
  if (std::find(bodies.begin(), bodies.end(), &b) != bodies.end()) return;
  bodies.push_back(&b);
  impl_->body_of.try_emplace(&b.game_object(), &b);
  const std::size_t bit = Impl::filter_bit(&b.game_object());
  impl_->body_filter[bit >> 6] |= std::uint64_t{1} << (bit & 63);
}

void Physics::remove(Rigidbody& b) {
  auto& bodies = impl_->bodies;
  const auto it = std::find(bodies.begin(), bodies.end(), &b);
  if (it == bodies.end()) return;
  bodies.erase(it);
  const GameObject* o = &b.game_object();
  auto found = impl_->body_of.find(o);
  if (found == impl_->body_of.end() || found->second != &b) return;
  impl_->body_of.erase(found);
  // A second body on the same object takes over.
  for (Rigidbody* other : bodies)
    if (&other->game_object() == o) {
      impl_->body_of.emplace(o, other);
      break;
    }
  impl_->rebuild_body_filter();
}

}  // namespace engine
