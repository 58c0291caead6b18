#pragma once
#include "engine/core/Component.h"
#include "gameplay/SceneRefs.h"

namespace game {

// A parking spot. The player entering an intermediate spot calls `VehicleParked(false)` and
// the spot deactivates itself.
//
// A final spot (`isFinal`), in order: the entering vehicle's body frozen; the object tagged
// "Arrows" found into `arrows` and hidden; the spot's child 1 hidden; three 2 s tweens in game
// time with the default ease (the parking bar's fill to 1, the vehicle to the spot's world
// position and rotation); 2 s of *real* time later the car camera hidden,
// `VehicleParked(true)`, the vehicle and the spot deactivated. Each entry starts all of it
// again.
class VehicleParking_Handler : public engine::Behaviour<VehicleParking_Handler> {
 public:
  static constexpr double kParkSeconds = 2.0;

  bool isFinal = false;
  ObjectRef arrows;

  void on_trigger_enter(engine::Collider& other) override;

 private:
  void park(engine::GameObject& vehicle);
};

}  // namespace game
