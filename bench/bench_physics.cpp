// One physics step over a level-sized scene (2,000 colliders: 200 on moving bodies, 50 triggers,
// the rest static) beside the same scene in a plain Bullet world (the floor: what the step
// would cost with no engine around Bullet), an overlap query in it, and destroying objects
// that carry bodies.
//
// Heap allocations are counted through the global operator new and through Bullet's own
// allocator, so a steady step can be shown to make none.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

// Counts heap allocations so the benchmark can show that a steady step makes none.
namespace {
std::atomic<long> g_allocations{0};
std::atomic<long> g_bullet_allocations{0};
void* bullet_alloc(std::size_t size) {
  g_bullet_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void bullet_free(void* p) { std::free(p); }
// Installed before main, so that every Bullet object is made and freed through it.
const bool g_bullet_counted = [] {
  btAlignedAllocSetCustom(bullet_alloc, bullet_free);
  return true;
}();
}  // namespace
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

struct Counter : Behaviour<Counter> {
  long* events = nullptr;
  explicit Counter(long* e) : events(e) {}
  void on_trigger_enter(Collider&) override { ++*events; }
  void on_trigger_stay(Collider&) override { ++*events; }
  void on_trigger_exit(Collider&) override { ++*events; }
  void on_collision_enter(const Collision&) override { ++*events; }
};

constexpr float kArea = 200.0f;  // 2,000 colliders span -kArea..kArea on x and z
constexpr float kMoverRadius = 1.0f;

// A level-sized scene: static solids (props, walls), static triggers (checkpoints, pickups,
// hazards) and bodies moving among them. Drawn once, built twice: in the engine and in Bullet.
struct Layout {
  struct Static {
    Vector3 at, size;
    float yaw;  // degrees
    bool trigger;
  };
  struct Mover {
    Vector3 at, velocity;
  };
  std::vector<Static> statics;
  std::vector<Mover> movers;
  // Larger scenes spread over a larger area, so that each mover meets as much as in the first.
  float area;

  Layout(int static_count, int triggers, int moving)
      : area(kArea * std::sqrt(static_cast<float>(static_count + moving) / 2000.0f)) {
    Random rng(1);
    for (int i = 0; i < static_count; ++i) {
      Static s{};
      s.at.x = rng.range(-area, area);
      s.at.y = rng.range(0.0f, 4.0f);
      s.at.z = rng.range(-area, area);
      s.yaw = rng.range(0.0f, 360.0f);
      s.size.x = rng.range(1.0f, 4.0f);
      s.size.y = rng.range(1.0f, 4.0f);
      s.size.z = rng.range(1.0f, 4.0f);
      s.trigger = i < triggers;
      statics.push_back(s);
    }
    for (int i = 0; i < moving; ++i) {
      Mover m{};
      m.at.x = rng.range(-area, area);
      m.at.y = 2.0f;
      m.at.z = rng.range(-area, area);
      m.velocity.x = rng.range(-15.0f, 15.0f);
      m.velocity.z = rng.range(-15.0f, 15.0f);
      movers.push_back(m);
    }
  }

  // Keeps a mover inside the scene by turning it back at the edges; true when it turned.
  bool bounce(const Vector3& p, Vector3& v) const {
    bool turned = false;
    if (std::abs(p.x) > area) {
      v.x = p.x > 0 ? -std::abs(v.x) : std::abs(v.x);
      turned = true;
    }
    if (std::abs(p.z) > area) {
      v.z = p.z > 0 ? -std::abs(v.z) : std::abs(v.z);
      turned = true;
    }
    return turned;
  }
};

struct Scene {
  Layout layout;
  World world;
  long events = 0;
  std::vector<Rigidbody*> movers;

  Scene(int statics, int triggers, int moving) : layout(statics, triggers, moving) {
    for (const Layout::Static& s : layout.statics) {
      GameObject& o = world.create("Static");
      o.transform().set_position(s.at);
      o.transform().set_euler_angles(Vector3(0.0f, s.yaw, 0.0f));
      auto& box = o.add<BoxCollider>();
      box.size = s.size;
      box.is_trigger = s.trigger;
      o.add<Counter>(&events);
    }
    for (const Layout::Mover& m : layout.movers) {
      GameObject& o = world.create("Mover");
      o.transform().set_position(m.at);
      o.add<SphereCollider>().radius = kMoverRadius;
      auto& b = o.add<Rigidbody>();
      b.use_gravity = false;
      b.velocity = m.velocity;
      o.add<Counter>(&events);
      movers.push_back(&b);
    }
  }

  void bounce() {
    for (Rigidbody* b : movers) {
      Vector3 v = b->velocity;
      if (layout.bounce(b->transform().position(), v)) b->velocity = v;
    }
  }
};

// The same scene in a plain Bullet world with the engine's settings: one step of exactly the
// fixed step, no substeps; static objects resting with their bounds kept, triggers without
// contact response; split impulses; bodies with the engine's sleeping thresholds and angular
// damping.
struct RawScene {
  Layout layout;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> movers;

  RawScene(int static_count, int triggers, int moving) : layout(static_count, triggers, moving) {
    dynamics.setGravity(btVector3(0, 0, 0));
    dynamics.setForceUpdateAllAabbs(false);  // resting statics keep their bounds
    dynamics.getSolverInfo().m_splitImpulse = 1;
    dynamics.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    for (const Layout::Static& s : layout.statics) {
      auto& shape = shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f));
      auto& o = statics.emplace_back(std::make_unique<btCollisionObject>());
      o->setCollisionShape(shape.get());
      const Quaternion q = euler(0.0f, s.yaw, 0.0f);
      o->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(s.at.x, s.at.y, s.at.z)));
      int flags = btCollisionObject::CF_STATIC_OBJECT;
      if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      o->setCollisionFlags(flags);
      dynamics.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      o->forceActivationState(ISLAND_SLEEPING);
    }
    auto& ball = shapes.emplace_back(std::make_unique<btSphereShape>(kMoverRadius));
    for (const Layout::Mover& m : layout.movers) {
      btVector3 inertia;
      ball->calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, ball.get(), inertia);
      info.m_startWorldTransform.setOrigin(btVector3(m.at.x, m.at.y, m.at.z));
      auto& b = movers.emplace_back(std::make_unique<btRigidBody>(info));
      b->setSleepingThresholds(0.05f, 0.05f);
      const float kept = 1.0f - 0.05f * 0.02f;  // angular drag 0.05 a second, as a step's damping
      b->setDamping(0.0f, 1.0f - std::pow(kept, 1.0f / 0.02f));
      dynamics.addRigidBody(b.get());
      b->setGravity(btVector3(0, 0, 0));
      b->setLinearVelocity(btVector3(m.velocity.x, 0.0f, m.velocity.z));
    }
  }
  ~RawScene() {
    for (auto& b : movers) dynamics.removeRigidBody(b.get());
    for (auto& o : statics) dynamics.removeCollisionObject(o.get());
  }

  void bounce() {
    for (auto& b : movers) {
      const btVector3& p = b->getWorldTransform().getOrigin();
      const btVector3& bv = b->getLinearVelocity();
      Vector3 v(bv.x(), bv.y(), bv.z());
      if (layout.bounce(Vector3(p.x(), p.y(), p.z()), v)) b->setLinearVelocity(btVector3(v.x, v.y, v.z));
    }
  }
  void step() { dynamics.stepSimulation(0.02f, 0, 0.02f); }
};

template <class S, class Step>
void measure_steps(benchmark::State& state, S& scene, Step step) {
  for (int i = 0; i < 200; ++i) {  // warm up: scratch buffers reach their working size
    scene.bounce();
    step();
  }
  const long allocations_before = g_allocations.load();
  const long bullet_before = g_bullet_allocations.load();
  for (auto _ : state) {
    scene.bounce();
    step();
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["allocs_per_step"] = static_cast<double>(g_allocations.load() - allocations_before) / steps;
  state.counters["bullet_allocs_per_step"] = static_cast<double>(g_bullet_allocations.load() - bullet_before) / steps;
}

void BM_PhysicsStep(benchmark::State& state) {
  // Arguments: colliders in all, of which triggers, of which on moving bodies.
  const int colliders = static_cast<int>(state.range(0));
  const int moving = static_cast<int>(state.range(2));
  Scene scene(colliders - moving, static_cast<int>(state.range(1)), moving);
  Physics& physics = scene.world.physics();
  const long events_before = scene.events;
  measure_steps(state, scene, [&] { physics.step(Time::kFixedStep); });
  state.counters["events_per_step"] =
      static_cast<double>(scene.events - events_before) / static_cast<double>(state.iterations() + 200);
}
BENCHMARK(BM_PhysicsStep)
    ->Args({2000, 50, 200})
    ->Args({20000, 500, 2000})
    ->Args({100000, 2500, 10000})
    ->Unit(benchmark::kMicrosecond);

// The floor of BM_PhysicsStep: the same scene stepped by Bullet alone.
void BM_RawBulletStep(benchmark::State& state) {
  const int colliders = static_cast<int>(state.range(0));
  const int moving = static_cast<int>(state.range(2));
  RawScene scene(colliders - moving, static_cast<int>(state.range(1)), moving);
  measure_steps(state, scene, [&] { scene.step(); });
}
BENCHMARK(BM_RawBulletStep)
    ->Args({2000, 50, 200})
    ->Args({20000, 500, 2000})
    ->Args({100000, 2500, 10000})
    ->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
  Scene scene(1800, 50, 200);
  Physics& physics = scene.world.physics();
  std::size_t found = 0;
  for (auto _ : state) {
    const auto hits = physics.overlap_sphere(Vector3(0.0f, 2.0f, 0.0f), 10.0f);
    found = hits.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

// Destroying objects that carry bodies, after they have taken part in a step: each removal
// should cost the same whatever the number of bodies left.
void BM_DestroyBodies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    std::vector<GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    Random& rng = world->random();
    for (int i = 0; i < count; ++i) {
      GameObject& o = world->create("Crate");
      o.transform().set_position(Vector3(rng.range(-kArea, kArea), rng.range(0.0f, 20.0f), rng.range(-kArea, kArea)));
      o.add<BoxCollider>();
      o.add<Rigidbody>().use_gravity = false;
      objects.push_back(&o);
    }
    world->time().set_real_frame_length(Time::kFixedStep);
    world->step();
    state.ResumeTiming();
    for (GameObject* o : objects) world->destroy_immediate(*o);
    world->step();  // the physics lets go of them at its next step
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DestroyBodies)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
