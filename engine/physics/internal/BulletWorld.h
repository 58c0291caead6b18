#pragma once
// The workings of Physics on Bullet. Private to engine/physics: no other folder includes this
// header, nor any Bullet header.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <cstddef>
#include <new>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelSet.h"

namespace engine {

namespace bullet {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kUnknownStamp = std::numeric_limits<std::uint64_t>::max();
constexpr int kLayers = 32;

inline btVector3 to_bt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion from_bt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

inline bool finite(float v) { return std::isfinite(v); }
inline bool finite(const Vector3& v) { return finite(v.x) && finite(v.y) && finite(v.z); }
inline bool finite(const Quaternion& q) { return finite(q.x) && finite(q.y) && finite(q.z) && finite(q.w); }

// The largest transform version along an object's chain of parents: it changes whenever the
// object's world pose may have changed (see Transform::version). Read for every body each step.
inline std::uint64_t pose_stamp(const GameObject& object) {
  std::uint64_t stamp = 0;
  for (const GameObject* o = &object; o; o = o->parent()) stamp = std::max(stamp, o->transform().version());
  return stamp;
}

// Collider slots of one body. Most bodies carry one or two colliders, kept inline; more go to
// the heap.
class SlotList {
 public:
  void push_back(std::uint32_t s) {
    if (more_.empty() && count_ < kInline) {
      inline_[count_++] = s;
      return;
    }
    if (more_.empty()) more_.assign(inline_, inline_ + count_);
    more_.push_back(s);
    ++count_;
  }
  void erase(std::uint32_t s) {  // keeps the order of the rest
    std::uint32_t* first = begin();
    std::uint32_t* last = end();
    std::uint32_t* kept = std::remove(first, last, s);
    const auto removed = static_cast<std::uint32_t>(last - kept);
    if (!more_.empty()) more_.resize(more_.size() - removed);
    count_ -= removed;
  }
  void clear() {
    count_ = 0;
    more_.clear();
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::uint32_t* begin() { return more_.empty() ? inline_ : more_.data(); }
  std::uint32_t* end() { return begin() + count_; }
  const std::uint32_t* begin() const { return more_.empty() ? inline_ : more_.data(); }
  const std::uint32_t* end() const { return begin() + count_; }
  std::uint32_t front() const { return *begin(); }
  std::uint32_t operator[](std::size_t i) const { return begin()[i]; }

 private:
  static constexpr std::uint32_t kInline = 2;
  std::uint32_t inline_[kInline] = {};
  std::uint32_t count_ = 0;
  std::vector<std::uint32_t> more_;
};

// What a Bullet collision object stands for: its user pointer, and the user pointer of each
// collider's shape.
struct Entity {
  enum class Kind : std::uint8_t { Collider, Body };
  Entity(Kind k, Physics::Impl& i) : kind(k), impl(&i) {}
  Kind kind;
  Physics::Impl* impl;
  std::uint32_t slot = kNone;
  // Its broadphase pairs are already gone: the per-object walks over every pair are skipped.
  bool pairs_gone = false;
  // It leaves the simulation (or is put back in) at this sync.
  bool leaving = false;
};

// A collider as the simulation holds it. A collider without a body has its own static object;
// a trigger carried by a body has its own object that follows the body; a solid carried by a
// body is a child of the body's compound shape.
struct ColliderRec : Entity {
  explicit ColliderRec(Physics::Impl& i) : Entity(Kind::Collider, i) {}
  Collider* collider = nullptr;  // null once the component has left
  GameObject* object = nullptr;
  std::uint64_t id = 0;
  std::uint64_t stamp = kUnknownStamp;
  std::uint64_t bound_epoch = 0;
  std::uint32_t body = kNone;  // the body carrying it

  // As last built.
  ShapeDescription shape_desc;
  Vector3 center{0.0f};
  Vector3 scale{1.0f};
  bool trigger = false;
  int layer = 0;
  PhysicMaterial material;
  bool built = false;  // has a shape that may reach the simulation
  std::shared_ptr<const TriangleMesh> mesh;
  std::shared_ptr<const HeightField> heightfield;
  std::unique_ptr<btTriangleIndexVertexArray> mesh_data;
  std::unique_ptr<btCollisionShape> shape;
  btTransform shape_offset = btTransform::getIdentity();  // the shape's frame in the collider's

  std::unique_ptr<btCollisionObject> own;  // static collider or carried trigger
  bool in_world = false;
  int child = -1;  // index in the carrying body's compound
  btTransform local = btTransform::getIdentity();  // pose in the body's frame, for a child
  bool posed = false;  // its own object has had a pose it can stand at
  bool warned_mesh_on_body = false;
  bool written = false;  // a field was written since its last sync (and it is in `written`)
  // How a step finds out whether it needs a sync, as the lists were last sorted: every step
  // (unsettled), after a write to a watched transform or layer (resting), or when code wrote
  // the carrying body's object (carried: a solid on the body's own object).
  enum class Standing : std::uint8_t { Unsettled, Resting, Carried };
  Standing standing = Standing::Unsettled;

  bool has_own_object() const { return body == kNone || trigger; }
};

// A rigid body as the simulation holds it. Its frame is its object's pose moved to the centre
// of mass; its compound shape holds the solid colliders it carries, except that a body
// carrying one collider placed at its frame uses that collider's shape itself (cheaper to
// meet, exact to weigh).
struct BodyRec : Entity {
  explicit BodyRec(Physics::Impl& i)
      : Entity(Kind::Body, i), rb(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &compound)) {}
  Rigidbody* body = nullptr;  // null once the component has left
  GameObject* object = nullptr;
  std::uint64_t id = 0;
  std::uint64_t stamp = kUnknownStamp;
  bool in_world = false;
  bool compound_dirty = true;
  bool mass_dirty = true;
  bool direct = false;  // its shape is its one collider's, not the compound
  bool children_elsewhere = false;  // some solid in its compound is on another object than its own
  int nonstatic_index = -1;  // in Bullet's list of moving bodies
  bool posed = false;        // has had a pose it can stand at

  // The fields as the simulation last saw them.
  bool kinematic = false;
  bool use_gravity = true;
  bool freeze = false;
  float mass = 1.0f;
  float drag = std::numeric_limits<float>::quiet_NaN();  // not yet given to Bullet
  float angular_drag = std::numeric_limits<float>::quiet_NaN();
  Vector3 velocity{0.0f};
  Vector3 spin{0.0f};
  Vector3 com{0.0f};
  Vector3 gravity{0.0f};
  int layer = 0;

  // What the body had as the last step began.
  Vector3 step_velocity{0.0f};
  bool active_at_step = false;
  std::uint32_t wheels = kNone;

  SlotList solids;    // collider slots of the solids it carries
  SlotList children;  // those in its compound, by child index
  SlotList triggers;

  // Last: what the engine reads each step sits together above, apart from what Bullet works on.
  btCompoundShape compound{false};
  btRigidBody rb;
};

// A wheel set and the raycast vehicle built for it.
struct WheelRec {
  explicit WheelRec(Physics::Impl&) {}
  WheelSet* wheels = nullptr;
  std::uint64_t id = 0;
  std::uint32_t slot = kNone;
  std::uint32_t body = kNone;
  std::vector<WheelSettings> built;
  Vector3 built_com{0.0f};
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  std::vector<const btCollisionObject*> ground;  // what each wheel's ray met in the last step
  std::vector<std::int32_t> ground_child;
  bool warned_no_body = false;
};

// Records kept in place, in chunks, their slots reused: adding and removing cost the same
// whatever the count, and a record never moves (Bullet holds pointers to them).
template <class T>
class SlotTable {
 public:
  SlotTable() = default;
  SlotTable(const SlotTable&) = delete;
  SlotTable& operator=(const SlotTable&) = delete;
  ~SlotTable() { clear(); }

  template <class... Args>
  std::uint32_t emplace(Args&&... args) {
    std::uint32_t s;
    if (!free_.empty()) {
      s = free_.back();
      free_.pop_back();
    } else {
      s = count_++;
      if (s / kChunk >= chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
      live_.push_back(0);
    }
    T* t = std::construct_at(place(s), std::forward<Args>(args)...);
    t->slot = s;
    live_[s] = 1;
    return s;
  }
  void release(std::uint32_t s) {
    std::destroy_at(place(s));
    live_[s] = 0;
    free_.push_back(s);
  }
  T* at(std::uint32_t s) const { return s < count_ && live_[s] ? place(s) : nullptr; }
  // Calls `f` with every live record, in slot order.
  template <class F>
  void for_each(F&& f) const {
    for (std::uint32_t s = 0; s < count_; ++s)
      if (live_[s]) f(*place(s));
  }
  // The same, loading ahead: records a few slots on start coming into the cache, and `ahead` is
  // called with nearer ones, to start loading what they point at (components, objects).
  template <class F, class A>
  void for_each(F&& f, A&& ahead) const {
    constexpr std::uint32_t kPointees = 4, kRecords = 8;
    for (std::uint32_t s = 0; s < count_; ++s) {
      if (s + kRecords < count_ && live_[s + kRecords]) __builtin_prefetch(place(s + kRecords));
      if (s + kPointees < count_ && live_[s + kPointees]) ahead(*place(s + kPointees));
      if (live_[s]) f(*place(s));
    }
  }
  void clear() {
    for (std::uint32_t s = 0; s < count_; ++s)
      if (live_[s]) std::destroy_at(place(s));
    chunks_.clear();
    live_.clear();
    free_.clear();
    count_ = 0;
  }

 private:
  static constexpr std::size_t kChunk = 64;
  struct Chunk {
    alignas(T) std::byte bytes[sizeof(T) * kChunk];
  };
  T* place(std::uint32_t s) const {
    return std::launder(reinterpret_cast<T*>(chunks_[s / kChunk]->bytes + sizeof(T) * (s % kChunk)));
  }
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<std::uint8_t> live_;
  std::vector<std::uint32_t> free_;
  std::uint32_t count_ = 0;
};

// Bullet's pair cache walks every pair when one object leaves. Objects leave in batches here:
// their pairs go in one walk, and the per-object walks are skipped.
class PairCache : public btHashedOverlappingPairCache {
 public:
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
};

// Bullet's world with removal of a moving body in constant time (its own walks the list).
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void add_body(BodyRec& rec);
  void remove_body(BodyRec& rec);
};

// Pairs that can never report, decided once when the broadphase first sees them.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, Physics::Impl& impl);
  Physics::Impl& impl;
};

Entity* entity_of(const btCollisionObject* object);
Entity* entity_of(const btBroadphaseProxy* proxy);

}  // namespace bullet

struct Physics::Impl {
  explicit Impl(World& world);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  World& world;

  // Bullet, in the order it is built (and torn down in reverse).
  btDefaultCollisionConfiguration config;
  bullet::Dispatcher dispatcher;
  bullet::PairCache pair_cache;
  bullet::PairFilter pair_filter;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  bullet::DynamicsWorld dynamics;

  bullet::SlotTable<bullet::ColliderRec> colliders;
  bullet::SlotTable<bullet::BodyRec> bodies;
  bullet::SlotTable<bullet::WheelRec> wheel_sets;
  std::uint64_t next_id = 1;
  std::uint64_t body_epoch = 1;  // rises whenever a body comes or goes
  std::size_t body_count = 0;  // registered
  std::array<std::uint32_t, bullet::kLayers> ignored{};  // bit b of ignored[a]: layers a and b never touch
  Vector3 gravity{0.0f, -9.81f, 0.0f};                  // as the simulation last took it

  // ---- registration (constant time; the simulation catches up at the next sync) ----
  void add(Collider& c);
  void remove(Collider& c);
  void field_written(Collider& c);
  void add(Rigidbody& b);
  void remove(Rigidbody& b);
  void add(WheelSet& w);
  void remove(WheelSet& w);
  bool registered(const Collider& c) const;
  bool registered(const Collider& c, std::uint64_t id) const;
  bool registered(const Rigidbody& b) const;
  // The first registered body among the object's components.
  std::uint32_t body_on(const GameObject& o) const;
  bool layers_collide(int a, int b) const;

  // ---- sync: what code changed reaches the simulation (PhysicsSync.cpp) ----
  std::vector<std::uint32_t> doomed_colliders, doomed_bodies, doomed_wheels;
  std::vector<std::uint32_t> dirty_bodies;  // compounds to rebuild
  std::vector<bullet::Entity*> leaving;     // out of the world at this sync; some come back
  std::vector<bullet::Entity*> entering;
  std::vector<std::unique_ptr<btCollisionShape>> retired_shapes;  // freed once their pairs are gone
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> retired_meshes;
  std::vector<std::shared_ptr<const void>> retired_data;  // what retired meshes point into
  bool layers_changed = false;
  bool aabbs_fresh = false;
  bool masses_dirty = true;  // some body's mass_dirty is set
  std::size_t synced = 0;    // colliders synced by the last sync

  // Colliders whose fields code wrote since the last sync, by slot (each once: its `written`
  // flag), and the list being synced while new writes collect in the other.
  std::vector<std::uint32_t> written, written_now;
  // Static colliders found unchanged. Their fields are synced only when written; their poses and
  // layers are compared only after a write to a watched transform or layer (their transforms are
  // watched), so while nothing is written they cost nothing. Rebuilt whenever colliders or
  // bodies come or go.
  struct Resting {
    bullet::ColliderRec* rec;
    const GameObject* object;
    std::uint64_t version;
    int layer;
  };
  std::vector<Resting> resting;
  std::vector<bullet::ColliderRec*> unsettled;  // checked each step, in slot order
  std::vector<std::uint32_t> checks;            // carried colliders to sync this step
  std::vector<std::uint32_t> bodies_written;    // bodies whose object's pose or layer code wrote
  std::uint64_t membership = 1;               // rises whenever a collider or body comes or goes
  std::uint64_t resting_membership = 0;       // what `resting` was built for
  // Transform::watched_writes() when the resting colliders' poses and layers were last known
  // unchanged: while it stays, a step does not look at them.
  std::uint64_t resting_writes = 0;
  bool still_resting(const Resting& r) const;
  // An unsettled collider whose fields were not written needs no sync: it did not move against
  // what carries it, its layer is the same and no body came or went.
  bool settled(const bullet::ColliderRec& r) const;
  void sort_colliders();

  void sync();
  void sync_body(bullet::BodyRec& r);
  void sync_collider(bullet::ColliderRec& r);
  void sync_wheels(bullet::WheelRec& r);
  std::uint32_t find_body(const GameObject* o) const;
  void bind(bullet::ColliderRec& r, std::uint32_t body);
  void unbind(bullet::ColliderRec& r);
  bool build_shape(bullet::ColliderRec& r);
  void refresh_own_object(bullet::ColliderRec& r);
  bool place_own_object(bullet::ColliderRec& r);
  void mark_compound(std::uint32_t body);
  void rebuild_compound(bullet::BodyRec& r);
  void update_mass(bullet::BodyRec& r);
  void set_activation(bullet::BodyRec& r);
  btTransform body_frame(const bullet::BodyRec& r) const;
  bool relative_pose(const bullet::ColliderRec& r, const bullet::BodyRec& body, btTransform& out) const;
  void schedule_leave(bullet::Entity& e);
  void schedule_enter(bullet::Entity& e);
  void flush();
  void enter(bullet::Entity& e);
  void drop_vehicle(bullet::WheelRec& w);
  void warn(const std::string& message) const;
  void ensure_fresh_aabbs();

  // ---- after the step (PhysicsSync.cpp) ----
  // What a body has as the step begins, once nothing before the step changes it any more.
  void snapshot(bullet::BodyRec& b);
  void snapshot_wheeled();
  void write_back();
  void run_wheels(float dt);
  void read_wheels(bullet::WheelRec& r);

  // ---- contacts (PhysicsContacts.cpp) ----
  // One contact point between two colliders found in the step, as side a sees it.
  struct Touch {
    std::uint64_t id_a, id_b;
    bool trigger;
    std::uint32_t a, b;  // collider slots
    ContactPoint point;  // normal towards a
    float impulse;
    std::uint32_t order;  // as Bullet listed them
  };
  struct Contact {
    std::uint64_t id_a, id_b;
    bool trigger;
    Ref<Collider> a, b;
    bool fresh = true;  // began this step
    // What a collision enter tells each side, as side a sees it.
    Ref<Rigidbody> body_a, body_b;
    Vector3 velocity_a{0.0f}, velocity_b{0.0f};
    Vector3 impulse{0.0f};
    // Its points, in fresh_points: read only in the step it began.
    std::uint32_t first_point = 0, point_count = 0;
    auto key() const { return std::tie(id_a, id_b, trigger); }
  };
  std::vector<Touch> touches;
  std::vector<Contact> contacts;  // sorted by key
  std::vector<Contact> next, ended;
  // Kept from step to step with their room, so a steady step allocates nothing for contacts.
  std::vector<ContactPoint> fresh_points;
  Collision shown;  // what a collision-enter hook is shown

  bool pair_allowed(const bullet::Entity& a, const bullet::Entity& b) const;
  const bullet::ColliderRec* collider_at(const bullet::Entity& e, int child) const;
  bool colliders_meet(const bullet::ColliderRec& a, const bullet::ColliderRec& b) const;
  Vector3 step_velocity(const bullet::ColliderRec& c) const;
  void forget_trigger_points();
  void gather_contacts();
  void merge_contacts();
  void deliver();
  template <class Call>
  void deliver_side(const Ref<Collider>& self, std::uint64_t id, const Ref<Collider>& other, const Call& call) const;
  template <class Call>
  void call_components(const Ref<GameObject>& object, const Ref<Collider>& self, std::uint64_t id,
                       const Ref<Collider>& other, const Call& call) const;

  // ---- queries (PhysicsQueries.cpp) ----
  std::vector<Collider*> overlap_sphere(const Vector3& center, float radius, std::uint32_t layer_mask);
  bool raycast(const Vector3& origin, const Vector3& direction, float max_distance, RaycastHit* hit,
               std::uint32_t layer_mask);
};

}  // namespace engine
