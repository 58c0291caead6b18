#include "platform/vehicles/FogAndSmokeFilter.h"

#include "engine/registry/Registry.h"

namespace platform {

// Reached by name from scenes, scripts and the inspector.
namespace {
using F = FogAndSmokeFilter;
const engine::Registration<F> registration("FogAndSmokeFilter", [](auto& t) {
  t.field("fog_color", &F::fog_color)
      .field("fog_density", &F::fog_density)
      .field("fog_start", &F::fog_start)
      .field("smoke", &F::smoke)
      .field("smoke_density", &F::smoke_density)
      .field("smoke_speed", &F::smoke_speed)
      .field("on", &F::is_on, &F::set_on);
});
}  // namespace

FogAndSmokeFilter::~FogAndSmokeFilter() = default;

}  // namespace platform
