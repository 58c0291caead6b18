// Cost of one committed PrefStore write on a real file: median and 99th percentile.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// A fresh data directory per run, removed afterwards.
struct TempDir {
  fs::path path;
  // mkdtemp fills in the X's in place, so pattern holds the real name afterwards. If it fails,
  // path stays empty and the destructor removes nothing.
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tb-bench-store-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

// Reorders samples in place, which is harmless because the callers need only values, not their
// order. The index is cut down to a whole number: with 1000 samples and p = 0.5, 499.5 becomes
// 499, the lower of the two middle values.
double percentile(std::vector<double>& samples, double p) {
  if (samples.empty()) return 0;
  const auto k = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(k), samples.end());
  return samples[k];
}

// The kinds of write the game makes: counters and flags, a volume, short texts.
void write_one(engine::PrefStore& prefs, std::size_t i, int kind) {
  // Only 200 keys exist, so from the 201st write on each call overwrites an existing key and the
  // number of entries stops growing.
  const std::string key = "Key" + std::to_string(i % 200);
  switch (kind) {
    case 0: prefs.set_int(key, static_cast<std::int32_t>(i)); break;
    case 1: prefs.set_float(key, static_cast<float>(i) * 0.5f); break;
    default: prefs.set_string(key, "value-" + std::to_string(i)); break;
  }
}

void BM_CommittedWrite(benchmark::State& state) {
  // Declared before the store so that it is destroyed after it; the directory goes only once the
  // store is gone.
  TempDir dir;
  engine::Log log;
  auto prefs = engine::PrefStore::open(dir.path, log);
  if (!prefs->persistent()) {
    state.SkipWithError("no store file");
    return;
  }
  const int kind = static_cast<int>(state.range(0));
  std::vector<double> micros;
  micros.reserve(1 << 16);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    write_one(*prefs, i++, kind);
    const auto end = std::chrono::steady_clock::now();
    // Recorded after the second clock reading, so a growing vector never shows in the percentiles.
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  state.counters["median_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
  state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
}
BENCHMARK(BM_CommittedWrite)->ArgName("int_float_string")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
