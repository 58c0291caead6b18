// Frame cost of a busy world: per-frame hooks, routine resumes, heap allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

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

constexpr int kComponents = 10'000;
constexpr int kRoutines = 1'000;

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

// Timed waits go through the same waiting list; a tenth of the routines use them.
engine::Routine every_tick(Host& h) {
  for (;;) {
    co_await engine::wait_game(0.05);
    ++h.resumes;
  }
}

void populate(engine::World& world, int components, int routines) {
  for (int i = 0; i < components; ++i) world.create("Ticker").add<Ticker>();
  if (routines > 0) {
    Host& host = world.create("Host").add<Host>();
    for (int i = 0; i < routines; ++i) host.start_routine(i % 10 ? every_frame(host) : every_tick(host));
  }
  world.run_frames(10);  // past the started hooks and first growth of the frame's lists
}

// Whole frames are timed, so each figure includes its share of the frame's fixed cost.
void BM_PerFrameHooks(benchmark::State& state) {
  engine::World world;
  populate(world, kComponents, 0);
  std::uint64_t calls = 0;
  for (auto _ : state) {
    world.step();
    calls += world.last_frame_updates();
  }
  state.counters["hook_ns"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PerFrameHooks)->Unit(benchmark::kMicrosecond);

void BM_RoutineResumes(benchmark::State& state) {
  engine::World world;
  populate(world, 0, kRoutines);
  Host* host = world.find_component<Host>();
  const std::uint64_t before = host->resumes;
  for (auto _ : state) world.step();
  state.counters["resume_ns"] = benchmark::Counter(static_cast<double>(host->resumes - before),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumes)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrame(benchmark::State& state) {
  engine::World world;
  populate(world, kComponents, kRoutines);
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
