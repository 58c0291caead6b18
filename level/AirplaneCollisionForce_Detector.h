#pragma once
#include "engine/core/Component.h"
#include "gameplay/SceneRefs.h"

namespace game {

// The crash check of the player's aeroplane.
//
// Every physics step `currentForceLimit` takes the squared speed of the body on this object,
// capped at 1500; `speedparticles` shows while the uncapped value is above 1500.
//
// On any collision the squared relative speed the contact carries, capped at 1500 the same
// way, is compared with `collisionForceLimit` (m²/s²): above it the plane crashes — the wreck
// swap of `AirportLevelFail::alf`, the flight stick's axes ("Vertical", "Horizontal",
// "Mouse Y", "Mouse X") unregistered, the aeroplane controller immobilised, the level failed
// and this object deactivated. Because of the cap a limit of 1500 or more never crashes. In a
// level without an `AirportLevelFail` the crash is logged and the level still fails.
class AirplaneCollisionForce_Detector : public engine::Behaviour<AirplaneCollisionForce_Detector> {
 public:
  static constexpr float kSpeedCap = 1500.0f;

  float collisionForceLimit = 1200.0f;
  float currentForceLimit = 0.0f;
  ObjectRef speedparticles;

  void on_physics_step() override;
  void on_collision_enter(const engine::Collision& collision) override;

 private:
  void crash();
};

}  // namespace game
