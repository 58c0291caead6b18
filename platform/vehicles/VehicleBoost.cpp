#include "platform/vehicles/VehicleBoost.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"

namespace platform {

// Reached by name from scenes, scripts and the inspector.
namespace {
using B = VehicleBoost;
const engine::Registration<B> registration("VehicleBoost", [](auto& t) {
  t.field("vehicle", &B::vehicle)
      .field("speed_factor", &B::speed_factor)
      .field("acceleration_factor", &B::acceleration_factor);
});
}  // namespace

namespace {

// The boosts shown in one world, so that a vehicle finds its own without a scene search.
struct LiveBoosts {
  explicit LiveBoosts(engine::World&) {}
  std::vector<engine::Ref<VehicleBoost>> list;
};

// A boost never slows a vehicle down, and a broken setting does nothing.
float factor(float f) { return std::isfinite(f) && f > 1.0f ? f : 1.0f; }

}  // namespace

BoostFactors VehicleBoost::on(engine::World& world, const engine::GameObject& vehicle) {
  BoostFactors out;
  if (!world.has_extension<LiveBoosts>()) return out;
  for (const auto& b : world.extension<LiveBoosts>().list) {
    const VehicleBoost* boost = b.get();
    if (!boost || boost->vehicle.get() != &vehicle) continue;
    out.speed = std::max(out.speed, factor(boost->speed_factor));
    out.acceleration = std::max(out.acceleration, factor(boost->acceleration_factor));
  }
  return out;
}

void VehicleBoost::on_enable() {
  auto& list = world().extension<LiveBoosts>().list;
  std::erase_if(list, [](const engine::Ref<VehicleBoost>& b) { return !b; });
  list.emplace_back(this);
}

void VehicleBoost::on_disable() {
  std::erase_if(world().extension<LiveBoosts>().list,
                [&](const engine::Ref<VehicleBoost>& b) { return !b || b.get() == this; });
}

}  // namespace platform
