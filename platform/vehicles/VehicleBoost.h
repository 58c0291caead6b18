#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace platform {

// How much a boost raises a vehicle's top speed and its pick-up; 1 and 1 without one.
struct BoostFactors {
  float speed = 1.0f;
  float acceleration = 1.0f;
};

// The boost object of a vehicle (the aeroplane's boost effect, a nitro flame): while it is
// enabled on an active object, the vehicle it names runs faster and picks up speed quicker.
// The game only shows and hides it.
class VehicleBoost : public engine::Behaviour<VehicleBoost> {
 public:
  engine::Ref<engine::GameObject> vehicle;
  float speed_factor = 1.5f;
  float acceleration_factor = 2.0f;

  // The boost in force on `vehicle` now: the strongest of those shown for it.
  static BoostFactors on(engine::World& world, const engine::GameObject& vehicle);

  void on_cloned(const engine::CloneMap& map) override { vehicle = map.remap(vehicle); }
  void on_enable() override;
  void on_disable() override;
};

}  // namespace platform
