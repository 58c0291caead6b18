// One physics step over a level-sized scene (2,000 colliders: 200 on moving bodies, 50 triggers,
// the rest static), an overlap query in it, and destroying objects that carry bodies.
//
// Heap allocations are counted through the global operator new, so Bullet's own (which go
// through its aligned allocator) are not among them.
#include <benchmark/benchmark.h>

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
}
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

constexpr float kArea = 200.0f;  // the scene spans -kArea..kArea on x and z

// A level-sized scene: static solids (props, walls), static triggers (checkpoints, pickups,
// hazards) and bodies moving among them.
struct Scene {
  World world;
  long events = 0;
  std::vector<Rigidbody*> movers;

  Scene(int statics, int triggers, int moving) {
    Random& rng = world.random();
    const auto in_area = [&] { return rng.range(-kArea, kArea); };
    for (int i = 0; i < statics; ++i) {
      GameObject& o = world.create("Static");
      o.transform().set_position(Vector3(in_area(), rng.range(0.0f, 4.0f), in_area()));
      o.transform().set_euler_angles(Vector3(0.0f, rng.range(0.0f, 360.0f), 0.0f));
      auto& box = o.add<BoxCollider>();
      box.size = Vector3(rng.range(1.0f, 4.0f), rng.range(1.0f, 4.0f), rng.range(1.0f, 4.0f));
      box.is_trigger = i < triggers;
      o.add<Counter>(&events);
    }
    for (int i = 0; i < moving; ++i) {
      GameObject& o = world.create("Mover");
      o.transform().set_position(Vector3(in_area(), 2.0f, in_area()));
      o.add<SphereCollider>().radius = 1.0f;
      auto& b = o.add<Rigidbody>();
      b.use_gravity = false;
      b.velocity = Vector3(rng.range(-15.0f, 15.0f), 0.0f, rng.range(-15.0f, 15.0f));
      o.add<Counter>(&events);
      movers.push_back(&b);
    }
  }

  // Keeps the movers inside the scene by turning them back at its edges.
  void bounce() {
    for (Rigidbody* b : movers) {
      const Vector3 p = b->transform().position();
      if (std::abs(p.x) > kArea) b->velocity.x = p.x > 0 ? -std::abs(b->velocity.x) : std::abs(b->velocity.x);
      if (std::abs(p.z) > kArea) b->velocity.z = p.z > 0 ? -std::abs(b->velocity.z) : std::abs(b->velocity.z);
    }
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  // Arguments: colliders in all, of which triggers, of which on moving bodies.
  const int colliders = static_cast<int>(state.range(0));
  const int moving = static_cast<int>(state.range(2));
  Scene scene(colliders - moving, static_cast<int>(state.range(1)), moving);
  Physics& physics = scene.world.physics();
  for (int i = 0; i < 200; ++i) {  // warm up: scratch buffers reach their working size
    scene.bounce();
    physics.step(Time::kFixedStep);
  }
  const long allocations_before = g_allocations.load();
  const long events_before = scene.events;
  for (auto _ : state) {
    scene.bounce();
    physics.step(Time::kFixedStep);
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["allocs_per_step"] = static_cast<double>(g_allocations.load() - allocations_before) / steps;
  state.counters["events_per_step"] = static_cast<double>(scene.events - events_before) / steps;
}
BENCHMARK(BM_PhysicsStep)
    ->Args({2000, 50, 200})
    ->Args({5000, 125, 500})
    ->Args({20000, 500, 2000})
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
