// Cost of taking down components that never started: objects made and destroyed within one
// frame, and a world torn down before its first frame. Reported per component at 1k, 10k and
// 100k, so a cost that grows faster than the work shows up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace {

struct Ticker : engine::Behaviour<Ticker> {
  std::uint64_t ticks = 0;
  void on_update() override { ++ticks; }
};

const auto per_component = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;

// Made, then destroyed at the end of the same frame (deferred) or at once.
void made_and_destroyed(benchmark::State& state, bool at_once) {
  engine::World world;
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<engine::GameObject*> made;
  made.reserve(n);
  std::uint64_t components = 0;
  for (auto _ : state) {
    made.clear();
    for (std::size_t i = 0; i < n; ++i) {
      engine::GameObject& g = world.create("Shortlived");
      g.add<Ticker>();
      made.push_back(&g);
    }
    for (engine::GameObject* g : made) {
      if (at_once) {
        world.destroy_immediate(*g);
      } else {
        world.destroy(*g);
      }
    }
    world.step();
    components += n;
  }
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(components), per_component);
}

void BM_DestroyUnstartedAtEndOfFrame(benchmark::State& state) { made_and_destroyed(state, false); }
BENCHMARK(BM_DestroyUnstartedAtEndOfFrame)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_DestroyUnstartedAtOnce(benchmark::State& state) { made_and_destroyed(state, true); }
BENCHMARK(BM_DestroyUnstartedAtOnce)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_TeardownBeforeFirstFrame(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::uint64_t components = 0;
  for (auto _ : state) {
    auto world = std::make_unique<engine::World>();
    for (std::size_t i = 0; i < n; ++i) world->create("Shortlived").add<Ticker>();
    world.reset();
    components += n;
  }
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(components), per_component);
}
BENCHMARK(BM_TeardownBeforeFirstFrame)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
