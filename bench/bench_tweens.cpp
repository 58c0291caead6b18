// Cost of the tween facility: one frame of many running float tweens, and making tweens once
// the pool is warm (which should not touch the heap at all).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace {
std::size_t g_allocations = 0;
}

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Ease;
using engine::Tweens;
using engine::World;

// The eases of tween k: the default one, or (mixed) a mix of three with forever loops, half of
// them going back and forth.
Ease ease_of(std::size_t k, bool mixed) {
  if (!mixed) return engine::kDefaultEase;
  return k % 3 == 0 ? Ease::OutQuad : (k % 3 == 1 ? Ease::InOutSine : Ease::Linear);
}
double duration_of(std::size_t k) { return 1000.0 + static_cast<double>(k % 7); }  // none ends while measured

// range(1): 0 plain tweens with the default ease; 1 a mix of eases and forever loops.
// range(2): 0 each tween hands its value to a setter; 1 each writes its float itself.
void BM_UpdateRunningFloatTweens(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const bool mixed = state.range(1) != 0;
  const bool direct = state.range(2) != 0;
  World world;
  std::vector<float> values(count, 0.0f);
  for (std::size_t k = 0; k < count; ++k) {
    float* out = &values[k];
    engine::Tween t = direct ? world.tweens().value(out, 0.0f, 1.0f, duration_of(k))
                             : world.tweens().value(0.0f, 1.0f, duration_of(k), [out](float v) { *out = v; });
    if (mixed) t.ease(ease_of(k, true)).loops(-1, k % 2 ? engine::LoopType::Yoyo : engine::LoopType::Restart);
  }
  world.step();  // joins and starts them
  // A frame of an otherwise empty world: the tween update is nearly all of it.
  for (auto _ : state) {
    world.step();
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_UpdateRunningFloatTweens)
    ->ArgsProduct({{64000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The floor of BM_UpdateRunningFloatTweens: a bare loop that eases the same floats with the
// same ease functions, each float from its own clock, in a frame of the same (empty) world.
void BM_BareEaseLoop(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const bool mixed = state.range(1) != 0;
  // Within the first pass, as the tweens are while measured: no loop boundary to look for.
  struct Eased {
    double elapsed;
    float inv_duration, from, to;
    Ease ease;
  };
  World world;
  std::vector<float> values(count, 0.0f);
  std::vector<Eased> eased(count);
  for (std::size_t k = 0; k < count; ++k)
    eased[k] = {0.0, static_cast<float>(1.0 / duration_of(k)), 0.0f, 1.0f, ease_of(k, mixed)};
  world.step();
  for (auto _ : state) {
    world.step();
    const double dt = world.time().delta_d();
    for (std::size_t k = 0; k < count; ++k) {
      Eased& e = eased[k];
      e.elapsed += dt;
      const float p = static_cast<float>(e.elapsed) * e.inv_duration;
      values[k] = e.from + (e.to - e.from) * engine::ease(e.ease, p);
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_BareEaseLoop)->Args({64000, 0})->Args({64000, 1})->Unit(benchmark::kMicrosecond)->Repetitions(15)
    ->ReportAggregatesOnly(true);

// Makes `batch` tweens per iteration (a float tween with callbacks, and a move of a
// transform), then lets a frame end them outside the timing so the pool is reused.
void BM_MakeTweenWarm(benchmark::State& state) {
  constexpr int kBatch = 1000;
  World world;
  engine::GameObject& g = world.create("target");
  Tweens& tweens = world.tweens();
  float sink = 0;
  int ended = 0;
  auto make_batch = [&] {
    for (int k = 0; k < kBatch / 2; ++k) {
      tweens.value(0.0f, 1.0f, 0.0, [&sink](float v) { sink = v; })
          .ease(Ease::OutBack)
          .on_complete([&ended] { ++ended; });
      tweens.move(g.transform(), {1.0f, 2.0f, 3.0f}, 0.0).delay(0.0).loops(2, engine::LoopType::Yoyo);
    }
  };
  // Warm-up: grow the pool and every list once.
  for (int r = 0; r < 3; ++r) {
    make_batch();
    world.step();
    world.step();
  }
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = g_allocations;
    make_batch();
    allocations += g_allocations - before;
    state.PauseTiming();
    world.step();
    world.step();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["allocs_per_tween"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations() * kBatch));
}
BENCHMARK(BM_MakeTweenWarm)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
