// Frame cost of a busy world: per-frame hooks against a plain virtual loop over the same
// components, routine resumes against bare coroutine resumes, heap allocations per frame.
// Sizes 1k, 10k and 100k show whether a cost grows faster than the work.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/World.h"

// Every heap allocation of the program is counted, so a frame's allocations can be read.
namespace {
std::uint64_t g_allocations = 0;
}

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Ticker : engine::Behaviour<Ticker> {
  std::uint64_t ticks = 0;
  void on_update() override { ++ticks; }
};

struct Host : engine::Behaviour<Host> {
  std::uint64_t resumes = 0;
};

engine::Routine every_frame(Host& h) {
  for (;;) {
    co_await engine::next_frame();
    ++h.resumes;
  }
}

engine::Routine every_tick(Host& h) {
  for (;;) {
    co_await engine::wait_game(0.05);
    ++h.resumes;
  }
}

// `timed_every` > 0 makes every n-th routine a timed wait (0.05 game seconds).
void populate(engine::World& world, int components, int routines, int timed_every = 0) {
  for (int i = 0; i < components; ++i) world.create("Ticker").add<Ticker>();
  if (routines > 0) {
    Host& host = world.create("Host").add<Host>();
    for (int i = 0; i < routines; ++i)
      host.start_routine(timed_every > 0 && i % timed_every == 0 ? every_tick(host) : every_frame(host));
  }
  world.run_frames(10);  // past the started hooks and first growth of the frame's lists
}

const auto per_call = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;

// One world of `n` per-frame components for both figures below, so that they walk the very
// same objects where the heap put them.
engine::World& hook_world(int n) {
  static std::map<int, std::unique_ptr<engine::World>> worlds;
  auto& w = worlds[n];
  if (!w) {
    w = std::make_unique<engine::World>();
    populate(*w, n, 0);
  }
  return *w;
}

// Whole frames are timed, so each figure includes its share of the frame's fixed cost.
void BM_PerFrameHooks(benchmark::State& state) {
  engine::World& world = hook_world(static_cast<int>(state.range(0)));
  std::uint64_t calls = 0;
  for (auto _ : state) {
    world.step();
    calls += static_cast<std::uint64_t>(state.range(0));
  }
  state.counters["hook_ns"] = benchmark::Counter(static_cast<double>(calls), per_call);
}
BENCHMARK(BM_PerFrameHooks)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The floor for the figure above: one virtual call per component, over the same components
// where the world put them.
void BM_PlainVirtualLoop(benchmark::State& state) {
  engine::World& world = hook_world(static_cast<int>(state.range(0)));
  std::vector<engine::Component*> components;
  for (Ticker* t : world.find_components<Ticker>()) components.push_back(t);
  std::uint64_t calls = 0;
  for (auto _ : state) {
    for (engine::Component* c : components) c->on_update();
    benchmark::ClobberMemory();
    calls += components.size();
  }
  state.counters["hook_ns"] = benchmark::Counter(static_cast<double>(calls), per_call);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Routines that wait one frame at a time.
void BM_RoutineResumes(benchmark::State& state) {
  engine::World world;
  populate(world, 0, static_cast<int>(state.range(0)));
  Host* host = world.find_component<Host>();
  const std::uint64_t before = host->resumes;
  for (auto _ : state) world.step();
  state.counters["resume_ns"] = benchmark::Counter(static_cast<double>(host->resumes - before), per_call);
}
BENCHMARK(BM_RoutineResumes)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The floor for the figure above: bare coroutines resumed from a vector, no scheduler.
struct Bare {
  struct promise_type {
    Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::abort(); }
  };
  std::coroutine_handle<promise_type> h;
};

Bare bare_every_frame(std::uint64_t& resumes) {
  for (;;) {
    co_await std::suspend_always{};
    ++resumes;
  }
}

void BM_BareCoroutineResumes(benchmark::State& state) {
  std::uint64_t resumes = 0;
  std::vector<std::coroutine_handle<Bare::promise_type>> handles;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    handles.push_back(bare_every_frame(resumes).h);
    handles.back().resume();
  }
  for (auto _ : state) {
    for (auto h : handles) h.resume();
    benchmark::ClobberMemory();
  }
  for (auto h : handles) h.destroy();
  state.counters["resume_ns"] = benchmark::Counter(static_cast<double>(resumes), per_call);
}
BENCHMARK(BM_BareCoroutineResumes)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// A frame of 10k per-frame components and 1k routines (one in ten waits 0.05 game seconds).
void BM_SteadyFrame(benchmark::State& state) {
  engine::World world;
  populate(world, 10'000, 1'000, 10);
  const std::uint64_t before = g_allocations;
  std::uint64_t frames = 0;
  for (auto _ : state) {
    world.step();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
