// Cost of reading the built-in placement document: parsing it into the document's records and
// deriving the SDK flags, as the package does once at start and again for a remote document.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/World.h"
#include "engine/resources/TextResources.h"
#include "revora/PlaceholderReader.h"
#include "revora/PlacementDocument.h"

namespace {

std::string built_in_text() {
  std::ifstream in(TB_CONTENT_DIR "/AdsConfig.json", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void BM_ParseAndTraverseBuiltIn(benchmark::State& state) {
  const std::string text = built_in_text();
  if (text.empty()) {
    state.SkipWithError("AdsConfig.json not found");
    return;
  }
  engine::World world;
  revora::PlaceholderReader& reader = revora::PlaceholderReader::of(world);
  for (auto _ : state) {
    std::optional<revora::Root> root = revora::read_placement_document(text);
    reader.TraverseRoot(root ? &*root : nullptr);
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseAndTraverseBuiltIn)->Unit(benchmark::kMicrosecond);

// The whole start-up read: the named resource (a file read), parse, flags and settings.
void BM_GetFromFile(benchmark::State& state) {
  engine::World world;
  engine::TextResources::of(world).add_file("AdsConfig", TB_CONTENT_DIR "/AdsConfig.json");
  revora::PlaceholderReader& reader = revora::PlaceholderReader::of(world);
  for (auto _ : state) {
    reader.getfromFile();
    benchmark::DoNotOptimize(reader.root());
  }
}
BENCHMARK(BM_GetFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
