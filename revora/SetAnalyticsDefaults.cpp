#include "revora/SetAnalyticsDefaults.h"

#include <cstdint>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "revora/Revora.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
const engine::Registration<SetAnalyticsDefaults> registration("SetAnalyticsDefaults", [](auto& t) {
  t.op("fetchRemoteValues", [](SetAnalyticsDefaults& s) { SetAnalyticsDefaults::fetchRemoteValues(s.world()); });
});
}  // namespace

void SetAnalyticsDefaults::on_start() {
  Revora* facade = Revora::Instance();
  // A facade from another world is refused as well, since the hooks would then log to a world it
  // doesn't belong to.
  if (!facade || &facade->world() != &world()) {
    world().log().warning("SetAnalyticsDefaults: no Revora facade in this run; the remote hooks are not registered");
    return;
  }
  // The hooks outlive this component (they stay with the run's analytics), so they hold the
  // world rather than the component.
  engine::World* w = &world();
  facade->setAnalyticsRemoteFuntionsForGameLogic(
      [w](AnalyticsManager::RemoteDefaults& defaults) { customRemote(*w, defaults); },
      [w] { fetchRemoteValues(*w); });
  // The telemetry hook is deliberately empty: something is registered, but calling it does
  // nothing.
  facade->setTelemetryFuntionsForGameLogic([] {});
}

void SetAnalyticsDefaults::customRemote(engine::World& world, AnalyticsManager::RemoteDefaults& defaults) {
  world.log().info("customRemote");
  // Each entry is assigned by key, so a default already stored under the same name is overwritten
  // while the others stay. The explicit std::int64_t keeps the stored type from depending on the
  // literal, which would be a plain int.
  defaults["Var`"] = std::int64_t{1};
  defaults["Var1"] = std::int64_t{2};
  defaults["Var2"] = std::int64_t{3};
  defaults["Var3"] = std::int64_t{4};
  world.log().info("customRemote End");
}

void SetAnalyticsDefaults::fetchRemoteValues(engine::World& world) { world.log().info("fetchRemoteValues"); }

}  // namespace revora
