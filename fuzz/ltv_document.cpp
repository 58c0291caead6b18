// The LTV threshold document: any text either updates the thresholds with single-precision
// numbers or leaves them as they were, never throwing. One world serves every input; the
// reader keeps nothing but the thresholds, which are reset for each input.
#include <cmath>

#include "engine/core/World.h"
#include "engine/resources/TextResources.h"
#include "fuzz/FuzzInput.h"
#include "revora/AnalyticsManager.h"

namespace {

engine::World& world() {
  static engine::World* w = [] {
    auto* made = new engine::World();
    engine::TextResources::of(*made).add_file("LTVjson", TB_CONTENT_DIR "/LTVjson.json");
    return made;
  }();
  return *w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World& w = world();
  revora::AnalyticsManager& analytics = revora::AnalyticsManager::of(w);
  constexpr double kUnset = -12345.0;
  double* thresholds[] = {&analytics.LtvDay1Top10, &analytics.LtvDay1Top20, &analytics.LtvDay1Top30,
                          &analytics.LtvDay1Top40, &analytics.LtvDay1Top50};
  for (double* t : thresholds) *t = kUnset;
  const bool read = analytics.readLtvDocument(fuzz::text_of(data, size));
  for (double* t : thresholds) {
    if (!read) fuzz::require(*t == kUnset, "a refused LTV document changed a threshold");
    if (*t != kUnset && !std::isnan(*t))
      fuzz::require(static_cast<double>(static_cast<float>(*t)) == *t, "a threshold is not a single-precision number");
  }
  w.log().clear();
  return 0;
}
